// The summary window: its tables after a run, the control record's column and the figures that
// differ from it marked.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

#include "ConjuntoResumo.h"
#include "common/ProgressoQt.h"
#include "formats/RegistroControle.h"
#include "opening/AbreDados.h"
#include "summary/TFrmResumo.h"
#include "support/AplicacaoQt.h"
#include "support/ConjuntoAbertura.h"
#include "support/DialogosFalsos.h"

using namespace triador;
using namespace triador::teste;

namespace {

// Opens the set by the given file and keeps one summary window over it. Members are built in the
// order declared, so the QApplication exists before any widget and volume and dialogos exist
// before modelo. Reinicia is called only after volume has been assigned from the Open.
struct Janela {
    explicit Janela(const std::filesystem::path& arquivo) {
        const ResultadoAbertura r = AbreConjunto(arquivo.string(), SeparadoresBrasileiros(), {});
        if (!r.Feito()) throw std::runtime_error(r.Texto());
        volume = r.valor.volume;
        modelo.Reinicia();
        janela.show();
    }
    QTableWidget* Tabela(const char* nome) { return janela.findChild<QTableWidget*>(nome); }
    QPushButton* Botao(const char* nome) { return janela.findChild<QPushButton*>(nome); }
    // Lets the worker thread run until the summary ends.
    bool Resume() {
        Botao("BResumir")->click();
        QElapsedTimer relogio;
        relogio.start();
        while (modelo.executando && relogio.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return !modelo.executando;
    }
    // Finds the row in Figuras whose label matches exactly. It returns -1 when the label is
    // missing or appears more than once, which is why callers ASSERT_GE before indexing.
    int Linha(const std::string& rotulo) {
        const QList<QTableWidgetItem*> achados =
            Tabela("Figuras")->findItems(QString::fromStdString(rotulo), Qt::MatchExactly);
        return achados.size() == 1 ? achados.front()->row() : -1;
    }

    // Declared first so that GaranteAplicacao has run before the window's widgets are constructed.
    QApplication& app = GaranteAplicacao();
    DialogosFalsos dialogos;
    VolumeAberto volume;
    ModeloResumo modelo{volume, dialogos, SeparadoresBrasileiros(), PostaNaJanela()};
    TFrmResumo janela{modelo};
};

}  // namespace

// The control record's Mestre ICMS is rewritten to 00000000099999, which the window shows as
// 999,99 against the calculated 0,54. Only that one figure should diverge.
TEST(TFrmResumo, ControleComFiguraDivergenteMarcada) {
    ConjuntoAbertura c("v_02", "", DocumentosResumo("v_02"));
    c.Altera(Controle::MestreICMS, "00000000099999");
    Janela j(c.volume.controle);
    // The Arquivos table stays empty until a summary has run.
    EXPECT_EQ(j.Tabela("Arquivos")->rowCount(), 0);
    ASSERT_TRUE(j.Resume());

    // Once the run has ended, the cancel button and the gauges are hidden and BResumir is enabled
    // again.
    EXPECT_FALSE(j.Botao("BCancelar")->isVisible());
    EXPECT_FALSE(j.janela.findChild<QProgressBar*>("GaugeItem")->isVisible());
    EXPECT_TRUE(j.Botao("BResumir")->isEnabled());
    EXPECT_EQ(j.janela.findChild<QLabel*>("EdSituacao")->text(),
              "Resumo concluído: 1 figura diverge do arquivo de controle.");
    QTableWidget* arquivos = j.Tabela("Arquivos");
    ASSERT_EQ(arquivos->rowCount(), 3);
    // Rows follow the order Mestre, Item, Destinatário, so row 2 is Destinatário and row 1 holds
    // the Item file's name.
    EXPECT_EQ(arquivos->item(2, 0)->text(), "Destinatário");
    EXPECT_EQ(arquivos->item(1, 1)->text(), QString::fromStdString(c.volume.item.filename()));

    QTableWidget* figuras = j.Tabela("Figuras");
    // Column 2 holds what the control record declares, and it is shown because the set was opened
    // by its control file.
    EXPECT_FALSE(figuras->isColumnHidden(2));
    const int icms = j.Linha("Mestre - ICMS");
    const int valor = j.Linha("Mestre - Valor Total");
    ASSERT_GE(icms, 0);
    ASSERT_GE(valor, 0);
    EXPECT_EQ(figuras->item(icms, 1)->text(), "0,54");
    EXPECT_EQ(figuras->item(icms, 2)->text(), "999,99");
    // The control value of a diverging figure is red and its calculated value bold. Valor Total
    // agrees with the control record, so it gets neither mark.
    EXPECT_EQ(figuras->item(icms, 2)->foreground().color(), QColor(Qt::red));
    EXPECT_TRUE(figuras->item(icms, 1)->font().bold());
    EXPECT_NE(figuras->item(valor, 2)->foreground().color(), QColor(Qt::red));
    EXPECT_FALSE(figuras->item(valor, 1)->font().bold());
}

// Opened by the Mestre file there is no control record, so column 2 is hidden and the status text
// reports no divergence.
TEST(TFrmResumo, SemControleSemColunaDoControle) {
    const ConjuntoAbertura c("2017", "", DocumentosResumo("2017"));
    Janela j(c.volume.mestre);
    ASSERT_TRUE(j.Resume());
    EXPECT_TRUE(j.Tabela("Figuras")->isColumnHidden(2));
    EXPECT_EQ(j.Tabela("Figuras")->item(j.Linha("Documentos cancelados"), 1)->text(), "1");
    EXPECT_EQ(j.janela.findChild<QLabel*>("EdSituacao")->text(), "Resumo concluído.");
}
