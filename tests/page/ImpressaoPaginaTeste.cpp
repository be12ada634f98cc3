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

// Printing to a file proposes the job title in the set's folder, for pages and for lines.
TEST(ImpressaoPagina, ImprimirEmArquivoPropoeOTituloNaPastaDoVolume) {
    teste::GaranteAplicacao();
    DocumentoPagina doc;
    doc.IniciaDocumento();
    doc.EscreveTexto(100, 100, "Recibo");
    doc.FinalizaDocumento();
    const struct {
        const char* titulo;
        std::function<bool(const QString&)> imprime;
    } casos[] = {
        {"Nota Fiscal 000000011",
         [&doc](const QString& titulo) {
             QPrinter impressora;
             return ImprimeComDialogo(nullptr, doc, impressora, titulo,
                                      QStringLiteral("/dados/volume"), {});
         }},
        {"Validação SP0011207NC.001",
         [](const QString& titulo) {
             return ImprimeLinhasComDialogo(nullptr, QFont(), {"linha"}, titulo,
                                            QStringLiteral("/dados/volume/"), {});
         }},
    };
    for (const auto& caso : casos) {
        QString proposto;
        AoAbrir([&proposto](QDialog* d) {
            if (auto* arquivo = d->findChild<QLineEdit*>(QStringLiteral("filename")))
                proposto = arquivo->text();
        });
        EXPECT_FALSE(caso.imprime(QString::fromUtf8(caso.titulo)));  // cancelled
        EXPECT_EQ(proposto, QStringLiteral("/dados/volume/") + QString::fromUtf8(caso.titulo) +
                                QStringLiteral(".pdf"));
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
