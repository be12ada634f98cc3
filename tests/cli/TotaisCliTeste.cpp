/*
 * Runs triador-cli totais over sets built by ConjuntoTotais and checks the grouped amounts as
 * JSON, text and CSV. It also checks the exit status of each outcome: 0 when the totals agree, 1
 * when they do not, 3 for a refused set, 4 for an unreadable field and 64 for misuse. Planta
 * writes a value into one record's field, so that a set stops adding up or fails to parse.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ConjuntoTotais.h"
#include "formats/Registros.h"
#include "support/Arquivos.h"
#include "support/Cli.h"

using namespace triador;
using namespace triador::teste;

namespace {

SaidaPrograma Totais(const std::string& argumentos) { return ExecutaCli("totais " + argumentos); }

// Sets are given here by their control file, and other calls pass a data file to open the same
// set.
std::string Controle(const ConjuntoTotais& c) { return c.gerado.controle.string(); }

// One set: the groups with their counts and amounts keyed by the layout's field names, written
// "-12.34", the total of those that count and whether they agree.
TEST(TotaisCli, JsonDeUmConjunto) {
    ConjuntoTotais c;
    const SaidaPrograma s = Totais(Controle(c) + " --por modelo --json");
    EXPECT_EQ(s.status, 0);
    // The total is the sum of the groups, field by field: ValorTotal 92.00 + 204.30 = 296.30 and
    // ICMS 15.30 + 43.75 = 59.05.
    EXPECT_EQ(s.texto,
              "{\"por\": \"modelo\", \"grupos\": ["
              "{\"grupo\": \"21\", \"documentos\": 2, \"itens\": 4, \"totais\": {\"ValorTotal\": "
              "\"92.00\", \"BCICMS\": \"85.00\", \"ICMS\": \"15.30\", \"Isentas\": \"7.00\", "
              "\"Outros\": \"0.00\"}}, "
              "{\"grupo\": \"22\", \"documentos\": 3, \"itens\": 6, \"totais\": {\"ValorTotal\": "
              "\"204.30\", \"BCICMS\": \"175.00\", \"ICMS\": \"43.75\", \"Isentas\": \"0.00\", "
              "\"Outros\": \"30.00\"}}], "
              "\"total\": {\"ValorTotal\": \"296.30\", \"BCICMS\": \"260.00\", \"ICMS\": "
              "\"59.05\", \"Isentas\": \"7.00\", \"Outros\": \"30.00\"}, \"confere\": true}\n");
}

// Several sets, opened by control or data file: each row names its set, the total is theirs
// together, and one set that does not add up makes "confere" false and the status 1.
TEST(TotaisCli, JsonDeVariosConjuntos) {
    ConjuntoTotais a;
    ConjuntoTotais b("2017");
    b.Planta(TipoArquivo::Item, 10, {211, 4}, "0700");  // a rate: the amounts still add up
    const SaidaPrograma s =
        Totais(Controle(a) + " " + b.gerado.item.string() + " --por aliquota --json");
    EXPECT_EQ(s.status, 0) << s.texto;
    // A set opened by its control file is named by NomeConjunto, and one opened by a data file is
    // named by that file's name.
    const std::string nomeA = a.volume.NomeConjunto(), nomeB = b.gerado.item.filename().string();
    EXPECT_NE(s.texto.find("{\"conjunto\": \"" + nomeA + "\", \"grupo\": \"1800\", "),
              std::string::npos)
        << s.texto;
    // The record with the planted rate forms group 0700 on its own, with one document and one
    // item.
    EXPECT_NE(s.texto.find("{\"conjunto\": \"" + nomeB +
                           "\", \"grupo\": \"0700\", "
                           "\"documentos\": 1, \"itens\": 1, \"totais\": {\"Valor\": \"60.00\""),
              std::string::npos)
        << s.texto;
    EXPECT_NE(s.texto.find("\"total\": {\"Valor\": \"594.00\", \"Descontos\": \"2.00\", "),
              std::string::npos)
        << s.texto;
    EXPECT_TRUE(s.texto.ends_with("\"confere\": true}\n")) << s.texto;

    // This plant changes an amount, not a grouping key, so the set no longer adds up and the run
    // ends with status 1.
    b.Planta(TipoArquivo::Item, 10, {200, 11}, "00000000001");  // Outros, in the 2017 columns
    const SaidaPrograma d =
        Totais(Controle(a) + " " + b.gerado.item.string() + " --por aliquota --json");
    EXPECT_EQ(d.status, 1);
    EXPECT_TRUE(d.texto.ends_with("\"confere\": false}\n")) << d.texto;
}

// The status of each ending: agree, disagree, refused, failed, misused.
TEST(TotaisCli, StatusPorDesfecho) {
    ConjuntoTotais c;
    EXPECT_EQ(Totais(Controle(c) + " --por uf").status, 0);

    ConjuntoTotais diverge("v_02", true);
    diverge.Planta(TipoArquivo::Mestre, 1, Mestre::ICMS, "000000009999");
    // The set is opened by its Mestre file, and the closing line of the text names the field and
    // the difference against the Item file.
    const SaidaPrograma d = Totais(diverge.gerado.mestre.string() + " --por uf");
    EXPECT_EQ(d.status, 1);
    EXPECT_TRUE(
        d.texto.ends_with("Não confere com os totais do arquivo Item. Diferença: ICMS 66,24.\n"))
        << d.texto;

    ConjuntoTotais semItem("2017");
    std::filesystem::remove(semItem.gerado.item);
    const SaidaPrograma r = Totais(semItem.gerado.mestre.string() + " --por cfop");
    EXPECT_EQ(r.status, 3);
    // Without the Item file the set is refused, and with --json the same message comes as the
    // value of "recusa".
    EXPECT_EQ(r.texto, "Arquivo Item de Documento Fiscal não localizado!\n");
    EXPECT_EQ(Totais(semItem.gerado.mestre.string() + " --por cfop --json").texto,
              "{\"recusa\": \"Arquivo Item de Documento Fiscal não localizado!\"}\n");

    ConjuntoTotais falha;
    falha.Planta(TipoArquivo::Item, 2, Item::Descontos, "0000000X100");
    // Standard error is merged so that the message locating the bad Descontos field can be
    // searched.
    const SaidaPrograma f = Totais(Controle(falha) + " --por classificacao 2>&1");
    EXPECT_EQ(f.status, 4);
    EXPECT_NE(f.texto.find("registro 2, colunas 143-153)"), std::string::npos) << f.texto;

    // These are usage errors: a grouping that is not accepted, no --por at all, and --json with
    // --csv together.
    EXPECT_EQ(Totais(Controle(c) + " --por municipio").status, 64);
    EXPECT_EQ(Totais(Controle(c)).status, 64);
    EXPECT_EQ(Totais(Controle(c) + " --por uf --json --csv").status, 64);
}

// The table with the locale's separators (the Brazilian ones without a locale), the set's name
// first; several sets one after the other.
TEST(TotaisCli, TextoECsv) {
    ConjuntoTotais c;
    // The same set given twice prints two identical blocks with a blank line between them. The
    // cancelled row S is shown but left out of the total, so Total repeats row N.
    const SaidaPrograma s = Totais(Controle(c) + " " + Controle(c) + " --por situacao");
    EXPECT_EQ(s.status, 0);
    const std::string conjunto = "Conjunto: " + c.volume.NomeConjunto() + "\n";
    const std::string bloco =
        conjunto +
        "Situação  Documentos  Itens  Valor Total  BC ICMS   ICMS  Isentas/NT  Outros\n"
        "N                  5     10       296,30   260,00  59,05        7,00   30,00\n"
        "S                  1      1         0,00     0,00   0,00        0,00    0,00\n"
        "Total              5     10       296,30   260,00  59,05        7,00   30,00\n"
        "Os documentos cancelados (S) ficam fora do total.\n"
        "Confere com o arquivo de controle.\n";
    EXPECT_EQ(s.texto, bloco + "\n" + bloco);

    const SaidaPrograma csv = Totais(Controle(c) + " --por uf --csv");
    EXPECT_EQ(csv.status, 0);
    // The CSV starts with the UTF-8 byte order mark, separates fields with semicolons, writes
    // decimals with a comma and ends lines with CRLF.
    EXPECT_TRUE(csv.texto.starts_with("\xEF\xBB\xBFUF;Documentos;Itens;Valor Total;")) << csv.texto;
    EXPECT_NE(csv.texto.find("\r\nEX;1;1;30,00;0,00;0,00;0,00;30,00\r\n"), std::string::npos)
        << csv.texto;
}

}  // namespace
