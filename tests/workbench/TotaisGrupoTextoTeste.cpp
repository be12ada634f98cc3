#include <gtest/gtest.h>

#include <algorithm>

#include "ConjuntoTotais.h"
#include "formats/Registros.h"
#include "workbench/TotaisGrupoTexto.h"

namespace triador {
namespace {

using teste::ConjuntoTotais;

TotaisGrupos Totais(const ConjuntoTotais& c, Agrupamento por) {
    auto r = c.Totaliza(por);
    EXPECT_TRUE(r.Feito()) << r.Texto();
    return r.valor;
}

// Columns as wide as their widest text, the group on the left, the numbers on the right with
// the separators given; the total, then the check.
TEST(TotaisGrupoTexto, TabelaEmColunas) {
    ConjuntoTotais c;
    EXPECT_EQ(TabelaTotais(Totais(c, Agrupamento::Modelo), SeparadoresBrasileiros()),
              (std::vector<std::string>{
                  "Modelo  Documentos  Itens  Valor Total  BC ICMS   ICMS  Isentas/NT  Outros",
                  "21               2      4        92,00    85,00  15,30        7,00    0,00",
                  "22               3      6       204,30   175,00  43,75        0,00   30,00",
                  "Total            5     10       296,30   260,00  59,05        7,00   30,00",
                  "Confere com o arquivo de controle.",
              }));
    const std::vector<std::string> situacao =
        TabelaTotais(Totais(c, Agrupamento::Situacao), Separadores{',', '.'});
    ASSERT_EQ(situacao.size(), 6u);
    // Widths in characters, not bytes: every line of the table as long as its heading.
    const auto caracteres = [](const std::string& t) {
        return std::ranges::count_if(t, [](char b) { return (b & 0xC0) != 0x80; });
    };
    for (int i = 1; i < 4; ++i) EXPECT_EQ(caracteres(situacao[i]), caracteres(situacao[0])) << i;
    EXPECT_EQ(situacao[1].substr(situacao[1].size() - 5), "30.00");
    EXPECT_EQ(situacao[2].substr(0, 2), "S ");
    EXPECT_EQ(situacao[4], kNotaCancelados);
}

// The CSV of one set: a byte-order mark, ";", a decimal comma and no thousands separator, a
// negative amount as a plain number, the total and the check.
TEST(TotaisGrupoTexto, CsvDeUmConjunto) {
    ConjuntoTotais c;
    const TotaisGrupos t = Totais(c, Agrupamento::Classificacao);
    EXPECT_EQ(CsvTotais({&t, 1}),
              "\xEF\xBB\xBF"
              "Classificação;Documentos;Itens;Valor;Descontos;Acréscimos;BC ICMS;ICMS;Isentas/"
              "NT;Outros\r\n"
              "0101;5;6;287,00;0,00;0,00;250,00;54,80;7,00;30,00\r\n"
              "0104;1;1;15,00;0,00;0,30;15,00;3,75;0,00;0,00\r\n"
              "0201;1;1;20,00;1,00;0,00;20,00;5,00;0,00;0,00\r\n"
              "0901;1;1;-25,00;0,00;0,00;-25,00;-4,50;0,00;0,00\r\n"
              "Total;5;9;297,00;1,00;0,30;260,00;59,05;7,00;30,00\r\n"
              "Conferência;Confere com o arquivo de controle.\r\n");
}

// Several sets: the first column names each one; a group a spreadsheet would run as a formula
// is written with an apostrophe first.
TEST(TotaisGrupoTexto, CsvDeVariosConjuntos) {
    ConjuntoTotais a;
    ConjuntoTotais b("v_02", true);
    b.Planta(TipoArquivo::Item, 4, {100, 4}, "=1+2");
    const TotaisGrupos t[] = {Totais(a, Agrupamento::Classificacao),
                              Totais(b, Agrupamento::Classificacao)};
    const std::string csv = CsvTotais(t);
    const std::string nomeA = a.volume.NomeConjunto(), nomeB = b.volume.NomeConjunto();
    EXPECT_TRUE(
        csv.starts_with("\xEF\xBB\xBF"
                        "Conjunto;Classificação;Documentos;"))
        << csv;
    EXPECT_NE(csv.find(nomeA + ";0101;5;6;287,00;"), std::string::npos) << csv;
    EXPECT_NE(csv.find(nomeB + ";0101;5;5;237,00;"), std::string::npos) << csv;
    EXPECT_NE(csv.find(nomeB + ";'=1+2;1;1;50,00;0,00;0,00;50,00;9,00;0,00;0,00\r\n"),
              std::string::npos)
        << csv;
    EXPECT_NE(csv.find(nomeA + ";Total;5;9;297,00;"), std::string::npos) << csv;
    EXPECT_NE(csv.find(nomeB + ";Total;5;9;297,00;"), std::string::npos) << csv;
    EXPECT_TRUE(csv.ends_with(nomeB + ";Conferência;Confere com os totais do arquivo Mestre.\r\n"))
        << csv;
}

// What the window copies: cells separated by tabs, CR LF, the check last.
TEST(TotaisGrupoTexto, CopiaComTabulacoes) {
    ConjuntoTotais c;
    const std::string copia = CopiaTotais(Totais(c, Agrupamento::UF), SeparadoresBrasileiros());
    EXPECT_TRUE(
        copia.starts_with("UF\tDocumentos\tItens\tValor Total\tBC ICMS\tICMS\t"
                          "Isentas/NT\tOutros\r\nEX\t1\t1\t30,00\t0,00\t0,00\t0,00\t"
                          "30,00\r\n"))
        << copia;
    EXPECT_TRUE(copia.ends_with("\r\nConfere com o arquivo de controle.\r\n")) << copia;
}

TEST(TotaisGrupoTexto, ValorDecimal) {
    const std::pair<std::int64_t, const char*> casos[] = {
        {0, "0.00"},       {5, "0.05"},   {-5, "-0.05"},
        {-1234, "-12.34"}, {100, "1.00"}, {123456789012, "1234567890.12"},
    };
    for (const auto& [centavos, texto] : casos) EXPECT_EQ(ValorDecimal(centavos), texto);
}

}  // namespace
}  // namespace triador
