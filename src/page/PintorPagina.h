#pragma once

#include <QFont>
#include <QString>
#include <filesystem>
#include <functional>
#include <vector>

#include "page/DocumentoPagina.h"

class QPainter;
class QPaintDevice;
class QPagedPaintDevice;

namespace triador {

// The Qt font of a page font: "arial" as Liberation Sans, "courier new" and "courier" as
// Liberation Mono (their metric twins); em height s * 96 / 72 page units.
QFont FonteQt(const FontePagina& fonte);

// Text widths with the same fonts the painter draws with, for centring.
class MedidorQt final : public MedidorTexto {
  public:
    int Largura(const FontePagina& fonte, std::string_view textoUtf8) const override;
};

// Draws one page on a painter whose coordinates are page units (0.1 mm from the paper's
// top-left corner). Serves the preview, the printer and the PDF file.
void PintaPagina(QPainter& pintor, const Pagina& pagina);

// Scales the painter so that the whole paper of the document fills a device area of the
// given size in device pixels.
void EscalaParaFolha(QPainter& pintor, const DocumentoPagina& doc, double largura, double altura);

// Every page, each scaled to the device's whole page, newPage() between them; `aposPagina`
// is called after each one.
void PintaDocumento(QPainter& pintor, QPagedPaintDevice& dispositivo, const DocumentoPagina& doc,
                    const std::function<void()>& aposPagina = {});

// Writes every page of the document as an A4 PDF file, never over one of `protegidos`; raises
// ErroArquivo naming the file when it cannot be written, and the file at that path stays as
// it was.
void GravaPdf(const DocumentoPagina& doc, const QString& caminho, const QString& titulo,
              const std::vector<std::filesystem::path>& protegidos);

}  // namespace triador
