/*
 * Drives the TFrmDiagnostico window over a ModeloDiagnostico, with scripted dialogs in place of
 * real ones. The Janela fixture builds a set with three planted faults, the model over that set's
 * volume, and the window over the model. Tests click buttons, wait for the run to finish, and read
 * the summary table, findings table, labels and tooltips by object name. They also cover layout at
 * several sizes, the double-click hook, CSV export, the print lines, a set opened by a data file,
 * and cancelling a long run.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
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
        // These give two SOMA_NOTA findings (Mestre 2 and 5) and one UF finding (Item 9): three in
        // all.
        c.Planta(TipoArquivo::Item, 2, Item::Valor, "00000009999");
        c.Planta(TipoArquivo::Item, 9, Item::UF, "RJ");
        c.Planta(TipoArquivo::Item, 9, Item::Isentas, "00000000500");
    }
    // Widgets are looked up by object name; findChild returns null for a wrong name.
    QPushButton* Botao(const char* nome) { return janela.findChild<QPushButton*>(nome); }
    QTableView* Tabela() { return janela.findChild<QTableView*>("Ocorrencias"); }
    // The findings table's column under that header.
    int Coluna(const QString& cabecalho) {
        const QAbstractItemModel* m = Tabela()->model();
        for (int k = 0; k < m->columnCount(); ++k)
            if (m->headerData(k, Qt::Horizontal).toString() == cabecalho) return k;
        // A missing header fails the test, but column 0 is still returned so the caller gets a
        // valid index.
        ADD_FAILURE() << "sem a coluna " << cabecalho.toStdString();
        return 0;
    }
    // papel picks the role: DisplayRole by default, ToolTipRole for the tips.
    QString Celula(int linha, const QString& coluna, int papel = Qt::DisplayRole) {
        return Tabela()->model()->index(linha, Coluna(coluna)).data(papel).toString();
    }
    // Lets the worker thread run until the diagnosis ends.
    bool Diagnostica() {
        Botao("BDiagnosticar")->click();
        return Aguarda();
    }
    bool Aguarda() {
        // Hands AguardaExecucao a test of the model's executando flag.
        return AguardaExecucao([this] { return modelo.executando; });
    }

    // Members are built in declaration order: the application, the set, the dialogs, the model
    // over the set's volume and dialogs, then the window over the model. Reordering them would
    // hand unbuilt objects to the model or the window.
    QApplication& app = GaranteAplicacao();
    ConjuntoDiagnostico c;
    DialogosFalsos dialogos;
    ModeloDiagnostico modelo{c.volume, dialogos, SeparadoresBrasileiros(), PostaNaJanela()};
    TFrmDiagnostico janela{modelo};
};

TEST(TFrmDiagnostico, ResumoTabelaFiltroEBotoes) {
    Janela j;
    // Reinicia before show, so the summary lists the checks with empty counts.
    j.modelo.Reinicia();
    j.janela.show();
    auto* resumo = j.janela.findChild<QTableWidget*>("Resumo");
    EXPECT_EQ(resumo->item(11, 0)->text(), "UF");  // the checks are listed before any run
    EXPECT_EQ(resumo->item(11, 2)->text(), "");
    // Nothing can be exported or printed before a run, and Cancelar is shown only while a run is
    // going.
    EXPECT_FALSE(j.Botao("BExportar")->isEnabled());
    EXPECT_FALSE(j.Botao("BImprimir")->isEnabled());
    EXPECT_FALSE(j.Botao("BCancelar")->isVisible());
    ASSERT_TRUE(j.Diagnostica());

    EXPECT_FALSE(j.janela.findChild<QProgressBar*>("GaugeDiagnostico")->isVisible());
    EXPECT_TRUE(j.Botao("BExportar")->isEnabled());
    EXPECT_EQ(j.janela.findChild<QLabel*>("EdSituacao")->text(), "Total de ocorrências: 3");
    EXPECT_EQ(resumo->item(8, 0)->text(), "SOMA_NOTA");
    // Two SOMA_NOTA findings, on Mestre 2 and Mestre 5.
    EXPECT_EQ(resumo->item(8, 2)->text(), "2");
    EXPECT_EQ(resumo->item(11, 2)->text(), "1");

    // Every finding, then only those of the check chosen in the summary.
    ASSERT_EQ(j.Tabela()->model()->rowCount(), 3);
    EXPECT_EQ(j.Celula(0, "Código"), "SOMA_NOTA");
    EXPECT_EQ(j.Celula(0, "Verificação"), "Soma dos itens da nota");
    // The table shows note numbers with thousands dots, while the occurrence holds 000000002.
    EXPECT_EQ(j.Celula(0, "Nota"), "000.000.002");
    EXPECT_EQ(j.Celula(2, "Arquivo"), "Item");
    EXPECT_EQ(j.Celula(2, "Registro"), "9");
    // The filter names the checks by their titles.
    auto* filtro = j.janela.findChild<QComboBox*>("FiltroVerificacao");
    // The filter's index for a check is one more than its summary row, so UF, summary row 11, is
    // entry 12.
    EXPECT_EQ(filtro->itemText(12), "UF do Mestre, Item e Destinatário");
    // Clicking a summary row selects its check in the filter, and the table keeps only that
    // check's rows.
    emit resumo->cellClicked(11, 0);
    EXPECT_EQ(filtro->currentIndex(), 12);
    ASSERT_EQ(j.Tabela()->model()->rowCount(), 1);
    EXPECT_EQ(j.Celula(0, "Código"), "UF");
}

// The long texts are whole in the cell's tooltip; the check's columns tell what it verifies,
// in lines of up to 80 characters.
TEST(TFrmDiagnostico, DicasComOTextoInteiroEADescricao) {
    Janela j;
    ASSERT_TRUE(j.Diagnostica());
    ASSERT_EQ(j.Tabela()->model()->rowCount(), 3);
    for (const char* coluna : {"Campo", "Encontrado", "Esperado"}) {
        SCOPED_TRACE(coluna);
        EXPECT_FALSE(j.Celula(2, coluna).isEmpty());
        // Text columns repeat the whole text as the tooltip.
        EXPECT_EQ(j.Celula(2, coluna, Qt::ToolTipRole), j.Celula(2, coluna));
    }
    EXPECT_EQ(j.Celula(2, "Esperado", Qt::ToolTipRole), "SP (UF do Mestre)");
    // The short columns have no tooltip.
    for (const char* coluna : {"Arquivo", "Registro", "Nota"})
        EXPECT_EQ(j.Celula(2, coluna, Qt::ToolTipRole), "") << coluna;

    const QString descricao = QString::fromUtf8(Definicao(Verificacao::UF).descricao);
    for (const char* coluna : {"Código", "Verificação"}) {
        SCOPED_TRACE(coluna);
        // The code and title tooltips hold the check's description, broken at spaces into lines of
        // at most 80 characters; joining the lines with spaces gives the description back.
        const QStringList linhas = j.Celula(2, coluna, Qt::ToolTipRole).split(u'\n');
        EXPECT_GT(linhas.size(), 1);
        for (const QString& l : linhas) EXPECT_LE(l.size(), 80) << l.toStdString();
        EXPECT_EQ(linhas.join(u' '), descricao);
    }
    auto* resumo = j.janela.findChild<QTableWidget*>("Resumo");
    // The summary's title cell carries the same tooltip.
    EXPECT_EQ(resumo->item(11, 1)->toolTip(), j.Celula(2, "Verificação", Qt::ToolTipRole));
}

// Every column is as wide as its texts when the window has room; when it has not, file, record
// and document stay whole and the texts share the table's width without a horizontal scroll.
TEST(TFrmDiagnostico, ColunasNaLarguraDosTextos) {
    Janela j;
    // A long name in Destinatario 5 adds a fourth, wide finding. It is planted after the fixture's
    // own faults and before the run.
    j.c.Planta(TipoArquivo::Destinatario, 5, Destinatario::RazaoSocial,
               "RAZAO SOCIAL DIFERENTE DA DO MESTRE");
    j.janela.show();
    ASSERT_TRUE(j.Diagnostica());
    QTableView* t = j.Tabela();
    const QAbstractItemModel* m = t->model();
    ASSERT_EQ(m->rowCount(), 4);
    // Compares each cell's size hint with the column's width.
    const auto cabe = [&](int c) {  // every cell of the column shown whole
        for (int i = 0; i < m->rowCount(); ++i)
            if (t->sizeHintForIndex(m->index(i, c)).width() > t->columnWidth(c)) return false;
        return true;
    };
    for (const int largura : {1340, 700}) {
        SCOPED_TRACE(largura);
        j.janela.resize(largura, 600);
        // Lets the layout react to the resize before the widths are read.
        QCoreApplication::processEvents();
        int soma = 0;
        for (int c = 0; c < m->columnCount(); ++c) soma += t->columnWidth(c);
        for (const char* c : {"Arquivo", "Registro", "Nota"}) EXPECT_TRUE(cabe(j.Coluna(c))) << c;
        if (largura == 1340) {
            for (int c = 0; c < m->columnCount(); ++c) EXPECT_TRUE(cabe(c)) << c;
        } else {
            EXPECT_FALSE(cabe(j.Coluna("Esperado")));
            // At 700 the Esperado column is cut, and all columns together fit the viewport, so
            // there is no horizontal scroll.
            EXPECT_LE(soma, t->viewport()->width());
        }
    }
}

// The window fits the screen. The summary is whole when there is room; otherwise it and the
// findings share the height.
TEST(TFrmDiagnostico, CabeNaTelaComOResumoInteiroSeHaEspaco) {
    Janela j;
    const QRect tela = j.janela.screen()->availableGeometry();
    EXPECT_LE(j.janela.width(), tela.width());
    EXPECT_LE(j.janela.height(), tela.height());
    auto* resumo = j.janela.findChild<QTableWidget*>("Resumo");
    for (const auto& [altura, inteiro] : {std::pair{900, true}, std::pair{460, false}}) {
        SCOPED_TRACE(altura);
        // Hidden, resized and shown again, so the layout is redone at the new height.
        j.janela.hide();
        j.janela.resize(1000, altura);
        j.janela.show();
        // Bottom edge of the last summary row, in viewport coordinates.
        const int fim =
            resumo->rowViewportPosition(kVerificacoes - 1) + resumo->rowHeight(kVerificacoes - 1);
        EXPECT_EQ(fim <= resumo->viewport()->height(), inteiro);
        if (!inteiro) {
            const QWidget* ocorrencias = j.janela.findChild<QSplitter*>()->widget(1);
            // The summary is no taller than the findings pane, with one pixel of slack.
            EXPECT_LE(resumo->height(), ocorrencias->height() + 1);
        }
    }
}

TEST(TFrmDiagnostico, DuploCliqueAbreAConsultaNaNota) {
    Janela j;
    std::vector<std::string> abertas;
    // The hook receives the note number as stored, without the dots the table shows.
    j.janela.abreConsulta = [&](const std::string& nota) { abertas.push_back(nota); };
    ASSERT_TRUE(j.Diagnostica());
    // Row 1 is the second SOMA_NOTA finding, the one for document 5.
    emit j.Tabela()->doubleClicked(j.Tabela()->model()->index(1, 4));
    EXPECT_EQ(abertas, std::vector<std::string>{"000000005"});
}

TEST(TFrmDiagnostico, ExportaCsvNoArquivoEscolhido) {
    Janela j;
    ASSERT_TRUE(j.Diagnostica());
    const std::string csv = (j.c.pasta / "saida.csv").string();
    // The scripted save dialog answers with this path.
    j.dialogos.respostasSalvar.push_back(csv);
    j.Botao("BExportar")->click();
    ASSERT_EQ(j.dialogos.escolhas.size(), 1u);
    // The proposed name is built from the control file's name, as is the PDF one.
    EXPECT_EQ(j.dialogos.escolhas[0].nomeProposto,
              "Diagnóstico " + j.c.gerado.controle.filename().string() + ".csv");
    EXPECT_EQ(j.modelo.PdfProposto(),
              "Diagnóstico " + j.c.gerado.controle.filename().string() + ".pdf");
    const std::string texto = LeArquivo(csv);
    // The file opens with the UTF-8 byte order mark.
    EXPECT_EQ(texto.substr(0, 3), "\xEF\xBB\xBF");
    // Rows end in CR LF and fields are separated by semicolons.
    EXPECT_NE(texto.find("\r\nUF;UF do Mestre, Item e Destinatário;Item;9;000000005;"),
              std::string::npos);
}

// What Imprimir prints: the summary, then the findings.
TEST(TFrmDiagnostico, ImprimirLevaAsOcorrencias) {
    Janela j;
    ASSERT_TRUE(j.Diagnostica());
    // The print lines end with the UF finding, the last occurrence of the last check that has any.
    const std::vector<std::string> linhas = j.modelo.LinhasImpressao();
    EXPECT_EQ(linhas.at(0), "Diagnóstico do conjunto " + j.c.gerado.controle.filename().string());
    EXPECT_EQ(linhas.back(),
              "  Item 9, nota 000000005, UF (15-16): encontrado RJ, esperado SP (UF do Mestre)");
}

// A set opened by a data file is named by it, and the summary says what the missing control
// record leaves out.
TEST(TFrmDiagnostico, ConjuntoAbertoPorArquivoDeDados) {
    Janela j;
    // The set is opened by its Item data file, then Reinicia makes the window read the reopened
    // set.
    j.c.Abre(j.c.gerado.item);
    const std::string nome = j.c.gerado.item.filename().string();
    j.modelo.Reinicia();
    j.janela.show();
    EXPECT_EQ(j.janela.findChild<QLabel*>("EdConjunto")->text().toStdString(), "Conjunto: " + nome);
    ASSERT_TRUE(j.Diagnostica());
    EXPECT_EQ(j.janela.findChild<QLabel*>("EdSituacao")->text(), "Total de ocorrências: 3");
    auto* resumo = j.janela.findChild<QTableWidget*>("Resumo");
    EXPECT_EQ(resumo->item(5, 0)->text(), "SEQUENCIA_NOTAS");
    // Column 3 of the summary holds the check's observation.
    EXPECT_EQ(resumo->item(5, 3)->text(),
              "Sem arquivo de controle: a numeração parte do primeiro registro Mestre, e a última "
              "nota não é conferida com a do controle.");
    j.dialogos.respostasSalvar.push_back((j.c.pasta / "saida.csv").string());
    j.Botao("BExportar")->click();
    ASSERT_EQ(j.dialogos.escolhas.size(), 1u);
    // Export proposes a name taken from the data file.
    EXPECT_EQ(j.dialogos.escolhas[0].nomeProposto, "Diagnóstico " + nome + ".csv");
}

TEST(TFrmDiagnostico, CancelarNaoMostraResultado) {
    // 30000 documents, so the run is still going when Cancelar is clicked.
    Janela j(std::vector<gerador::DocumentoGerado>(30000));
    j.janela.show();
    j.Botao("BDiagnosticar")->click();
    EXPECT_TRUE(j.Botao("BCancelar")->isVisible());
    // Sair is disabled while the run is going.
    EXPECT_FALSE(j.Botao("BSair")->isEnabled());
    j.Botao("BCancelar")->click();
    ASSERT_TRUE(j.Aguarda());
    EXPECT_EQ(j.janela.findChild<QLabel*>("EdSituacao")->text(), "Diagnóstico cancelado.");
    EXPECT_FALSE(j.Botao("BExportar")->isEnabled());
    EXPECT_FALSE(j.Botao("BCancelar")->isVisible());
    EXPECT_EQ(j.Tabela()->model()->rowCount(), 0);
    // Cancelling shows no message box.
    EXPECT_TRUE(j.dialogos.caixas.empty());
}

}  // namespace
