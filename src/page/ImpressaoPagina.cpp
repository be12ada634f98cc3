#include "page/ImpressaoPagina.h"

#include <QCoreApplication>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "page/PintorPagina.h"

namespace triador {

namespace {

// Marks the document as printing for the duration of a job.
class MarcaImpressao {
  public:
    explicit MarcaImpressao(DocumentoPagina& doc) : doc_(doc) { doc_.MarcaImpressao(true); }
    ~MarcaImpressao() { doc_.MarcaImpressao(false); }

  private:
    DocumentoPagina& doc_;
};

bool Imprimivel(const DocumentoPagina& doc) {
    return !doc.Ocupado() && doc.QuantidadePaginas() > 0;
}

}  // namespace

bool HaImpressora() {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return !QPrinterInfo::availablePrinters().isEmpty();
#else
    // The Unix print dialog always offers printing to a PDF file.
    return true;
#endif
}

bool ImprimeDocumento(DocumentoPagina& doc, QPrinter& impressora, const QString& titulo) {
    if (!Imprimivel(doc)) return false;
    MarcaImpressao marca(doc);
    impressora.setDocName(titulo);
    impressora.setFullPage(true);
    impressora.setPageOrientation(QPageLayout::Portrait);
    impressora.setPageSize(QPageSize(QPageSize::A4));
    QPainter p;
    if (!p.begin(&impressora)) return false;
    const QRectF folha = impressora.paperRect(QPrinter::DevicePixel);
    const int total = doc.QuantidadePaginas();
    for (int n = 1; n <= total; ++n) {
        if (n > 1) impressora.newPage();
        p.save();
        EscalaParaFolha(p, doc, folha.width(), folha.height());
        PintaPagina(p, doc.PaginaNumero(n));
        p.restore();
        QCoreApplication::processEvents();
    }
    return p.end();
}

bool ImprimeComDialogo(QWidget* pai, DocumentoPagina& doc, QPrinter& impressora,
                       const QString& titulo) {
    if (!Imprimivel(doc) || !HaImpressora()) return false;
    impressora.setDocName(titulo);
    QPrintDialog dialogo(&impressora, pai);
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialogo.exec() != QDialog::Accepted) return false;
    return ImprimeDocumento(doc, impressora, titulo);
}

void ConfiguraImpressora(QWidget* pai, QPrinter& impressora) {
    QPageSetupDialog dialogo(&impressora, pai);
    dialogo.exec();
}

}  // namespace triador
