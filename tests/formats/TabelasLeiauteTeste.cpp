/*
 * Checks the per-layout field tables from CamposDoLeiaute against the rest of the format code.
 * Each table must tile its line from column 1 with unique names and end on the record digest
 * column. Its entries must match the named CampoDef constants. Its amount fields must be exactly
 * the ones the totals tables and the 2017 amount lists read. Acha looks a field up by name inside
 * one table.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "formats/Registros.h"
#include "formats/Registros2017.h"
#include "formats/TabelasLeiaute.h"
#include "formats/Totais.h"

namespace triador {
namespace {

// Linear scan for the first entry with that name; returns nullptr when the layout has no such
// field or the version is unknown.
const CampoLeiaute* Acha(TipoArquivo tipo, std::string_view versao, std::string_view nome) {
    for (const CampoLeiaute& c : CamposDoLeiaute(tipo, versao))
        if (nome == c.nome) return &c;
    return nullptr;
}

// Each table covers its line column by column, once each, with unique names, and ends with the
// record digest where the layout puts it.
TEST(TabelasLeiaute, CobremALinhaSemBuracoNemSobreposicao) {
    for (std::string_view versao : {kVersao01, kVersao02, kVersao2017}) {
        for (TipoArquivo tipo :
             {TipoArquivo::Mestre, TipoArquivo::Item, TipoArquivo::Destinatario}) {
            SCOPED_TRACE(std::string(versao) + " " + std::to_string(static_cast<int>(tipo)));
            const auto campos = CamposDoLeiaute(tipo, versao);
            ASSERT_FALSE(campos.empty());
            // Columns are 1-based, so the first field must start at 1 and each later field must
            // start one past the previous field's last column.
            int proxima = 1;
            std::set<std::string> nomes;
            for (const CampoLeiaute& c : campos) {
                EXPECT_EQ(c.primeira, proxima) << c.nome;
                EXPECT_GE(c.ultima, c.primeira) << c.nome;
                // A name already in the set makes insert return false, which catches duplicates
                // within one table.
                EXPECT_TRUE(nomes.insert(c.nome).second) << c.nome;
                if (c.tipo == TipoCampo::Valor) {
                    EXPECT_EQ(c.casas, 2) << c.nome;
                }
                proxima = c.ultima + 1;
            }
            // After the loop, proxima − 1 is the last covered column, which must equal the line's
            // character count, so the table has no gap at the end.
            EXPECT_EQ(proxima - 1, CaracteresLinha(tipo, versao));
            const CampoDef autenticacao = CampoAutenticacaoRegistro(tipo, versao);
            // The last entry starts where CampoAutenticacaoRegistro says the record digest begins.
            EXPECT_EQ(campos.back().primeira, autenticacao.coluna);
            EXPECT_STREQ(campos.back().nome, "AutenticacaoRegistro");
        }
    }
    // An unknown version string gives an empty table rather than a fallback layout.
    EXPECT_TRUE(CamposDoLeiaute(TipoArquivo::Mestre, "v_03").empty());
}

// The tables agree with the fields the rest of the program reads by name.
TEST(TabelasLeiaute, ConcordamComOsCamposLidosPeloPrograma) {
    struct Caso {
        TipoArquivo tipo;
        std::string_view versao;
        const char* nome;
        CampoDef def;
    };
    const Caso casos[] = {
        {TipoArquivo::Mestre, kVersao01, "Numero", Mestre::Numero},
        {TipoArquivo::Mestre, kVersao02, "ReferenciaItem", Mestre::ReferenciaItem},
        {TipoArquivo::Mestre, kVersao2017, "CnpjEmitente", Mestre2017::CnpjEmitente},
        {TipoArquivo::Mestre, kVersao2017, "AnoMesReferencia", Mestre2017::AnoMesReferencia},
        {TipoArquivo::Mestre, kVersao2017, "ChaveAcesso", Mestre2017::ChaveAcesso},
        {TipoArquivo::Item, kVersao02, "Aliquota", Item::Aliquota},
        {TipoArquivo::Item, kVersao02, "Situacao", Item::Situacao},
        {TipoArquivo::Item, kVersao01, "Descricao", Item::Descricao},
        {TipoArquivo::Item, kVersao2017, "Aliquota", Item2017::Aliquota},
        {TipoArquivo::Item, kVersao2017, "CFOP", Item2017::CFOP},
        {TipoArquivo::Item, kVersao2017, "TarifaAplicada", Item2017::TarifaAplicada},
        {TipoArquivo::Destinatario, kVersao02, "UF", Destinatario::UF},
        {TipoArquivo::Destinatario, kVersao2017, "Numero", Destinatario2017::Numero},
        {TipoArquivo::Destinatario, kVersao2017, "CodigoMunicipio",
         Destinatario2017::CodigoMunicipio},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.versao) + " " + c.nome);
        const CampoLeiaute* campo = Acha(c.tipo, c.versao, c.nome);
        ASSERT_NE(campo, nullptr);
        // The table's 1-based start column and the CampoDef column use the same numbering, so they
        // are compared directly.
        EXPECT_EQ(campo->primeira, c.def.coluna);
        EXPECT_EQ(campo->Def().largura, c.def.largura);
    }
    // Every amount the sums read is an amount in the table, and nothing else is.
    for (std::string_view versao : {kVersao01, kVersao02}) {
        // The same totals columns are checked for both v_01 and v_02, so the Mestre and Item
        // amounts must sit at the same columns in those two layouts.
        for (const auto& t : TotaisMestre<double>::kCampos) {
            const CampoLeiaute* campo = Acha(TipoArquivo::Mestre, versao, t.nome);
            ASSERT_NE(campo, nullptr) << t.nome;
            EXPECT_EQ(campo->tipo, TipoCampo::Valor);
            EXPECT_EQ(campo->primeira, t.registro.coluna);
        }
        for (const auto& t : TotaisItem<double>::kCampos) {
            const CampoLeiaute* campo = Acha(TipoArquivo::Item, versao, t.nome);
            ASSERT_NE(campo, nullptr) << t.nome;
            EXPECT_EQ(campo->tipo, TipoCampo::Valor);
            EXPECT_EQ(campo->primeira, t.registro.coluna);
        }
    }
    // The 2017 layout is checked differently: every field in the kValores lists must be a Valor
    // field, and then the counts must match.
    std::size_t valores = 0;
    for (const CampoValor& v : kValoresMestre2017) {
        const CampoLeiaute* campo = Acha(TipoArquivo::Mestre, kVersao2017, v.nome);
        ASSERT_NE(campo, nullptr) << v.nome;
        EXPECT_EQ(campo->tipo, TipoCampo::Valor);
        EXPECT_EQ(campo->primeira, v.campo.coluna);
    }
    for (const CampoValor& v : kValoresItem2017) {
        const CampoLeiaute* campo = Acha(TipoArquivo::Item, kVersao2017, v.nome);
        ASSERT_NE(campo, nullptr) << v.nome;
        EXPECT_EQ(campo->tipo, TipoCampo::Valor);
        EXPECT_EQ(campo->primeira, v.campo.coluna);
    }
    // Counts the Valor fields in the 2017 Mestre and Item tables. Names are unique within each
    // table, and each listed field was found as a Valor field. An equal count therefore means no
    // Valor field is left out of the lists.
    for (TipoArquivo tipo : {TipoArquivo::Mestre, TipoArquivo::Item})
        for (const CampoLeiaute& c : CamposDoLeiaute(tipo, kVersao2017))
            valores += c.tipo == TipoCampo::Valor;
    EXPECT_EQ(valores, kValoresMestre2017.size() + kValoresItem2017.size());
}

}  // namespace
}  // namespace triador
