/*
 * Drives the receipt window, TFrmRecibo, over a ModeloRecibo whose file dialogs are scripted by
 * DialogosFalsos. The test checks the captions, tooltips and zoom list, opens a generated control
 * file through the Abrir button, and follows when Imprimir is enabled. The model's PrintPreview1
 * holds the built page and is cleared each time the window is shown. The Qt application has to
 * exist before any widget is created.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>

#include "ArquivoRecibo.h"
#include "page/VisualizacaoPagina.h"
#include "receipt/TFrmRecibo.h"
#include "support/AplicacaoQt.h"
#include "support/DialogosFalsos.h"

namespace triador {
namespace {

TEST(TFrmRecibo, ControlesDicasEAtivacao) {
    // Qt widgets cannot be built without a QApplication, so this must come before the window is
    // created.
    teste::GaranteAplicacao();
    teste::PastaTemporaria pasta;
    teste::DialogosFalsos dialogos;
    ModeloRecibo modelo(dialogos, SeparadoresBrasileiros());
    TFrmRecibo janela(modelo);
    EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Emissão do Recibo de Entrega"));

    const struct {
        const char* nome;
        const char* texto;
        const char* dica;
    } botoes[] = {
        {"BitBtn2", "&Abrir",
         "Seleciona arquivo de identificação e controle e monta recibo de entrega"},
        {"BitBtn1", "&Configurar", "Configurar impressora"},
        {"BitBtn3", "&Imprimir", "Imprimir Recibo de Entrega"},
        {"BitBtn4", "&Sair", "Sair"},
    };
    for (const auto& b : botoes) {
        // Buttons are found by their object names, so renaming one in the form breaks this lookup.
        auto* botao = janela.findChild<QPushButton*>(b.nome);
        ASSERT_NE(botao, nullptr) << b.nome;
        EXPECT_EQ(botao->text(), QString::fromUtf8(b.texto));
        EXPECT_EQ(botao->toolTip(), QString::fromUtf8(b.dica));
    }
    auto* zoom = janela.findChild<QComboBox*>("ComboBox1");
    ASSERT_NE(zoom, nullptr);
    ASSERT_EQ(zoom->count(), 6);
    EXPECT_EQ(zoom->itemText(0), "%50");
    EXPECT_EQ(zoom->itemText(4), QString::fromUtf8("Largura da página"));
    EXPECT_EQ(zoom->currentText(), QString::fromUtf8("Página inteira"));
    EXPECT_EQ(zoom->toolTip(), QString::fromUtf8("Configura a visualização do recibo de entrega"));
    // The list's starting text and the preview's zoom mode must agree before the user picks
    // anything.
    EXPECT_EQ(janela.PrintPreview1()->ModoZoom(), VisualizacaoPagina::Modo::PaginaInteira);

    // The open button builds the receipt; the zoom list drives the preview. "Imprimir" is off
    // until a receipt is shown, and again on every showing.
    auto* imprimir = janela.findChild<QPushButton*>("BitBtn3");
    EXPECT_FALSE(imprimir->isEnabled());
    // No answer is queued in dialogos yet, so the open dialog returns as cancelled and nothing is
    // built.
    janela.findChild<QPushButton*>("BitBtn2")->click();  // the choice cancelled
    EXPECT_FALSE(imprimir->isEnabled());
    gerador::GravaArquivo(pasta / "SPC.001", teste::ArquivoRecibo(pasta));
    // The scripted dialog hands back this path on the next open.
    dialogos.respostasAbrir.push_back((pasta / "SPC.001").string());
    janela.findChild<QPushButton*>("BitBtn2")->click();
    EXPECT_EQ(modelo.PrintPreview1.QuantidadePaginas(), 1);
    EXPECT_TRUE(imprimir->isEnabled());
    zoom->setCurrentIndex(2);
    // setCurrentIndex does not emit QComboBox::activated, which Qt only emits for user choices, so
    // the test emits it itself to reach the window's handler.
    emit zoom->activated(2);
    EXPECT_EQ(janela.PrintPreview1()->ModoZoom(), VisualizacaoPagina::Modo::Percentual);
    EXPECT_EQ(janela.PrintPreview1()->Percentual(), 150);

    // Every showing starts with an empty preview.
    janela.show();
    EXPECT_EQ(modelo.PrintPreview1.QuantidadePaginas(), 0);
    EXPECT_FALSE(imprimir->isEnabled());
    janela.findChild<QPushButton*>("BitBtn4")->click();
    EXPECT_FALSE(janela.isVisible());
}

}  // namespace
}  // namespace triador
