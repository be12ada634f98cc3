/*
 * Checks that an export which is stopped, fails or is refused leaves no trace on disk. ParaNaBarra
 * is a progress listener that requests a stop through a shared stop_source when its chosen bar
 * reports, and the run is given the matching stop token. The first test runs each case in a fresh
 * folder. In some cases it first seeds a database with a 2017 set, and it compares the folder
 * listing and the database's bytes before and after the run. The second test builds several bad
 * destinations and checks each one's exact message, and that no file or listing changed.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "ApoioExporta.h"
#include "formats/Erros.h"
#include "support/Arquivos.h"
#include "support/PastaTemporaria.h"
#include "workbench/ExportaConjuntos.h"

namespace triador {
namespace {

namespace fs = std::filesystem;
using teste::ConjuntoExporta;

// Asks the run to stop when a bar reaches a point, as "Cancelar" or a signal does.
class ParaNaBarra : public Progresso {
  public:
    // Holds a reference to the stop source, so the source must outlive this listener; the test
    // creates both in the same scope.
    ParaNaBarra(std::stop_source& fonte, int barra) : fonte_(fonte), barra_(barra) {}
    void Inicia(int barra, std::int64_t) override {
        // Only the index bar is stopped at its start; any other chosen bar is stopped at its first
        // advance, once its work is under way.
        if (barra == barra_ && barra == kBarraIndices) fonte_.request_stop();
    }
    void Avanca(int barra, std::int64_t) override {
        // Any advance of the chosen bar requests a stop. A barra_ of -1 matches no bar, so the run
        // is never asked to stop.
        if (barra == barra_) fonte_.request_stop();
    }

  private:
    std::stop_source& fonte_;
    int barra_;
};

// A run that stops or fails leaves the folders as they were: no database, no CSV file, no
// temporary file, no folder made for the CSV files, and a database it was to join untouched.
TEST(ExportaFalhas, NadaFicaQuandoParaOuFalha) {
    struct Caso {
        const char* descricao;
        bool acrescenta;
        int barraQuePara;  // -1: no stop
        std::function<void(const ConjuntoExporta&)> estraga;
        bool cancelado;
    };
    const auto nada = [](const ConjuntoExporta&) {};
    // Removes the Item file after the set was opened, so the run fails when it reads that file,
    // and its message names the path.
    const auto semItem = [](const ConjuntoExporta& c) { fs::remove(c.gerado.item); };
    const Caso casos[] = {
        {"para nos registros", false, kBarraRegistros, nada, true},
        {"para nos índices", false, kBarraIndices, nada, true},
        {"para ao acrescentar", true, kBarraRegistros, nada, true},
        {"Item apagado depois de aberto", false, -1, semItem, false},
        {"Item apagado, ao acrescentar", true, -1, semItem, false},
    };
    // Each case gets its own temporary folder, so no case sees another case's output.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        teste::PastaTemporaria pasta;
        const ConjuntoExporta a(pasta / "a", "v_02", 40), b(pasta / "b", "2017", 40);
        const fs::path banco = pasta / "saida" / "banco.db";
        fs::create_directories(pasta / "saida");
        PedidoExportacao p;
        if (caso.acrescenta) {
            p.conjuntos = {b.Abre()};
            p.banco = banco;
            ASSERT_TRUE(Exporta(p).Feito());
        }
        // This snapshot is taken even when no database was seeded, so the final comparison also
        // covers a run that would have created one.
        const std::string antes = teste::LeArquivo(banco);
        p.conjuntos = {a.Abre()};
        p.banco = banco;
        // Append mode is used in every case; in the seeded cases the database already holds set b.
        p.modo = ModoBanco::Acrescenta;
        p.pastaCsv = pasta / "saida" / "csv" / "novo";  // made by the run
        // The damage comes after Abre, so the opened set points to a file that is gone by the time
        // the run reads it.
        caso.estraga(a);
        // The listing is taken after the damage and before the run, so only what the run itself
        // does is compared.
        const std::vector<std::string> nomes = teste::Nomes(pasta / "saida");
        std::stop_source fonte;
        ParaNaBarra para(fonte, caso.barraQuePara);
        if (caso.cancelado) {
            // A stop shows up as the ExecucaoCancelada exception, not as a result.
            EXPECT_THROW(Exporta(p, &para, fonte.get_token()), ExecucaoCancelada);
        } else {
            const ResultadoExportacao r = Exporta(p, &para, fonte.get_token());
            ASSERT_NE(r.Falhou(), nullptr);
            // The failure's text must name the missing Item file.
            EXPECT_NE(r.Texto().find(a.gerado.item.string()), std::string::npos) << r.Texto();
        }
        // The listing of saida must be unchanged: no csv folder, no temporary file and no new
        // database.
        EXPECT_EQ(teste::Nomes(pasta / "saida"), nomes);
        EXPECT_EQ(teste::LeArquivo(banco), antes);
    }
}

// What cannot be written is refused or fails before anything is: the files there stay as they
// were.
TEST(ExportaFalhas, DestinosRecusados) {
    teste::PastaTemporaria pasta;
    const ConjuntoExporta a(pasta / "a", "v_02");
    const fs::path texto = pasta / "notas.txt", outro = pasta / "outro.db",
                   protegido = pasta / "protegido.db";
    { std::ofstream(texto) << "não é um banco\n"; }
    {
        PedidoExportacao p;
        p.conjuntos = {a.Abre()};
        p.banco = protegido;
        // A successful export comes first, so protegido is a real export database before it is
        // made read-only.
        ASSERT_TRUE(Exporta(p).Feito());
        ::chmod(protegido.c_str(), 0444);
    }
    // This file has a mestre table with no conjunto column, which the append check must reject.
    sqlite3* db = nullptr;  // another program's database
    ASSERT_EQ(sqlite3_open(outro.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE mestre (x)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    // A CSV name that is a link to a file being read.
    const fs::path csv = pasta / "csv";
    fs::create_directories(csv);
    // item.csv resolves to the set's Item file. Writing it would overwrite input, so the run must
    // detect that the two names are the same file.
    fs::create_symlink(a.gerado.item, csv / "item.csv");
    struct Caso {
        fs::path banco;
        ModoBanco modo;
        fs::path pastaCsv;
        std::string texto;
        bool recusa;  // a refusal; a failure otherwise
    };
    // Empty destinations, an existing file in Novo mode and a database of the wrong kind are
    // refusals. Replacing a file being read, replacing a write-protected file, or writing through
    // the link are failures.
    const Caso casos[] = {
        {"", ModoBanco::Novo, "", "Escolha o banco SQLite, a pasta dos arquivos CSV, ou os dois.",
         true},
        {texto, ModoBanco::Novo, "",
         "O banco \"" + texto.string() +
             "\" já existe: para juntar a ele os conjuntos, use --acrescentar; para refazê-lo, "
             "escolha outro nome ou apague-o antes.",
         true},
        {texto, ModoBanco::Acrescenta, "",
         "O arquivo \"" + texto.string() + "\" não é um banco SQLite.", true},
        {outro, ModoBanco::Acrescenta, "",
         "O arquivo \"" + outro.string() +
             "\" não é um banco de exportação do Triador: falta a coluna mestre.conjunto.",
         true},
        {a.gerado.mestre, ModoBanco::Substitui, "",
         "O arquivo \"" + a.gerado.mestre.string() +
             "\" está sendo lido e não será substituído. Escolha outro nome.",
         false},
        {protegido, ModoBanco::Substitui, "",
         "O arquivo \"" + protegido.string() +
             "\" está protegido contra gravação e não será substituído. Escolha outro nome.",
         false},
        {"", ModoBanco::Novo, csv,
         "O arquivo \"" + (csv / "item.csv").string() + "\" é o mesmo que \"" +
             a.gerado.item.string() +
             "\", que está sendo lido e não será substituído. Escolha outro nome.",
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.banco.string() + " " + c.pastaCsv.string());
        // Snapshots before each case: the target database, the Mestre file, and the listings of
        // the temporary folder, the set's folder and the csv folder.
        const std::string antes = teste::LeArquivo(c.banco),
                          mestre = teste::LeArquivo(a.gerado.mestre);
        const auto nomes = teste::Nomes(pasta.Caminho()),
                   nomesDoConjunto = teste::Nomes(pasta / "a"), nomesCsv = teste::Nomes(csv);
        PedidoExportacao p;
        p.conjuntos = {a.Abre()};
        p.banco = c.banco;
        p.modo = c.modo;
        p.pastaCsv = c.pastaCsv;
        const ResultadoExportacao r = Exporta(p);
        if (c.recusa)
            EXPECT_NE(r.Recusado(), nullptr);
        else
            EXPECT_NE(r.Falhou(), nullptr);
        EXPECT_EQ(r.Texto(), c.texto);
        // Nothing may change, even in the cases aimed at the set's own Mestre file or at the link
        // to its Item file.
        EXPECT_EQ(teste::LeArquivo(c.banco), antes);
        EXPECT_EQ(teste::LeArquivo(a.gerado.mestre), mestre);
        EXPECT_EQ(teste::Nomes(pasta.Caminho()), nomes);
        EXPECT_EQ(teste::Nomes(pasta / "a"), nomesDoConjunto);
        EXPECT_EQ(teste::Nomes(csv), nomesCsv);
    }
}

}  // namespace
}  // namespace triador
