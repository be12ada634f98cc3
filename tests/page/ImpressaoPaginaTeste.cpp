// The print and printer dialogs of the page windows, under the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFont>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "page/ImpressaoPagina.h"
#include "support/AplicacaoQt.h"

namespace triador {
namespace {

// Runs `olha` on the modal dialog once it is up, then cancels it.
void AoAbrir(const std::function<void(QDialog*)>& olha) {
    QTimer::singleShot(10, [olha] {
        auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialogo) return;
        olha(dialogo);
        dialogo->reject();
    });
}

// Printing to a file proposes the job's file in the set's folder, for pages and for lines; the
// job keeps its title.
TEST(ImpressaoPagina, ImprimirEmArquivoPropoeOArquivoNaPastaDoVolume) {
    teste::GaranteAplicacao();
    DocumentoPagina doc;
    doc.IniciaDocumento();
    doc.EscreveTexto(100, 100, "Recibo");
    doc.FinalizaDocumento();
    const struct {
        TrabalhoImpressao trabalho;
        std::function<bool(const TrabalhoImpressao&)> imprime;
    } casos[] = {
        {{QStringLiteral("Nota Fiscal 000000011"),
          QStringLiteral("/dados/volume"),
          QStringLiteral("Nota Fiscal 000000011 SP0011207NC.001.pdf"),
          {}},
         [&doc](const TrabalhoImpressao& trabalho) {
             QPrinter impressora;
             return ImprimeComDialogo(nullptr, doc, impressora, trabalho);
         }},
        {{QString::fromUtf8("Validação SP0011207NC.001"),
          QStringLiteral("/dados/volume/"),
          QString::fromUtf8("Validação SP0011207NC.001.pdf"),
          {}},
         [](const TrabalhoImpressao& trabalho) {
             return ImprimeLinhasComDialogo(nullptr, QFont(), {"linha"}, trabalho);
         }},
    };
    for (const auto& caso : casos) {
        QString proposto;
        AoAbrir([&proposto](QDialog* d) {
            if (auto* arquivo = d->findChild<QLineEdit*>(QStringLiteral("filename")))
                proposto = arquivo->text();
        });
        EXPECT_FALSE(caso.imprime(caso.trabalho));  // cancelled
        EXPECT_EQ(proposto, QStringLiteral("/dados/volume/") + caso.trabalho.arquivo);
    }
}

// Configurar chooses the printer and prints nothing: its button does not say it prints.
TEST(ImpressaoPagina, ConfigurarEscolheAImpressoraSemImprimir) {
    teste::GaranteAplicacao();
    QPrinter impressora;
    QString titulo, botao;
    bool pedeFaixa = true;
    AoAbrir([&](QDialog* d) {
        titulo = d->windowTitle();
        if (auto* p = qobject_cast<QPrintDialog*>(d))
            pedeFaixa = p->testOption(QPrintDialog::PrintPageRange);
        if (auto* botoes = d->findChild<QDialogButtonBox*>())
            if (QPushButton* ok = botoes->button(QDialogButtonBox::Ok)) botao = ok->text();
    });
    ConfiguraImpressora(nullptr, impressora);
    EXPECT_EQ(titulo, "Configurar impressora");
    EXPECT_EQ(botao, "OK");
    EXPECT_FALSE(pedeFaixa);
}

}  // namespace
}  // namespace triador
