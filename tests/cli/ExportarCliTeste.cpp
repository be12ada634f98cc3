#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ApoioExporta.h"
#include "formats/Campos.h"
#include "support/Cli.h"
#include "support/PastaTemporaria.h"

using namespace triador;
using namespace triador::teste;

namespace {

namespace fs = std::filesystem;

std::string Aspas(const fs::path& p) {
    std::string q(1, '\'');
    q.append(p.string()).push_back('\'');
    return q;
}

// The demo set and a 2017 set, each opened by its own file, go into one database; the amounts
// summed with one SELECT are those `validar` gives for the demo set.
TEST(ExportarCli, DemoE2017NumBancoComAsSomasDaValidacao) {
    PastaTemporaria pasta;
    const ConjuntoExporta demo(pasta / "demo", "v_02", 300, 4),
        v2017(pasta / "2017", "2017", 300, 4);
    const fs::path banco = pasta / "banco.db";
    SaidaPrograma s = ExecutaCli("exportar " + Aspas(demo.gerado.controle) + " --sqlite " +
                                 Aspas(banco) + " 2>&1");
    ASSERT_EQ(s.status, 0) << s.texto;
    // A 2017 set joins the database of a v_02 set.
    s = ExecutaCli("exportar " + Aspas(v2017.gerado.item) + " --sqlite " + Aspas(banco) +
                   " --acrescentar 2>&1");
    ASSERT_EQ(s.status, 0) << s.texto;
    EXPECT_EQ(s.texto,
              "triador-cli exportar: 1 conjunto, 1.850 registros (mestre 300, item 1.250, "
              "destinatário 300), 0 problemas\n");

    const SaidaPrograma v = ExecutaCli("validar " + Aspas(demo.gerado.controle) + " --json");
    ASSERT_EQ(v.status, 0) << v.texto;
    const auto somas = Consulta(banco,
                                "SELECT sum(ValorTotal), sum(ICMS) FROM mestre WHERE Situacao <> "
                                "'S' GROUP BY conjunto ORDER BY conjunto");
    ASSERT_EQ(somas.size(), 2u);
    EXPECT_EQ(somas[1], somas[0]);
    const auto formata = [](const std::string& centavos) {
        return FormataNumero(std::stoll(centavos), 2, SeparadoresBrasileiros());
    };
    // A field of validar's JSON, without the blanks that align it.
    const auto campo = [&v](const std::string& nome) {
        const std::size_t inicio = v.texto.find("\"" + nome + "\": \"");
        if (inicio == std::string::npos) return std::string();
        const std::size_t valor = inicio + nome.size() + 5;
        const std::string texto = v.texto.substr(valor, v.texto.find('"', valor) - valor);
        return std::string(TiraBrancos(texto));
    };
    EXPECT_EQ(campo("EdMestreVT"), formata(somas[0][0]));
    EXPECT_EQ(campo("EdMestreICMS"), formata(somas[0][1]));
}

// Each way it can end, with its status; nothing is written but by the run that went through.
TEST(ExportarCli, StatusPorDesfecho) {
    PastaTemporaria pasta;
    const ConjuntoExporta a(pasta / "a", "v_02");
    fs::create_directories(pasta / "vazia");
    const fs::path existe = pasta / "existe.db";
    std::ofstream(existe) << "x";
    const std::string controle = Aspas(a.gerado.controle);
    struct Caso {
        std::string argumentos;
        int status;
        std::string trecho;  // of what it says
    };
    const Caso casos[] = {
        {controle, 64, "diga onde gravar"},
        {controle + " --csv " + Aspas(pasta / "csv") + " --acrescentar", 64,
         "só vale com --sqlite"},
        {controle + " --sqlite ''", 64, "vazio"},
        {"", 64, "entrada"},
        {Aspas(pasta / "vazia") + " --sqlite " + Aspas(pasta / "v.db"), 3, "Nenhum conjunto"},
        {controle + " --sqlite " + Aspas(existe), 3, "use --acrescentar"},
        {controle + " --sqlite " + Aspas(a.gerado.mestre), 4, "está sendo lido"},
        {Aspas(pasta / "a") + " --sqlite " + Aspas(pasta / "novo.db") + " --csv " +
             Aspas(pasta / "csv"),
         0, "1 conjunto, 41 registros"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.argumentos);
        const auto nomes = Nomes(pasta.Caminho());
        const SaidaPrograma s = ExecutaCli("exportar " + c.argumentos + " 2>&1");
        EXPECT_EQ(s.status, c.status);
        EXPECT_NE(s.texto.find(c.trecho), std::string::npos) << s.texto;
        if (c.status != 0) {
            EXPECT_EQ(Nomes(pasta.Caminho()), nomes);
        }
    }
    EXPECT_EQ(Valor(pasta / "novo.db", "SELECT count(*) FROM mestre"), "8");
    EXPECT_EQ(Nomes(pasta / "csv"), (std::vector<std::string>{"destinatario.csv", "item.csv",
                                                              "mestre.csv", "problemas.csv"}));
}

// SIGINT, SIGTERM or SIGHUP while the database and the CSV files are written: the run stops,
// says nothing was written, leaves no file behind (the CSV folder it made goes too), and the
// status is 128 + the signal's number.
TEST(ExportarCli, SinalDuranteAGravacao_NadaFica_Status128MaisOSinal) {
    PastaTemporaria pasta;
    const ConjuntoExporta conjunto(pasta / "conjunto", "v_02", 20000, 4);
    for (const auto& [sinal, status] :
         {std::pair{"INT", 130}, std::pair{"TERM", 143}, std::pair{"HUP", 129}}) {
        SCOPED_TRACE(sinal);
        const fs::path destino = pasta / (std::string("destino-") + sinal);
        const fs::path erro = pasta / (std::string("erro-") + sinal);
        fs::create_directories(destino);
        // Started in the background; signalled once it holds the database's temporary file.
        const std::string script =
            std::string(TRIADOR_CLI) + " exportar " + Aspas(conjunto.gerado.controle) +
            " --sqlite " + Aspas(destino / "banco.db") + " --csv " + Aspas(destino / "csv") +
            " >/dev/null 2>" + Aspas(erro) +
            " & p=$!; for i in $(seq 5000); do ls -l /proc/$p/fd " + "2>/dev/null | grep -q '" +
            destino.string() + "/.*tmp$' && break; sleep 0.002; done; " + "kill -" + sinal +
            " $p; wait $p; echo $?";
        std::ofstream(pasta / "sinal.sh") << script << "\n";
        const SaidaPrograma s = ExecutaPrograma("bash " + Aspas(pasta / "sinal.sh"));
        EXPECT_EQ(s.texto, std::to_string(status) + "\n");
        EXPECT_TRUE(Nomes(destino).empty());
        std::ifstream lido(erro);
        const std::string texto((std::istreambuf_iterator<char>(lido)), {});
        EXPECT_EQ(texto, "triador-cli exportar: interrompido; nada foi gravado.\n");
    }
}

}  // namespace
