/*
 * Drives the Qt window TFrmValida over a ModeloValida built by Janela, clicking its buttons and
 * waiting on the event loop. It then checks the grid, the message list, the progress panel, the
 * dialogs, the cursor and the main window's Extract state. Janela hands the model's result to the
 * VolumeTeste's main window and gives it PostaNaJanela, so each test waits with Aguarda after
 * BValidar before it reads any outcome.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <filesystem>
#include <map>
#include <set>

#include "VolumeTeste.h"
#include "page/ImpressaoPagina.h"
#include "support/AplicacaoQt.h"
#include "support/LigacaoCompleta.h"
#include "validation/TFrmValida.h"

using namespace triador;
using namespace triador::teste;

namespace {

// Lets the window's thread run until the validation ends.
bool Aguarda(const TFrmValida& janela) {
    return AguardaExecucao([&janela] { return janela.EmExecucao(); });
}

// The dialogs, noting whether the busy cursor was still on when each box came.
struct DialogosCursor : DialogosFalsos {
    // There is one entry per box, in the order the boxes came; an entry is true when an override
    // cursor was set as that box opened.
    std::vector<bool> ocupado;
    void Erro(const std::string& t) override {
        ocupado.push_back(QApplication::overrideCursor() != nullptr);
        DialogosFalsos::Erro(t);
    }
    void Informacao(const std::string& t) override {
        ocupado.push_back(QApplication::overrideCursor() != nullptr);
        DialogosFalsos::Informacao(t);
    }
};

// The window over its own model, whose run posts to the application's event loop.
struct Janela {
    // The model works on the main window's volume and its Mestre file name, reports through these
    // dialogs, and hands each ResultadoValidacao to the main window through the callback.
    explicit Janela(VolumeTeste& t)
        : modelo(
              t.principal.volume, t.principal.campos.EdFileMestre, SeparadoresBrasileiros(),
              dialogos, [&t](const ResultadoValidacao& r) { t.principal.RecebeValidacao(r); },
              PostaNaJanela()),
          janela(modelo) {
        janela.show();
    }
    QPushButton* Botao(const char* nome) { return janela.findChild<QPushButton*>(nome); }
    QLineEdit* Campo(const char* nome) { return janela.findChild<QLineEdit*>(nome); }
    // Fields are built in declaration order: the application first, then dialogos, which modelo
    // takes, then janela over modelo. Reordering these fields would pass objects that are not yet
    // built.
    QApplication& app = teste::GaranteAplicacao();
    DialogosCursor dialogos;
    ModeloValida modelo;
    TFrmValida janela;
};

}  // namespace

// Every button answers its own Alt letter: "&Salvar Mensagens" keeps Alt+S, leaving takes Alt+R.
TEST(TFrmValida, CadaBotaoTemSuaLetra) {
    VolumeTeste t;
    Janela j(t);
    std::map<QString, QString> letras;
    for (const char* nome : {"BValidar", "BImprimir", "BCopiar", "BSalvar", "BSair"}) {
        // mnemonic gives the Alt shortcut marked by the '&' in the button text; an empty result
        // means the button has none.
        const QString letra = QKeySequence::mnemonic(j.Botao(nome)->text()).toString();
        EXPECT_FALSE(letra.isEmpty()) << nome;
        // emplace fails on a repeated letter, and the message names both buttons that share it.
        EXPECT_TRUE(letras.emplace(letra, nome).second)
            << nome << " shares " << letra.toStdString() << " with " << letras[letra].toStdString();
    }
    EXPECT_EQ(letras[QStringLiteral("Alt+S")], "BSalvar");
    EXPECT_EQ(letras[QStringLiteral("Alt+R")], "BSair");
}

TEST(TFrmValida, ConjuntoInconsistente_GradeOcorrenciasEBotoes) {
    VolumeTeste t;
    t.Abre();
    std::filesystem::remove(t.volume.cadastro);
    Janela j(t);
    // Before any run the three report buttons are disabled.
    for (const char* b : {"BImprimir", "BCopiar", "BSalvar"}) EXPECT_FALSE(j.Botao(b)->isEnabled());

    j.Botao("BValidar")->click();
    EXPECT_TRUE(j.janela.findChild<QFrame*>("BarradeProgresso")->isVisible());
    // The single box checked below shows that this second click did not start another run.
    j.Botao("BValidar")->click();  // during the run: nothing
    ASSERT_TRUE(Aguarda(j.janela));

    ASSERT_EQ(j.dialogos.caixas.size(), 1u);
    EXPECT_EQ(j.dialogos.caixas[0].caixa, TipoCaixa::Erro);
    EXPECT_FALSE(j.janela.findChild<QFrame*>("BarradeProgresso")->isVisible());
    for (const char* b : {"BImprimir", "BCopiar", "BSalvar"}) EXPECT_TRUE(j.Botao(b)->isEnabled());
    // The missing Cadastro file shows as a padded "Nihil" marked red, while the Item count stays
    // unmarked.
    EXPECT_EQ(j.Campo("EdCadastroQtde")->text(), QString("      Nihil"));
    EXPECT_TRUE(j.Campo("EdCadastroQtde")->property("vermelho").toBool());
    EXPECT_FALSE(j.Campo("EdItemQtde")->property("vermelho").toBool());
    EXPECT_EQ(j.Campo("EdItemV")->text(), QString("             300,00 "));
    EXPECT_EQ(j.janela.findChild<QPlainTextEdit*>("Mensagem")->toPlainText(),
              QString::fromUtf8("Erro: Cadastro - Arquivo não localizado.\n"
                                "Erro: Mestre/Cadastro - Quantidade de registros do Cadastro "
                                "diferente que a quantidade de registros Mestre."));

    j.Botao("BCopiar")->click();
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8(j.modelo.TextoCopia().c_str()));
    // The clipboard holds TextoCopia, whose lines end in CR LF, unlike the list widget's plain
    // newlines.
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QString("\r\n")));

    // Opening the window again shows it reset.
    j.janela.hide();
    // Showing the window again clears the grid, the red marks and the list, and disables the
    // report buttons.
    j.janela.show();
    EXPECT_TRUE(j.Campo("EdCadastroQtde")->text().isEmpty());
    EXPECT_FALSE(j.Campo("EdCadastroQtde")->property("vermelho").toBool());
    EXPECT_TRUE(j.janela.findChild<QPlainTextEdit*>("Mensagem")->toPlainText().isEmpty());
    EXPECT_FALSE(j.Botao("BSalvar")->isEnabled());
}

TEST(TFrmValida, BarrasAndamDuranteAExecucao_JanelaNaoFechaNoMeio) {
    std::vector<gerador::DocumentoGerado> documentos;
    // 3000 varied documents make the run long enough for progress values partway through to be
    // seen.
    for (int k = 0; k < 3000; ++k) documentos.push_back(gerador::DocumentoVariado(k, 3));
    VolumeTeste t(documentos);
    t.Abre();
    Janela j(t);
    std::set<int> vistos;
    QProgressBar* item = j.janela.Barra(BarraValidacao::ChaveItem);
    // Collects every value the ChaveItem bar takes, so the test can check that it ends at 1000 and
    // passes some value in between.
    QObject::connect(item, &QProgressBar::valueChanged, [&vistos](int v) { vistos.insert(v); });

    j.Botao("BValidar")->click();
    // A close during the run is ignored, and the window stays visible; the close at the end, once
    // the run is over, succeeds.
    j.janela.close();
    EXPECT_TRUE(j.janela.isVisible());
    ASSERT_TRUE(Aguarda(j.janela));

    EXPECT_EQ(*vistos.rbegin(), 1000);
    EXPECT_TRUE(std::any_of(vistos.begin(), vistos.end(), [](int v) { return v > 0 && v < 1000; }))
        << vistos.size();
    ASSERT_EQ(j.dialogos.caixas.size(), 1u);
    EXPECT_EQ(j.dialogos.caixas[0].caixa, TipoCaixa::Informacao);
    EXPECT_EQ(j.dialogos.ocupado, std::vector<bool>{true});  // busy until the verdict is read
    // Once the box is dealt with, no override cursor remains.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(t.principal.estados.extrair);
    // A consistent verdict turns Extract on in the main window but leaves Salvar disabled, since
    // there are no findings to save.
    EXPECT_FALSE(j.Botao("BSalvar")->isEnabled());
    j.janela.close();
    EXPECT_FALSE(j.janela.isVisible());
}

TEST(TFrmValida, FalhaNoMeio_MostraOErroEMantemAsOcorrencias) {
    VolumeTeste t;
    t.Abre();
    // Puts 'X' in the first byte of the Valor field of the second 256-byte Item record, so the run
    // fails on that record with a conversion error.
    gerador::AlteraByte(t.volume.item, 256 + Item::Valor.coluna - 1, 'X');
    Janela j(t);
    j.Botao("BValidar")->click();
    ASSERT_TRUE(Aguarda(j.janela));
    ASSERT_EQ(j.dialogos.caixas.size(), 1u);
    EXPECT_EQ(j.dialogos.caixas[0].caixa, TipoCaixa::Erro);
    EXPECT_EQ(j.dialogos.caixas[0].texto,
              "'X0000020000' is not a valid floating point value (arquivo SP0011207NI.001, "
              "registro 2, colunas 132-142)");
    // The finding made before the failure stays in the list.
    ASSERT_EQ(j.modelo.Mensagem.size(), 1u);
    EXPECT_EQ(j.modelo.Mensagem[0].rfind("Erro: Item - Chave de Codificação Digital", 0), 0u);
    EXPECT_FALSE(j.janela.findChild<QFrame*>("BarradeProgresso")->isVisible());
    EXPECT_FALSE(t.principal.estados.extrair);
}

// "Cancelar" stops the run: no verdict but an information box saying so, Extract off, the panel
// gone, the cursor back to normal.
TEST(TFrmValida, CancelarInterrompeSemVeredicto) {
    std::vector<gerador::DocumentoGerado> documentos;
    for (int k = 0; k < 3000; ++k) documentos.push_back(gerador::DocumentoVariado(k, 3));
    VolumeTeste t(documentos);
    t.Abre();
    t.principal.estados.extrair = true;
    Janela j(t);
    QPushButton* cancelar = j.Botao("BCancelar");
    j.Botao("BValidar")->click();
    EXPECT_TRUE(cancelar->isVisible());
    EXPECT_FALSE(t.principal.estados.extrair);
    // Cancelar is visible during the run; clicked at once, it ends the run with the cancellation
    // box only.
    cancelar->click();  // long before the run over 9000 records can end
    ASSERT_TRUE(Aguarda(j.janela));
    ASSERT_EQ(j.dialogos.caixas.size(), 1u);
    EXPECT_EQ(j.dialogos.caixas[0].texto, kValidacaoCancelada);
    EXPECT_FALSE(j.janela.findChild<QFrame*>("BarradeProgresso")->isVisible());
    EXPECT_FALSE(t.principal.estados.extrair);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(j.Botao("BSalvar")->isEnabled());
}

TEST(ImprimeLinhas, PaginasSeguemQuandoAsLinhasNaoCabem) {
    teste::GaranteAplicacao();
    PastaTemporaria pasta;
    QFont fonte;
    fonte.setPointSize(9);
    for (auto [linhas, umaPagina] : {std::pair{3, true}, std::pair{400, false}}) {
        QPrinter impressora;
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(QString::fromStdString((pasta / "r.pdf").string()));
        std::vector<std::string> texto(static_cast<std::size_t>(linhas), "          Erro: x");
        // ImprimeLinhas returns the number of pages: 3 lines must fit on one page and 400 must
        // not, and each case must write a PDF that is not empty.
        const int paginas = ImprimeLinhas(impressora, fonte, texto, {});
        EXPECT_EQ(paginas == 1, umaPagina) << paginas;
        EXPECT_GT(std::filesystem::file_size(pasta / "r.pdf"), 0u);
    }
}

// Every display field of the grid has its widget, and every widget its field.
TEST(TFrmValida, CamposLigadosAosWidgets) {
    VolumeTeste t;
    Janela j(t);
    // Checks the window against the binding table the window itself exposes.
    ConfereLigacao(j.janela, j.janela.Ligacao());
}
