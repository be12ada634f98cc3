#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "formats/Totais.h"

namespace triador {
namespace {

// The tables walk the amounts as the records hold them: side by side, in column order, each
// field where the stretch of all amounts says. Sums, the extraction's control record and the
// generator rely on it.
template <class Totais>
void ConfereTabela(CampoDef todosRegistro, CampoDef primeiroControle, int larguraControle) {
    int coluna = todosRegistro.coluna, colunaControle = primeiroControle.coluna;
    for (const auto& c : Totais::kCampos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.registro.coluna, coluna);
        EXPECT_EQ(c.controle.coluna, colunaControle);
        EXPECT_EQ(c.controle.largura, larguraControle);
        EXPECT_EQ(&Totais::DoMembro(c.membro), &c);
        coluna += c.registro.largura;
        colunaControle += c.controle.largura;
    }
    EXPECT_EQ(coluna, todosRegistro.coluna + todosRegistro.largura);
}

TEST(Totais, TabelasNaOrdemDosRegistros) {
    ConfereTabela<TotaisMestre<double>>(Mestre::Valores, Controle::MestreValorTotal, 14);
    ConfereTabela<TotaisItem<double>>({Item::Valor.coluna, 77}, Controle::ItemValor, 14);
    EXPECT_EQ(Controle::MestreOutros.coluna + 14, Controle::NomeMestre.coluna);
    EXPECT_EQ(Controle::ItemOutros.coluna + 14, Controle::NomeItem.coluna);
}

TEST(Totais, SomaCampoACampoEntreTipos) {
    TotaisItem<__int128> total;
    const TotaisItem<std::int64_t> lote{1, 2, 3, 4, 5, 6, 7};
    total += lote;
    total += lote;
    EXPECT_TRUE((total == TotaisItem<__int128>{2, 4, 6, 8, 10, 12, 14}));
    TotaisMestre<std::string> textos{"a", "b", "c", "d", "e"};
    textos += TotaisMestre<std::string>{"1", "2", "3", "4", "5"};
    EXPECT_EQ(textos.ValorTotal + textos.BCICMS + textos.ICMS + textos.Isentas + textos.Outros,
              "a1b2c3d4e5");
}

}  // namespace
}  // namespace triador
