/*
 * Drives painting onto a paged device and builds PDF files from it. Pinta runs a drawing callback
 * between a painter's begin and end, and turns either failure into ErroTriador. GravaPdfSeguro
 * checks the destination first, draws the PDF into memory through Pinta, and only then passes the
 * bytes to the safe file write.
 */
#include "page/SaidaPdf.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <string_view>

#include "formats/Erros.h"
#include "formats/GravacaoSegura.h"

namespace triador {

void Pinta(QPagedPaintDevice& dispositivo, const PintaPaginas& pinta) {
    QPainter p;
    if (!p.begin(&dispositivo)) throw ErroTriador("Não foi possível iniciar a impressão.");
    pinta(p, dispositivo);
    if (!p.end()) throw ErroTriador("Não foi possível concluir a impressão.");
}

void GravaPdfSeguro(const QString& caminho, const QPageLayout& layout, int resolucao,
                    const QString& titulo, const std::vector<std::filesystem::path>& protegidos,
                    const PintaPaginas& pinta) {
    const std::filesystem::path destino(caminho.toStdString());
    // A destination that is one of protegidos is refused here, before anything is drawn.
    ConfereDestino(destino, protegidos);
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setTitle(titulo);
        pdf.setCreator(QStringLiteral("Triador"));
        pdf.setResolution(resolucao);
        pdf.setPageLayout(layout);
        Pinta(pdf, pinta);
    }
    // The painter has ended and the writer's scope has closed, so bytes holds the finished PDF
    // before the file is touched.
    GravaArquivoSeguro(destino,
                       std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                       protegidos);
}

}  // namespace triador
