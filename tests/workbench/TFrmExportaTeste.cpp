/*
 * Widget tests for the export window. The window is driven by a real model, which posts its
 * results through PostaNaJanela, while a loop processes Qt events until the run ends. The checks
 * follow the widgets through choosing a database, ticking the append box, running and finishing.
 * Widgets are found by their object names.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <filesystem>

#include "ApoioExporta.h"
#include "common/ProgressoQt.h"
#include "support/AplicacaoQt.h"
#include "support/DialogosFalsos.h"
#include "support/PastaTemporaria.h"
#include "workbench/TFrmExporta.h"

namespace triador {
namespace {

namespace fs = std::filesystem;

struct Janela {
    Janela()
        : conjunto(pasta / "conjunto", "v_02"),
          volume(conjunto.Abre()),
          modelo(volume, dialogos, SeparadoresBrasileiros(), PostaNaJanela()),
          janela(modelo) {
        modelo.Reinicia();
    }
    template <class W>
    W* Filho(const char* nome) {
        // A missing widget is reported under its name by the non-fatal check, and null is returned
        // to the caller.
        W* w = janela.findChild<W*>(nome);
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    bool Aguarda() {
        QElapsedTimer relogio;
        relogio.start();
        // Processes events in slices of up to 20 ms, for at most 60 seconds. The run's posted
        // results reach the window only through these events.
        while (modelo.executando && relogio.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return !modelo.executando;
    }

    // app is declared first, so the QApplication exists before the window member is constructed.
    QApplication& app = teste::GaranteAplicacao();
    teste::PastaTemporaria pasta;
    teste::ConjuntoExporta conjunto;
    VolumeAberto volume;
    teste::DialogosFalsos dialogos;
    ModeloExporta modelo;
    TFrmExporta janela;
};

// The widgets follow the model: the files chosen, what may be pressed, the bars while it runs
// and the situation at the end.
TEST(TFrmExporta, BotoesCamposESituacao) {
    Janela j;
    EXPECT_EQ(j.Filho<QLabel>("EdConjunto")->text(), QStringLiteral("Conjunto: SP0011207NC.001"));
    // With no database chosen, Exportar, the append box and BSemCsv are all disabled.
    EXPECT_FALSE(j.Filho<QPushButton>("BExportar")->isEnabled());
    EXPECT_FALSE(j.Filho<QCheckBox>("CkAcrescentar")->isEnabled());
    EXPECT_FALSE(j.Filho<QPushButton>("BSemCsv")->isEnabled());

    const fs::path banco = j.pasta / "saida.db";
    j.dialogos.respostasSalvar = {banco.string()};
    j.Filho<QPushButton>("BBanco")->click();
    EXPECT_EQ(j.Filho<QLineEdit>("EdBanco")->text().toStdString(), banco.string());
    EXPECT_TRUE(j.Filho<QPushButton>("BExportar")->isEnabled());
    QCheckBox* acrescentar = j.Filho<QCheckBox>("CkAcrescentar");
    ASSERT_TRUE(acrescentar->isEnabled());
    // Clicking the box must set the model's acrescentar flag.
    acrescentar->click();
    EXPECT_TRUE(j.modelo.acrescentar);

    j.Filho<QPushButton>("BExportar")->click();
    EXPECT_TRUE(j.modelo.executando);
    // While the run is going, choosing files and starting another export are both disabled.
    EXPECT_FALSE(j.Filho<QPushButton>("BBanco")->isEnabled());
    EXPECT_FALSE(j.Filho<QPushButton>("BExportar")->isEnabled());
    ASSERT_TRUE(j.Aguarda());
    // A finished run leaves the records bar at the full scale, ProgressoEscalado::kEscala.
    EXPECT_EQ(j.Filho<QProgressBar>("GaugeRegistros")->value(), ProgressoEscalado::kEscala);
    EXPECT_EQ(j.Filho<QLabel>("EdSituacao")->text().toStdString(),
              "Exportados 1 conjunto, 41 registros (mestre 8, item 25, destinatário 8), 0 "
              "problemas.");
    EXPECT_TRUE(j.Filho<QPushButton>("BExportar")->isEnabled());
    EXPECT_EQ(teste::Valor(banco, "SELECT count(*) FROM destinatario"), "8");
}

}  // namespace
}  // namespace triador
