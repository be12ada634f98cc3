/*
 * Checks RelatorioImpresso, the printed lines of a diagnosis. It gives a heading with the control
 * file name, one summary line per check with its count and any observation beneath it, a Total
 * line, then each check that has findings under its title, with its occurrences and a line when
 * fewer were kept than counted.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ConjuntoDiagnostico.h"
#include "diagnosis/RelatorioDiagnostico.h"

using namespace triador;
using namespace triador::teste;

namespace {

// Returns the lines after the first one equal to marco, or none when no line matches, so a missing
// Total line fails the comparison.
std::vector<std::string> Depois(const std::vector<std::string>& linhas, const std::string& marco) {
    const auto i = std::find(linhas.begin(), linhas.end(), marco);
    if (i == linhas.end()) return {};
    return {i + 1, linhas.end()};
}

// The summary of every check, then the findings of those that have some, each under its title.
TEST(RelatorioImpresso, ResumoEDepoisAsOcorrenciasDeCadaVerificacao) {
    ConjuntoDiagnostico c;
    c.Planta(TipoArquivo::Item, 2, Item::Valor, "00000009999");
    c.Planta(TipoArquivo::Item, 9, Item::UF, "RJ");
    ResultadoDiagnostico r = c.Diagnostica();
    // A fixed name, so the heading does not depend on the generated file.
    r.nomeControle = "SP0011207NC.001";
    const auto linhas = RelatorioImpresso(r, SeparadoresBrasileiros());

    ASSERT_GE(linhas.size(), 15u);
    EXPECT_EQ(linhas[0], "Diagnóstico do conjunto SP0011207NC.001");
    EXPECT_EQ(linhas[2], "LINHA                   Fim de linha CR LF: 0");
    EXPECT_EQ(linhas[13], "UF                      UF do Mestre, Item e Destinatário: 1");
    EXPECT_EQ(Depois(linhas, "Total: 2"),
              (std::vector<std::string>{
                  "",
                  "Soma dos itens da nota (SOMA_NOTA): 1",
                  "  Mestre 2, nota 000000002, ValorTotal (136-147): encontrado 21,71, esperado "
                  "110,70 (soma dos itens)",
                  "",
                  "UF do Mestre, Item e Destinatário (UF): 1",
                  "  Item 9, nota 000000005, UF (15-16): encontrado RJ, esperado SP (UF do Mestre)",
              }));
}

// Counts with the separators; a note under its check; fewer findings kept than counted said so.
TEST(RelatorioImpresso, ObservacaoEOcorrenciasNaoGuardadas) {
    ResultadoDiagnostico r;
    r.nomeControle = "RJ0011207NC.001";
    ResultadoVerificacao& linha = r.verificacoes[static_cast<std::size_t>(Verificacao::Linha)];
    // The count is 12345 but only two occurrences are kept. The count prints as 12.345 with the
    // Brazilian separators, and the listing ends saying so.
    linha.quantidade = 12345;
    linha.ocorrencias = {
        {ArquivoDiagnostico::Item, 7, "", "Fim de linha (255-256)", "LF", "CR LF"},
        {ArquivoDiagnostico::Item, 8, "", "Fim de linha (255-256)", "LF", "CR LF"}};
    r.verificacoes[static_cast<std::size_t>(Verificacao::Itens)].observacao =
        "Não verificado: o arquivo Item não termina em CR LF.";
    const auto linhas = RelatorioImpresso(r, SeparadoresBrasileiros());

    EXPECT_EQ(linhas[2], "LINHA                   Fim de linha CR LF: 12.345");
    EXPECT_EQ(linhas[9], "ITENS                   Ordem e numeração dos itens: 0");
    // An observation prints indented under its check's summary line, pushing the later lines down.
    EXPECT_EQ(linhas[10], "    Não verificado: o arquivo Item não termina em CR LF.");
    EXPECT_EQ(Depois(linhas, "Total: 12.345"),
              (std::vector<std::string>{
                  "",
                  "Fim de linha CR LF (LINHA): 12.345",
                  "  Item 7, Fim de linha (255-256): encontrado LF, esperado CR LF",
                  "  Item 8, Fim de linha (255-256): encontrado LF, esperado CR LF",
                  "  Listadas as primeiras 2 de 12.345 ocorrências.",
              }));
}

}  // namespace
