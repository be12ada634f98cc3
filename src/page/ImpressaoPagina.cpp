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
#include <algorithm>

#include "page/LinhasImpressas.h"
#include "page/PintorPagina.h"
#include "page/SaidaPdf.h"

namespace triador {
namespace {

// Prints on the printer, or, when the print dialog chose a file, writes it through
// GravaPdfSeguro with the printer's page layout.
void ImprimeOuGrava(QPrinter& impressora, const QString& titulo,
                    const std::vector<std::filesystem::path>& protegidos,
                    const PintaPaginas& pinta) {
    const QString arquivo = impressora.outputFileName();
    if (arquivo.isEmpty()) {
        Pinta(impressora, pinta);
        return;
    }
    QPageLayout layout = impressora.pageLayout();
    if (impressora.fullPage()) layout.setMode(QPageLayout::FullPageMode);
    GravaPdfSeguro(arquivo, layout, impressora.resolution(), titulo, protegidos, pinta);
}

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

// The print dialog under the job title. Printing to a file proposes the job's file until the
// user has chosen a file of their own. False when the user cancels.
bool EscolheImpressao(QWidget* pai, QPrinter& impressora, const TrabalhoImpressao& trabalho) {
    impressora.setDocName(trabalho.titulo);
    QPrintDialog dialogo(&impressora, pai);
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange, false);
    // The file field of the platform's dialog, when it has one; otherwise its own proposal.
    auto* arquivo = dialogo.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (arquivo && impressora.outputFileName().isEmpty() && !trabalho.pasta.isEmpty() &&
        !trabalho.arquivo.isEmpty())
        arquivo->setText(QDir(trabalho.pasta).filePath(trabalho.arquivo));
    return dialogo.exec() == QDialog::Accepted;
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
                       const TrabalhoImpressao& trabalho) {
    if (!Imprimivel(doc) || !HaImpressora()) return false;
    if (!EscolheImpressao(pai, impressora, trabalho)) return false;
    return ImprimeDocumento(doc, impressora, trabalho.titulo, trabalho.protegidos);
}

bool ImprimeLinhasComDialogo(QWidget* pai, const QFont& fonte,
                             const std::vector<std::string>& linhas,
                             const TrabalhoImpressao& trabalho) {
    QPrinter impressora;
    if (!EscolheImpressao(pai, impressora, trabalho)) return false;
    ImprimeLinhas(impressora, fonte, linhas, trabalho.protegidos);
    return true;
}

int ImprimeLinhas(QPrinter& impressora, const QFont& fonte, const std::vector<std::string>& linhas,
                  const std::vector<std::filesystem::path>& protegidos) {
    int paginas = 1;
    const auto pinta = [&](QPainter& p, QPagedPaintDevice& dispositivo) {
        const QPageLayout layout = dispositivo.pageLayout();
        const QRectF area = AreaDeTexto(layout, dispositivo.logicalDpiX(),
                                        layout.mode() == QPageLayout::FullPageMode);
        p.setFont(QFont(fonte, p.device()));
        int pagina = 0;
        for (const PedacoImpresso& pedaco : DispoeLinhas(linhas, fonte, p.device(), area.size())) {
            for (; pagina < pedaco.pagina; ++pagina) dispositivo.newPage();
            p.drawText(area.topLeft() + pedaco.origem, pedaco.texto);
        }
        paginas = pagina + 1;
    };
    ImprimeOuGrava(impressora, QString(), protegidos, pinta);
    return paginas;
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
