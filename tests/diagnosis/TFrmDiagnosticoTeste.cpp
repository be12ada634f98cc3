#include <gtest/gtest.h>

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

#include "ConjuntoDiagnostico.h"
#include "common/ProgressoQt.h"
#include "diagnosis/TFrmDiagnostico.h"
#include "support/AplicacaoQt.h"
#include "support/Arquivos.h"
#include "support/DialogosFalsos.h"

using namespace triador;
using namespace triador::teste;

namespace {

// A set with three planted faults, its window over scripted dialogs.
struct Janela {
    explicit Janela(std::vector<gerador::DocumentoGerado> documentos = DocumentosDiagnostico())
        : c(std::move(documentos)) {
        c.Planta(TipoArquivo::Item, 2, Item::Valor, "00000009999");
        c.Planta(TipoArquivo::Item, 9, Item::UF, "RJ");
        c.Planta(TipoArquivo::Item, 9, Item::Isentas, "00000000500");
    }
    QPushButton* Botao(const char* nome) { return janela.findChild<QPushButton*>(nome); }
    QTableView* Tabela() { return janela.findChild<QTableView*>("Ocorrencias"); }
    QString Celula(int linha, int coluna) {
        return Tabela()->model()->index(linha, coluna).data().toString();
    }
    // Lets the worker thread run until the diagnosis ends.
    bool Diagnostica() {
        Botao("BDiagnosticar")->click();
        return Aguarda();
    }
    bool Aguarda() {
        QElapsedTimer relogio;
        relogio.start();
        while (modelo.executando && relogio.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return !modelo.executando;
    }

    QApplication& app = GaranteAplicacao();
    ConjuntoDiagnostico c;
    DialogosFalsos dialogos;
    ModeloDiagnostico modelo{c.volume, dialogos, SeparadoresBrasileiros(), PostaNaJanela()};
    TFrmDiagnostico janela{modelo};
};

TEST(TFrmDiagnostico, ResumoTabelaFiltroEBotoes) {
    Janela j;
    j.modelo.Reinicia();
    j.janela.show();
    auto* resumo = j.janela.findChild<QTableWidget*>("Resumo");
    EXPECT_EQ(resumo->item(11, 0)->text(), "UF");  // the checks are listed before any run
    EXPECT_EQ(resumo->item(11, 2)->text(), "");
    EXPECT_FALSE(j.Botao("BExportar")->isEnabled());
    EXPECT_FALSE(j.Botao("BImprimir")->isEnabled());
    EXPECT_FALSE(j.Botao("BCancelar")->isVisible());
    ASSERT_TRUE(j.Diagnostica());

    EXPECT_FALSE(j.janela.findChild<QProgressBar*>("GaugeDiagnostico")->isVisible());
    EXPECT_TRUE(j.Botao("BExportar")->isEnabled());
    EXPECT_EQ(j.janela.findChild<QLabel*>("EdSituacao")->text(), "Total de ocorrências: 3");
    EXPECT_EQ(resumo->item(8, 0)->text(), "SOMA_NOTA");
    EXPECT_EQ(resumo->item(8, 2)->text(), "2");
    EXPECT_EQ(resumo->item(11, 2)->text(), "1");

    // Every finding, then only those of the check chosen in the summary.
    ASSERT_EQ(j.Tabela()->model()->rowCount(), 3);
    EXPECT_EQ(j.Celula(0, 0), "SOMA_NOTA");
    EXPECT_EQ(j.Celula(0, 3), "000.000.002");
    EXPECT_EQ(j.Celula(2, 1), "Item");
    EXPECT_EQ(j.Celula(2, 2), "9");
    emit resumo->cellClicked(11, 0);
    EXPECT_EQ(j.janela.findChild<QComboBox*>("FiltroVerificacao")->currentIndex(), 12);
    ASSERT_EQ(j.Tabela()->model()->rowCount(), 1);
    EXPECT_EQ(j.Celula(0, 0), "UF");
}

TEST(TFrmDiagnostico, DuploCliqueAbreAConsultaNaNota) {
    Janela j;
    std::vector<std::string> abertas;
    j.janela.abreConsulta = [&](const std::string& nota) { abertas.push_back(nota); };
    ASSERT_TRUE(j.Diagnostica());
    emit j.Tabela()->doubleClicked(j.Tabela()->model()->index(1, 4));
    EXPECT_EQ(abertas, std::vector<std::string>{"000000005"});
}

TEST(TFrmDiagnostico, ExportaCsvNoArquivoEscolhido) {
    Janela j;
    ASSERT_TRUE(j.Diagnostica());
    const std::string csv = (j.c.pasta / "saida.csv").string();
    j.dialogos.respostasSalvar.push_back(csv);
    j.Botao("BExportar")->click();
    ASSERT_EQ(j.dialogos.escolhas.size(), 1u);
    EXPECT_EQ(j.dialogos.escolhas[0].nomeProposto,
              "Diagnostico " + j.c.gerado.controle.filename().string() + ".csv");
    const std::string texto = LeArquivo(csv);
    EXPECT_EQ(texto.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(texto.find("\r\nUF;UF do Mestre, Item e Destinatário;Item;9;000000005;"),
              std::string::npos);
}

// A set opened by a data file is named by it, and the summary says what the missing control
// record leaves out.
TEST(TFrmDiagnostico, ConjuntoAbertoPorArquivoDeDados) {
    Janela j;
    j.c.Abre(j.c.gerado.item);
    const std::string nome = j.c.gerado.item.filename().string();
    j.modelo.Reinicia();
    j.janela.show();
    EXPECT_EQ(j.janela.findChild<QLabel*>("EdConjunto")->text().toStdString(), "Conjunto: " + nome);
    ASSERT_TRUE(j.Diagnostica());
    EXPECT_EQ(j.janela.findChild<QLabel*>("EdSituacao")->text(), "Total de ocorrências: 3");
    auto* resumo = j.janela.findChild<QTableWidget*>("Resumo");
    EXPECT_EQ(resumo->item(5, 0)->text(), "SEQUENCIA_NOTAS");
    EXPECT_EQ(resumo->item(5, 3)->text(),
              "Sem arquivo de controle: a numeração parte do primeiro registro Mestre, e a última "
              "nota não é conferida com a do controle.");
    j.dialogos.respostasSalvar.push_back((j.c.pasta / "saida.csv").string());
    j.Botao("BExportar")->click();
    ASSERT_EQ(j.dialogos.escolhas.size(), 1u);
    EXPECT_EQ(j.dialogos.escolhas[0].nomeProposto, "Diagnostico " + nome + ".csv");
}

TEST(TFrmDiagnostico, CancelarNaoMostraResultado) {
    Janela j(std::vector<gerador::DocumentoGerado>(30000));
    j.janela.show();
    j.Botao("BDiagnosticar")->click();
    EXPECT_TRUE(j.Botao("BCancelar")->isVisible());
    EXPECT_FALSE(j.Botao("BSair")->isEnabled());
    j.Botao("BCancelar")->click();
    ASSERT_TRUE(j.Aguarda());
    EXPECT_EQ(j.janela.findChild<QLabel*>("EdSituacao")->text(), "Diagnóstico cancelado.");
    EXPECT_FALSE(j.Botao("BExportar")->isEnabled());
    EXPECT_FALSE(j.Botao("BCancelar")->isVisible());
    EXPECT_EQ(j.Tabela()->model()->rowCount(), 0);
    EXPECT_TRUE(j.dialogos.caixas.empty());
}

}  // namespace
