/*
 * Checks the list of exported columns against each layout's field definitions, and the list of
 * control record fields against the record's width. The first test goes through every exported
 * table. It checks that no column name repeats and that none takes a reserved key name. Then, for
 * each layout, it finds every field by name and checks the field's index, kind and scale, and that
 * the fields appear in record order. The second test sorts the control fields by starting column
 * and checks that they cover the record with no gap and no overlap.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "formats/RegistroControle.h"
#include "workbench/ExportaColunas.h"

namespace triador {
namespace {

// Every field of every layout is a column of its file's table, once, under its own kind and
// scale; and each layout's fields keep their record order among the columns.
TEST(ExportaColunas, CadaCampoDeCadaLeiauteUmaVezNaOrdemDoRegistro) {
    for (const TabelaExportada& t : TabelasExportadas()) {
        SCOPED_TRACE(t.nome);
        std::set<std::string> nomes;
        for (const ColunaExportada& c : t.colunas) {
            EXPECT_TRUE(nomes.insert(c.nome).second) << c.nome << " twice";
            // The tables carry their own conjunto and registro columns as the row key, so no field
            // column may bear either name.
            EXPECT_NE(c.nome, "conjunto");
            EXPECT_NE(c.nome, "registro");
        }
        for (std::size_t l = 0; l < kLeiautesExportados.size(); ++l) {
            SCOPED_TRACE(kLeiautesExportados[l]);
            const auto campos = CamposDoLeiaute(t.tipo, kLeiautesExportados[l]);
            ASSERT_FALSE(campos.empty());
            std::size_t anterior = 0;
            for (std::size_t i = 0; i < campos.size(); ++i) {
                const auto c = std::find_if(
                    t.colunas.begin(), t.colunas.end(),
                    [&](const ColunaExportada& x) { return x.nome == campos[i].nome; });
                ASSERT_NE(c, t.colunas.end()) << campos[i].nome;
                // campo[l] is the field's index in layout l, or negative where that layout lacks
                // the field; the count below relies on that sign.
                EXPECT_EQ(c->campo[l], static_cast<int>(i)) << c->nome;
                EXPECT_EQ(c->tipo, campos[i].tipo) << c->nome;
                EXPECT_EQ(c->casas, campos[i].casas) << c->nome;
                // The column's index in the table. Comparing it with the previous field's index
                // shows that the fields keep their record order.
                const auto posicao = static_cast<std::size_t>(c - t.colunas.begin());
                if (i > 0) {
                    EXPECT_GT(posicao, anterior) << c->nome << " out of order";
                }
                anterior = posicao;
            }
            const auto deste =
                std::count_if(t.colunas.begin(), t.colunas.end(),
                              [l](const ColunaExportada& c) { return c.campo[l] >= 0; });
            // The columns with a non-negative index for this layout must be exactly its fields, so
            // no column claims a field the layout does not have.
            EXPECT_EQ(static_cast<std::size_t>(deste), campos.size());
        }
    }
}

// The control record's fields cover its 797 columns end to end, each once.
TEST(ExportaColunas, CamposDoControleCobremORegistro) {
    auto campos = std::vector<CampoControleExportado>(CamposControleExportados().begin(),
                                                      CamposControleExportados().end());
    std::sort(campos.begin(), campos.end(),
              [](const auto& a, const auto& b) { return a.def.coluna < b.def.coluna; });
    // Columns are 1-based, and each field must start where the last one ended: a field at column 1
    // of width 14 makes the next one start at 15.
    int proxima = 1;
    std::set<std::string> nomes;
    for (const CampoControleExportado& c : campos) {
        EXPECT_EQ(c.def.coluna, proxima) << c.nome;
        EXPECT_TRUE(nomes.insert(c.nome).second) << c.nome;
        proxima = c.def.coluna + c.def.largura;
    }
    // Ending at kTamanho + 1 means the last field reaches the record's final column.
    EXPECT_EQ(proxima, Controle::kTamanho + 1);
}

}  // namespace
}  // namespace triador
