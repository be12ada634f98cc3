#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QString>
#include <filesystem>
#include <functional>
#include <vector>

class QPainter;
class QPagedPaintDevice;
class QPrinter;

namespace triador {

// Draws every page on the painter, calling newPage() on the device between pages.
using PintaPaginas = std::function<void(QPainter&, QPagedPaintDevice&)>;

// A PDF drawn in memory: a PDF writer reports no write error, so the file is written only
// once the whole document exists. Raises ErroTriador when the painter cannot begin.
QByteArray PdfNaMemoria(const QPageLayout& layout, int resolucao, const QString& titulo,
                        const PintaPaginas& pinta);

// Writes the bytes to the file through the program's safe write (never over one of
// `protegidos`, never a half-written file in place of the old one).
void GravaSaida(const QString& caminho, const QByteArray& bytes,
                const std::vector<std::filesystem::path>& protegidos);

// Prints on the printer, or, when the print dialog chose a file, draws the PDF in memory with
// the printer's page layout and writes it through GravaSaida. Raises ErroTriador when the
// printing cannot begin or end, and ErroArquivo when the file cannot be written.
void ImprimeOuGrava(QPrinter& impressora, const QString& titulo,
                    const std::vector<std::filesystem::path>& protegidos,
                    const PintaPaginas& pinta);

}  // namespace triador
