/*
 * Tests for the export model. They choose the destination through scripted dialogs, run the export
 * on the test loop and then check the situation text, the message box and the files written.
 * Janela builds everything one test needs in a single temporary folder. Exporta starts a run and
 * spins the loop until the model's executando flag drops. Espera stops the worker thread at a
 * chosen point, so that a cancel can land while the run is under way.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "ApoioExporta.h"
#include "support/Arquivos.h"
#include "support/DialogosFalsos.h"
#include "support/LacoTeste.h"
#include "support/PastaTemporaria.h"
#include "workbench/ModeloExporta.h"

namespace triador {
namespace {

namespace fs = std::filesystem;
using teste::ConjuntoExporta;

// The window's model over an open set, with scripted dialogs and a test loop for its thread.
struct Janela {
    // The members are built in declaration order: pasta, conjunto, volume, dialogos, laco, modelo.
    // The initializers depend on that order, because conjunto needs pasta, volume needs conjunto,
    // and modelo needs volume, dialogos and laco.
    explicit Janela(const std::string& versao = "v_02")
        : conjunto(pasta / "conjunto", versao),
          volume(conjunto.Abre()),
          modelo(volume, dialogos, SeparadoresBrasileiros(), laco.Posta()) {
        // Runs once every member exists, so the first check in a test already sees the model's
        // starting fields, such as EdConjunto.
        modelo.Reinicia();
    }
    void Exporta(Progresso* progresso = nullptr) {
        // An ASSERT inside a void helper returns only from the helper. A refused click therefore
        // skips the wait, and the test goes on with the failure already recorded.
        ASSERT_TRUE(modelo.BExportarClick(progresso));
        // Spins the loop until the run drops executando, so the fields and boxes the run posts
        // back are in place before the test reads them.
        laco.ExecutaAte([this] { return !modelo.executando; });
    }

    teste::PastaTemporaria pasta;
    ConjuntoExporta conjunto;
    VolumeAberto volume;
    teste::DialogosFalsos dialogos;
    teste::LacoTeste laco;
    ModeloExporta modelo;
};

// The files are chosen through the dialogs; the run writes them and says what it wrote.
TEST(ModeloExporta, EscolheExportaEDizOQueGravou) {
    Janela j;
    EXPECT_EQ(j.modelo.EdConjunto, "Conjunto: SP0011207NC.001");
    // With no database and no CSV folder chosen, there is nothing to export, so the click is
    // refused and returns false.
    EXPECT_FALSE(j.modelo.Exportavel());
    EXPECT_FALSE(j.modelo.BExportarClick());

    const fs::path banco = j.pasta / "saida.db", csv = j.pasta / "csv";
    // Each list holds one scripted answer for the next save or folder dialog. The fake records
    // every dialog it shows in escolhas.
    j.dialogos.respostasSalvar = {banco.string()};
    j.dialogos.respostasPasta = {csv.string()};
    j.modelo.BBancoClick();
    j.modelo.BPastaCsvClick();
    ASSERT_EQ(j.dialogos.escolhas.size(), 2u);
    EXPECT_EQ(j.dialogos.escolhas[0].titulo, "Exportar para banco SQLite");
    // The proposed file name is "Exportação " followed by the set's name and ".db", and the dialog
    // opens in the volume's folder.
    EXPECT_EQ(j.dialogos.escolhas[0].nomeProposto, "Exportação SP0011207NC.001.db");
    EXPECT_EQ(j.dialogos.escolhas[0].pasta, j.volume.PastaVolume);
    EXPECT_EQ(j.modelo.EdBanco, banco.string());
    EXPECT_EQ(j.modelo.EdPastaCsv, csv.string());
    EXPECT_TRUE(j.modelo.Exportavel());

    j.Exporta();
    const std::string resumo =
        "1 conjunto, 41 registros (mestre 8, item 25, destinatário 8), 0 problemas";
    EXPECT_EQ(j.modelo.EdSituacao, "Exportados " + resumo + ".");
    ASSERT_EQ(j.dialogos.caixas.size(), 1u);
    EXPECT_EQ(j.dialogos.caixas[0].caixa, TipoCaixa::Informacao);
    // The box's lines are separated by "\r", and each destination follows its label.
    EXPECT_EQ(j.dialogos.caixas[0].texto, "Exportação concluída: " + resumo + ".\rBanco SQLite: " +
                                              banco.string() + "\rArquivos CSV: " + csv.string());
    // Both outputs were placed in the temporary folder, and that is the folder the box points at.
    EXPECT_EQ(j.dialogos.caixas[0].pasta, j.pasta.Caminho().string());
    EXPECT_EQ(teste::Valor(banco, "SELECT count(*) FROM item"), "25");
    EXPECT_TRUE(fs::exists(csv / "item.csv"));

    // Without the CSV folder, only the database; the file chosen in the dialog is replaced.
    j.modelo.BSemCsvClick();
    fs::remove_all(csv);
    j.Exporta();
    // The count is still 8, not 16, so the second run replaced the database file rather than
    // adding to it.
    EXPECT_EQ(teste::Valor(banco, "SELECT count(*) FROM mestre"), "8");
    EXPECT_FALSE(fs::exists(csv));
}

// Adding the set to a database that has it is refused in an error box; adding it to another
// one keeps what that one had.
TEST(ModeloExporta, AcrescentaOuRecusa) {
    Janela j;
    const ConjuntoExporta outro(j.pasta / "outro", "2017");
    const fs::path banco = j.pasta / "banco.db";
    j.modelo.EdBanco = banco.string();
    j.Exporta();
    // Drops the first run's information box, so that Textos() below holds only the refusal.
    j.dialogos.caixas.clear();

    j.modelo.acrescentar = true;
    j.Exporta();
    EXPECT_EQ(j.modelo.EdSituacao, "Exportação recusada: nada foi gravado.");
    EXPECT_EQ(j.dialogos.Textos(),
              (std::vector<std::string>{"O conjunto SP0011207NM.001 já está no banco \"" +
                                        banco.string() + "\": nada foi gravado."}));
    EXPECT_EQ(j.dialogos.caixas[0].caixa, TipoCaixa::Erro);

    const VolumeAberto aberto = outro.Abre();
    // A second model over the other set shares the same dialogs and loop. Janela::Exporta watches
    // only j.modelo, so the wait below is written out here.
    ModeloExporta segundo(aberto, j.dialogos, SeparadoresBrasileiros(), j.laco.Posta());
    segundo.EdBanco = banco.string();
    segundo.acrescentar = true;
    ASSERT_TRUE(segundo.BExportarClick());
    j.laco.ExecutaAte([&] { return !segundo.executando; });
    // Two groups of 8 show that the first set's rows were kept and the second set's rows were
    // added beside them.
    EXPECT_EQ(teste::Consulta(banco, "SELECT count(*) FROM mestre GROUP BY conjunto ORDER BY 1"),
              (std::vector<std::vector<std::string>>{{"8"}, {"8"}}));
}

// Holds the run at its first record count until the test has pressed "Cancelar".
class Espera : public Progresso {
  public:
    void Inicia(int, std::int64_t) override {}
    // Only the records bar blocks. The worker flags its arrival, wakes the test, and then waits
    // until it is released. Once Solta has run, any later call finds solto_ set and returns at
    // once.
    void Avanca(int barra, std::int64_t) override {
        if (barra != kBarraRegistros) return;
        std::unique_lock<std::mutex> l(trava_);
        chegou_ = true;
        cv_.notify_all();
        cv_.wait(l, [this] { return solto_; });
    }
    void AguardaChegada() {
        std::unique_lock<std::mutex> l(trava_);
        // Waits on the predicate, so a spurious wake-up, or a notify sent before this wait began,
        // cannot let the test run ahead of the worker.
        cv_.wait(l, [this] { return chegou_; });
    }
    void Solta() {
        const std::lock_guard<std::mutex> l(trava_);
        solto_ = true;
        cv_.notify_all();
    }

  private:
    std::mutex trava_;
    std::condition_variable cv_;
    bool chegou_ = false, solto_ = false;
};

// "Cancelar" stops the run: no file, no box, the situation says so; a failure shows its box.
TEST(ModeloExporta, CanceladaOuComFalha) {
    Janela j;
    const fs::path banco = j.pasta / "banco.db";
    j.modelo.EdBanco = banco.string();
    Espera espera;
    ASSERT_TRUE(j.modelo.BExportarClick(&espera));
    espera.AguardaChegada();
    // The cancel is sent while the worker is known to be held mid-run. If Solta came first, the
    // run could finish before the cancel arrived.
    j.modelo.BCancelarClick();
    espera.Solta();
    j.laco.ExecutaAte([&j] { return !j.modelo.executando; });
    EXPECT_EQ(j.modelo.EdSituacao, "Exportação cancelada: nada foi gravado.");
    EXPECT_TRUE(j.dialogos.caixas.empty());
    // Only the set's own folder is left, so the cancelled run left no database file behind.
    EXPECT_EQ(teste::Nomes(j.pasta.Caminho()), (std::vector<std::string>{"conjunto"}));

    // With the Item file gone, the next run fails, and the failure box must name that file's path.
    fs::remove(j.conjunto.gerado.item);
    j.Exporta();
    EXPECT_EQ(j.modelo.EdSituacao, "Exportação interrompida por falha: nada foi gravado.");
    ASSERT_EQ(j.dialogos.caixas.size(), 1u);
    EXPECT_EQ(j.dialogos.caixas[0].caixa, TipoCaixa::Erro);
    EXPECT_NE(j.dialogos.caixas[0].texto.find(j.conjunto.gerado.item.string()), std::string::npos);
    EXPECT_FALSE(fs::exists(banco));
}

}  // namespace
}  // namespace triador
