#pragma once

#include <QFont>
#include <QPageLayout>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <string>
#include <vector>

class QPaintDevice;

namespace triador {

// The least distance from every edge of the paper to printed report lines.
inline constexpr double kMargemRelatorioMm = 10.0;

// Where report lines may be written on a page, in the painter's coordinates (whose origin is the
// printable area's corner, or the paper's on a full-page device): the printable area, kept at
// least `margemMm` from every edge of the paper.
QRectF AreaDeTexto(const QPageLayout& layout, int resolucao, bool paginaInteira,
                   double margemMm = kMargemRelatorioMm);

// One printed piece of a report line: its page (from 0), where its baseline starts inside the
// text area, and its text.
struct PedacoImpresso {
    int pagina = 0;
    QPointF origem;
    QString texto;
};

// Lays report lines out on pages of the text area's size: a line longer than the width wraps at
// word boundaries (or anywhere, for a word wider than the line), its continuation lines indented
// four characters past the line's own leading blanks; a line that does not fit in what is left
// of a page starts the next one.
std::vector<PedacoImpresso> DispoeLinhas(const std::vector<std::string>& linhas, const QFont& fonte,
                                         QPaintDevice* dispositivo, QSizeF area);

}  // namespace triador
