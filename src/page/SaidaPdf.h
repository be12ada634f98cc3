#pragma once

#include <QPageLayout>
#include <QString>
#include <filesystem>
#include <functional>
#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace triador {

// Draws every page on the painter, calling newPage() on the device between pages.
using PintaPaginas = std::function<void(QPainter&, QPagedPaintDevice&)>;

// Draws the pages on a printer or a PDF writer. Raises ErroTriador when the painter cannot
// begin or end.
void Pinta(QPagedPaintDevice& dispositivo, const PintaPaginas& pinta);

// A PDF file: the pages are drawn in memory first (a PDF writer reports no write error), then
// written through the program's safe write, never over one of `protegidos` (refused before
// anything is drawn) and never a half-written file in place of the old one. Raises ErroTriador
// when the painter cannot begin, ErroArquivo when the file cannot be written.
void GravaPdfSeguro(const QString& caminho, const QPageLayout& layout, int resolucao,
                    const QString& titulo, const std::vector<std::filesystem::path>& protegidos,
                    const PintaPaginas& pinta);

}  // namespace triador
