#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

#include "ConjuntoTotais.h"
#include "common/PonteQt.h"
#include "common/ProgressoQt.h"
#include "page/VisualizacaoPagina.h"
#include "support/AplicacaoQt.h"
#include "support/DialogosFalsos.h"
#include "workbench/TFrmTotais.h"
#include "workbench/TotaisGrupoTexto.h"

using namespace triador;
using namespace triador::teste;

namespace {

// The window over a set, with scripted dialogs; shown as the main window's command shows it,
// without its modal loop.
struct Janela {
    explicit Janela(std::string versao = "v_02") : c(versao) {
        modelo.Reinicia();
        janela.show();
    }
    template <class W>
    W* Filho(const char* nome) {
        return janela.findChild<W*>(nome);
    }
    QPushButton* Botao(const char* nome) { return Filho<QPushButton>(nome); }
    QTableWidget* Tabela() { return Filho<QTableWidget>("TabelaTotais"); }
    // Chooses a grouping in its list and lets the run end.
    bool Agrupa(Agrupamento por) {
        emit Filho<QComboBox>("CbAgrupamento")->activated(static_cast<int>(por));
        return Aguarda();
    }
    bool Aguarda() {
        return AguardaExecucao([this] { return modelo.executando; });
    }
    QString Celula(int linha, int coluna) { return Tabela()->item(linha, coluna)->text(); }

    QApplication& app = GaranteAplicacao();
    ConjuntoTotais c;
    DialogosFalsos dialogos;
    ModeloTotais modelo{c.volume, dialogos, SeparadoresBrasileiros(), PostaNaJanela()};
    TFrmTotais janela{modelo};
};

TEST(TFrmTotais, TabelaGraficoEConferencia) {
    Janela j;
    EXPECT_FALSE(j.Botao("BCopiar")->isEnabled()) << "nothing totalled yet";
    ASSERT_TRUE(j.Agrupa(Agrupamento::UF));
    QTableWidget* t = j.Tabela();
    ASSERT_EQ(t->rowCount(), 5);
    ASSERT_EQ(t->columnCount(), 8);
    EXPECT_EQ(t->horizontalHeaderItem(0)->text(), "UF");
    EXPECT_EQ(t->horizontalHeaderItem(3)->text(), "Valor Total");
    EXPECT_EQ(j.Celula(3, 0), "SP");
    EXPECT_EQ(j.Celula(3, 3), "174,30");
    EXPECT_TRUE(t->item(3, 3)->textAlignment() & Qt::AlignRight);
    EXPECT_EQ(j.Celula(4, 0), "Total");
    EXPECT_TRUE(t->item(4, 1)->font().bold());
    EXPECT_EQ(j.Filho<QLabel>("EdConferencia")->text(), "Confere com o arquivo de controle.");
    EXPECT_EQ(j.Filho<QLabel>("EdSituacao")->text(), "Totais por UF: 4 grupos.");
    EXPECT_FALSE(j.Filho<QProgressBar>("GaugeTotais")->isVisible());
    EXPECT_FALSE(j.Botao("BCancelar")->isVisible());
    for (const char* b : {"BCopiar", "BExportar", "BImprimir", "BSair"})
        EXPECT_TRUE(j.Botao(b)->isEnabled()) << b;
    // The chart is the model's page document, whole in its pane.
    auto* grafico = j.Filho<VisualizacaoPagina>("GraficoTotais");
    ASSERT_NE(grafico, nullptr);
    EXPECT_EQ(&grafico->Documento(), &j.modelo.grafico);
    EXPECT_EQ(j.modelo.grafico.QuantidadePaginas(), 1);
    EXPECT_LE(j.modelo.grafico.AlturaPapel() * grafico->Escala(),
              grafico->maximumViewportSize().height());
}

// Another grouping: the Item's seven amounts, the amounts the chart can show, and the chart of
// the one chosen.
TEST(TFrmTotais, AgrupamentoEValorDoGrafico) {
    Janela j;
    ASSERT_TRUE(j.Agrupa(Agrupamento::UF));
    ASSERT_TRUE(j.Agrupa(Agrupamento::CFOP));
    EXPECT_EQ(j.Tabela()->columnCount(), 10);
    EXPECT_EQ(j.Tabela()->horizontalHeaderItem(0)->text(), "CFOP");
    auto* valor = j.Filho<QComboBox>("CbValor");
    ASSERT_EQ(valor->count(), 7);
    EXPECT_EQ(valor->itemText(2), "Acréscimos");
    emit valor->activated(4);
    bool titulo = false;
    for (const ItemPagina& i : j.modelo.grafico.PaginaNumero(1).itens)
        titulo = titulo || i.texto == "ICMS por CFOP";
    EXPECT_TRUE(titulo);
    EXPECT_EQ(j.Filho<QComboBox>("CbAgrupamento")->currentText(), "CFOP");
}

// While a run goes on: its bar and "Cancelar", the grouping and the commands off, the window
// stays open; "Cancelar" brings back the grouping shown before.
TEST(TFrmTotais, DuranteAExecucao) {
    Janela j;
    ASSERT_TRUE(j.Agrupa(Agrupamento::Modelo));
    Portao portao;
    ASSERT_TRUE(j.modelo.Agrupa(Agrupamento::Classificacao, &portao));
    EXPECT_TRUE(j.Filho<QProgressBar>("GaugeTotais")->isVisible());
    EXPECT_TRUE(j.Botao("BCancelar")->isVisible());
    EXPECT_FALSE(j.Filho<QComboBox>("CbAgrupamento")->isEnabled());
    for (const char* b : {"BCopiar", "BExportar", "BImprimir", "BSair"})
        EXPECT_FALSE(j.Botao(b)->isEnabled()) << b;
    j.janela.close();
    EXPECT_TRUE(j.janela.isVisible());
    j.Botao("BCancelar")->click();
    portao.Abre();
    ASSERT_TRUE(j.Aguarda());
    EXPECT_EQ(j.Filho<QLabel>("EdSituacao")->text(), "Totalização cancelada.");
    EXPECT_EQ(j.Filho<QComboBox>("CbAgrupamento")->currentText(), "Modelo");
    EXPECT_EQ(j.Tabela()->rowCount(), 3);
    EXPECT_TRUE(j.Botao("BSair")->isEnabled());
}

// "Copiar" puts the table, tab-separated, on the clipboard; a failure shows in an error box.
TEST(TFrmTotais, CopiarEFalha) {
    Janela j;
    ASSERT_TRUE(j.Agrupa(Agrupamento::Aliquota));
    j.Botao("BCopiar")->click();
    EXPECT_EQ(QApplication::clipboard()->text(),
              ParaQString(CopiaTotais(j.c.Totaliza(Agrupamento::Aliquota).valor,
                                      SeparadoresBrasileiros())));

    j.c.Planta(TipoArquivo::Mestre, 2, Mestre::Isentas, "0000000ABC00");
    ASSERT_TRUE(j.Agrupa(Agrupamento::UF));
    EXPECT_EQ(j.Tabela()->rowCount(), 0);
    ASSERT_EQ(j.dialogos.caixas.size(), 1u);
    EXPECT_EQ(j.dialogos.caixas[0].caixa, TipoCaixa::Erro);
    EXPECT_NE(j.dialogos.caixas[0].texto.find("colunas 172-183"), std::string::npos);
}

}  // namespace
