#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <fstream>

#include "GeradorVolume.h"
#include "app/ModeloPrincipal.h"
#include "extraction/TFrmExtrair.h"
#include "support/AplicacaoQt.h"
#include "support/DialogosFalsos.h"
#include "support/PastaTemporaria.h"

using namespace triador;
namespace fs = std::filesystem;

namespace {

// An open set (issuer SP) and the window over its model, whose batch posts to the
// application's event loop.
struct Janela {
    QApplication& app = teste::GaranteAplicacao();
    teste::PastaTemporaria pasta;
    teste::DialogosFalsos dialogos;
    ModeloPrincipal principal{dialogos, SeparadoresBrasileiros()};
    std::string destino;
    ModeloExtrair modelo{principal.volume, dialogos, destino, pasta / "triador.ini",
                         PostaNaJanela()};
    TFrmExtrair janela{modelo};

    explicit Janela(int documentos = 3) {
        gerador::OpcoesVolume o;
        o.pasta = pasta / "origem";
        fs::create_directories(o.pasta);
        gerador::DocumentoGerado sp, rj;
        rj.uf = "RJ";
        std::vector<gerador::DocumentoGerado> docs;
        for (int k = 0; k < documentos; ++k) docs.push_back(k % 3 == 1 ? rj : sp);
        const auto v = gerador::GeraVolume(o, docs);
        EXPECT_TRUE(principal.Abre(v.controle.string()));
    }
    // Lets the window's thread run until the batch ends.
    bool Aguarda() {
        return teste::AguardaExecucao([this] { return modelo.emExecucao; });
    }
    // A key as the keyboard sends it, to the widget that has the focus.
    void Tecla(int tecla) {
        QWidget* alvo = janela.focusWidget() ? janela.focusWidget() : &janela;
        QKeyEvent e(QEvent::KeyPress, tecla, Qt::NoModifier);
        QApplication::sendEvent(alvo, &e);
        QApplication::processEvents();
    }
    template <class T>
    T* Filho(const char* nome) {
        return janela.findChild<T*>(QString::fromLatin1(nome));
    }
    // Starts the extraction of RJ into saida/ from the window's settings; returns that folder.
    fs::path ComecaExtracao() {
        const fs::path saida = pasta / "saida";
        std::ofstream(pasta / "triador.ini", std::ios::binary)
            << "[UF]\r\nRJ=1\r\n[Diretorio]\r\ndestino=" << saida.string() << "\r\n";
        janela.show();
        QApplication::processEvents();
        Filho<QPushButton>("BtExtrair")->click();
        return saida;
    }
};

// The box after RJ's extraction was stopped.
const std::string kCancelada =
    "Extração de arquivos interrompida!\r\rNenhum volume foi gravado.\r"
    "Volumes não gravados para: RJ\r";

}  // namespace

TEST(TFrmExtrair, CaixasEmTresColunas_LegendasDicasBotoes) {
    Janela j;
    j.janela.show();
    QApplication::processEvents();
    EXPECT_EQ(j.janela.windowTitle(),
              QStringLiteral("Extrair Operações do signatário do Convênio ICMS 52/05"));
    std::map<int, int> porColuna;
    for (const LinhaUF& uf : TabelaUF()) {
        auto* caixa = j.Filho<QCheckBox>(std::string(uf.caixa).c_str());
        ASSERT_NE(caixa, nullptr) << uf.caixa;
        EXPECT_EQ(caixa->text().toStdString(), uf.legenda);
        EXPECT_EQ(caixa->toolTip().toStdString(),
                  uf.naoSignataria ? std::string(kDicaNaoSignataria) : "");
        EXPECT_FALSE(caixa->isEnabled());  // no settings file: every UF disabled
        ++porColuna[caixa->x()];
    }
    std::vector<int> colunas;
    for (auto [x, n] : porColuna) colunas.push_back(n);
    EXPECT_EQ(colunas, (std::vector<int>{12, 12, 3}));
    EXPECT_EQ(j.Filho<QCheckBox>("CBPI")->text(), QStringLiteral("PI   - Piauí"));
    EXPECT_TRUE(j.Filho<QPushButton>("BtExtrair")->isDefault());
    EXPECT_EQ(j.Filho<QPushButton>("BtSair")->text(), QStringLiteral("Sai&r"));
    EXPECT_TRUE(j.Filho<QLineEdit>("EdNomeDiretorio")->isReadOnly());
    EXPECT_EQ(j.Filho<QLineEdit>("EdNomeDiretorio")->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(j.Filho<QWidget>("BarradeProgresso")->isVisible());
    EXPECT_EQ(j.Filho<QLabel>("Label1")->text(), QStringLiteral("Extraindo operações de "));
}

TEST(TFrmExtrair, AtivacaoLeOIni_CliqueMarcaNoModelo_ExtrairEsconderPainel) {
    Janela j;
    const fs::path saida = j.pasta / "saida";
    std::ofstream(j.pasta / "triador.ini", std::ios::binary)
        << "[SIGNATARIA]\r\nRJ=1\r\nBA=1\r\n[Diretorio]\r\ndestino=" << saida.string() << "\r\n";
    j.janela.show();
    QApplication::processEvents();
    EXPECT_EQ(j.Filho<QLineEdit>("EdNomeDiretorio")->text().toStdString(), saida.string());
    auto* rj = j.Filho<QCheckBox>("CBRJ");
    ASSERT_TRUE(rj->isEnabled());
    rj->click();
    EXPECT_TRUE(j.modelo.Estado("RJ").marcado);
    EXPECT_FALSE(j.modelo.Estado("BA").marcado);

    j.Filho<QPushButton>("BtExtrair")->click();
    EXPECT_TRUE(j.Filho<QWidget>("BarradeProgresso")->isVisible());
    EXPECT_FALSE(j.Filho<QPushButton>("BtSair")->isEnabled());
    EXPECT_TRUE(j.Filho<QPushButton>("BtCancelar")->isEnabled());
    ASSERT_TRUE(j.Aguarda());
    EXPECT_TRUE(fs::exists(saida / "RJ0011207NC.001"));
    EXPECT_EQ(j.Filho<QLabel>("Label1")->text(),
              QStringLiteral("Extraindo operações do RJ - Rio de Janeiro"));
    ASSERT_EQ(j.dialogos.caixas.size(), 1u);
    EXPECT_EQ(j.dialogos.caixas[0].caixa, TipoCaixa::Informacao);
    EXPECT_FALSE(j.Filho<QWidget>("BarradeProgresso")->isVisible());
    EXPECT_EQ(j.Filho<QProgressBar>("Gauge2")->value(), 0);
    EXPECT_TRUE(j.Filho<QPushButton>("BtSair")->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Leaving without BtSair saves nothing; the next activation reloads.
    j.janela.close();
    j.janela.show();
    QApplication::processEvents();
    EXPECT_FALSE(j.Filho<QCheckBox>("CBRJ")->isChecked());
}

// "Cancelar" on the panel: the batch stops, no file of the UF under way, a box saying what was
// not written, the panel gone and the cursor back to normal.
TEST(TFrmExtrair, CancelarNoPainel) {
    Janela j(30000);
    const fs::path saida = j.ComecaExtracao();
    j.Filho<QPushButton>("BtCancelar")->click();  // long before 30000 records are written
    ASSERT_TRUE(j.Aguarda());
    EXPECT_EQ(j.dialogos.Textos(), std::vector<std::string>{kCancelada});
    EXPECT_TRUE(j.modelo.ultimo.valor.cancelado);
    EXPECT_TRUE(!fs::exists(saida) || fs::is_empty(saida));
    EXPECT_FALSE(j.Filho<QWidget>("BarradeProgresso")->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// After the directory chooser, chosen or cancelled, Enter extracts: even when "Sair" had the
// focus, as it does after a batch.
TEST(TFrmExtrair, EnterDepoisDoEscolherDiretorioExtrai) {
    for (bool escolhe : {true, false}) {
        SCOPED_TRACE(escolhe);
        Janela j;
        j.janela.show();
        j.janela.activateWindow();
        QApplication::processEvents();
        j.modelo.foco = "BtSair";
        j.janela.Atualiza();
        if (escolhe) j.dialogos.respostasPasta = {(j.pasta / "saida").string()};
        j.Filho<QPushButton>("DirectoryListBox1")->click();
        EXPECT_EQ(j.janela.focusWidget(), j.Filho<QPushButton>("BtExtrair"));
        j.Tecla(Qt::Key_Return);
        EXPECT_TRUE(j.janela.isVisible());
        EXPECT_EQ(j.dialogos.Textos(), std::vector<std::string>{std::string(kNenhumaUF)});
    }
}

// Esc during a batch is "Cancelar" and the window stays; afterwards Esc closes it.
TEST(TFrmExtrair, EscCancelaOLoteEDepoisFecha) {
    Janela j(30000);
    const fs::path saida = j.ComecaExtracao();
    j.Tecla(Qt::Key_Escape);
    EXPECT_TRUE(j.janela.isVisible());
    ASSERT_TRUE(j.Aguarda());
    EXPECT_TRUE(j.modelo.ultimo.valor.cancelado);
    EXPECT_EQ(j.dialogos.Textos(), std::vector<std::string>{kCancelada});
    EXPECT_TRUE(j.janela.isVisible());
    j.Tecla(Qt::Key_Escape);
    EXPECT_FALSE(j.janela.isVisible());
}
