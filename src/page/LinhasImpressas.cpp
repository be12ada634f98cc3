/*
 * Computes where report lines may be printed on a page and lays them out there for ImprimeLinhas.
 * AreaDeTexto intersects the paper, shrunk by the margin, with the printable area and shifts the
 * result into painter coordinates. DispoeLinhas wraps each line with QTextLayout and places its
 * pieces on the current page or on the next one, giving baseline positions relative to that area.
 */
#include "page/LinhasImpressas.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>

namespace triador {

QRectF AreaDeTexto(const QPageLayout& layout, int resolucao, bool paginaInteira, double margemMm) {
    const QRectF papel = layout.fullRectPixels(resolucao);
    const QRectF imprimivel = paginaInteira ? papel : QRectF(layout.paintRectPixels(resolucao));
    // Example: 10 mm at 300 dpi is 10 * 300 / 25.4 = 118.1 pixels.
    const double margem = margemMm * resolucao / 25.4;
    const QRectF comMargem = papel.adjusted(margem, margem, -margem, -margem);
    // In the painter's coordinates, the printable area starts at 0, 0.
    return comMargem.intersected(imprimivel).translated(-imprimivel.topLeft());
}

std::vector<PedacoImpresso> DispoeLinhas(const std::vector<std::string>& linhas, const QFont& fonte,
                                         QPaintDevice* dispositivo, QSizeF area) {
    const QFont medida(fonte, dispositivo);
    const QFontMetricsF metricas(medida);
    const double quatro = metricas.horizontalAdvance(QStringLiteral("0000"));
    QTextOption opcao;
    opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

    std::vector<PedacoImpresso> pedacos;
    int pagina = 0;
    double y = 0;
    for (const std::string& l : linhas) {
        const QString texto = QString::fromStdString(l);
        // Continuation lines start four characters right of where the line's text starts.
        qsizetype brancos = 0;
        while (brancos < texto.size() && texto[brancos] == u' ') ++brancos;
        // Capped at half the width so continuation lines always keep room for text; a line with
        // two leading blanks indents by the advance of two blanks plus "0000".
        const double recuo =
            std::min(metricas.horizontalAdvance(texto.left(brancos)) + quatro, area.width() / 2);
        QTextLayout disposicao(texto, medida, dispositivo);
        disposicao.setTextOption(opcao);
        disposicao.beginLayout();
        double altura = 0;
        for (QTextLine linha = disposicao.createLine(); linha.isValid();
             linha = disposicao.createLine()) {
            const double x = linha.lineNumber() == 0 ? 0 : recuo;
            linha.setLineWidth(area.width() - x);
            linha.setPosition(QPointF(x, altura));
            altura += linha.height();
        }
        disposicao.endLayout();
        // A line laid out shorter than one line spacing still advances a full line spacing, so
        // blank lines keep their space.
        altura = std::max(altura, metricas.lineSpacing());
        // The y > 0 test keeps a line taller than a page on the page it starts at the top of,
        // instead of moving it on to another empty page.
        if (y > 0 && y + altura > area.height()) {
            ++pagina;
            y = 0;
        }
        for (int i = 0; i < disposicao.lineCount(); ++i) {
            const QTextLine linha = disposicao.lineAt(i);
            // Each piece's origin is its baseline: the layout's line top plus ascent, offset by
            // where the whole line starts on the page.
            pedacos.push_back({pagina, QPointF(linha.x(), y + linha.y() + linha.ascent()),
                               texto.mid(linha.textStart(), linha.textLength())});
        }
        y += altura;
    }
    return pedacos;
}

}  // namespace triador
