#include "page/ImpressaoPagina.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

#include "page/PintorPagina.h"
#include "page/SaidaPdf.h"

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

bool ImprimeDocumento(DocumentoPagina& doc, QPrinter& impressora, const QString& titulo,
                      const std::vector<std::filesystem::path>& protegidos) {
    if (!Imprimivel(doc)) return false;
    MarcaImpressao marca(doc);
    impressora.setDocName(titulo);
    impressora.setFullPage(true);
    impressora.setPageOrientation(QPageLayout::Portrait);
    impressora.setPageSize(QPageSize(QPageSize::A4));
    ImprimeOuGrava(impressora, titulo, protegidos, [&doc](QPainter& p, QPagedPaintDevice& d) {
        PintaDocumento(p, d, doc, [] { QCoreApplication::processEvents(); });
    });
    return true;
}

bool ImprimeComDialogo(QWidget* pai, DocumentoPagina& doc, QPrinter& impressora,
                       const QString& titulo, const QString& pasta,
                       const std::vector<std::filesystem::path>& protegidos) {
    if (!Imprimivel(doc) || !HaImpressora()) return false;
    impressora.setDocName(titulo);
    QPrintDialog dialogo(&impressora, pai);
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange, false);
    // The file field of the platform's dialog, when it has one; otherwise its own proposal.
    auto* arquivo = dialogo.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (arquivo && impressora.outputFileName().isEmpty() && !pasta.isEmpty())
        arquivo->setText(QDir(pasta).filePath(titulo + QStringLiteral(".pdf")));
    if (dialogo.exec() != QDialog::Accepted) return false;
    return ImprimeDocumento(doc, impressora, titulo, protegidos);
}

void ConfiguraImpressora(QWidget* pai, QPrinter& impressora) {
    QPrintDialog dialogo(&impressora, pai);
    dialogo.setWindowTitle(QStringLiteral("Configurar impressora"));
    dialogo.setOptions(QAbstractPrintDialog::PrintToFile);
    // Accepting keeps the choice; it prints nothing, so the button does not say "Imprimir".
    if (auto* botoes = dialogo.findChild<QDialogButtonBox*>())
        if (QPushButton* ok = botoes->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
    dialogo.exec();
}

}  // namespace triador
