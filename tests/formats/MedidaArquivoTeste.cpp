/*
 * Tests ValorCampo, the strict reader of amount fields, and MedeArquivo. In one pass over a record
 * file, MedeArquivo yields the file's MD5 key, record count, amount sums, cancelled count, and
 * first and last records. Each MedeArquivo result is checked against a slow reference built from
 * ArquivoLeitura, LeRegistro and TextoParaCentavos. The data is a volume made by the generator, in
 * both record layouts.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "GeradorVolume.h"
#include "formats/Conversao.h"
#include "formats/Erros.h"
#include "formats/Md5Arquivo.h"
#include "formats/MedidaArquivo.h"
#include "formats/Registros.h"
#include "formats/Registros2017.h"
#include "support/PastaTemporaria.h"

using namespace triador;

TEST(ValorCampo, DigitosSinalDecimaisEErro) {
    struct Caso {
        std::string texto;
        double centavos;
    };
    // A leading blank, a leading '+' and a leading '-' are accepted. A comma marks decimals, so
    // "00000001,50" reads as 1.5.
    for (const Caso& c :
         {Caso{"000000012345", 12345}, Caso{"-0000000500", -500}, Caso{"00000000000", 0},
          Caso{"999999999999", 999999999999.0}, Caso{" 0000000100", 100}, Caso{"00000001,50", 1.5},
          Caso{"+0000000007", 7}, Caso{"98765432109", 98765432109.0}}) {
        EXPECT_EQ(ValorCampo(c.texto.data(), static_cast<int>(c.texto.size())), c.centavos)
            << c.texto;
    }
    // Letters, all blanks, a '-' after the first column, ':', '/' and '?' must each raise
    // ErroConversao with exactly this message.
    for (const std::string texto : {"00000ABC000", "           ", "0000-000500", "00000000:00",
                                    "0000000/000", "12345678901?"}) {
        try {
            ValorCampo(texto.data(), static_cast<int>(texto.size()));
            ADD_FAILURE() << texto;
        } catch (const ErroConversao& e) {
            EXPECT_EQ(std::string(e.what()), "'" + texto + "' is not a valid floating point value");
        }
    }
}

// One pass gives the digest of MD5Arquivo and the sums of a record-by-record reading: lines
// that straddle the reads, a short last line that is not a record, more records than the
// digit counters hold before they are emptied, and negative amounts mixed in; in the layouts
// with either place of the Item amounts. Its cancelled records and first and last records too.
TEST(MedeArquivo, UmaPassagem_ChaveESomasDeRegistroARegistro) {
    teste::PastaTemporaria pasta;
    struct Caso {
        TipoArquivo tipo;
        // Order matters: the k-th entry is compared with m.somas[k].
        std::vector<CampoDef> valores;  // as the record tables place them
        CampoDef situacao;
    };
    struct Leiaute {
        const char* versao;
        std::vector<Caso> casos;
    };
    const std::vector<CampoDef> mestre = {Mestre::ValorTotal, Mestre::BCICMS, Mestre::ICMS,
                                          Mestre::Isentas, Mestre::Outros};
    const Leiaute leiautes[] = {
        {"v_02",
         {{TipoArquivo::Mestre, mestre, Mestre::Situacao},
          {TipoArquivo::Item,
           {Item::Valor, Item::Descontos, Item::Acrescimos, Item::BCICMS, Item::ICMS, Item::Isentas,
            Item::Outros},
           Item::Situacao}}},
        {"2017",
         {{TipoArquivo::Mestre, mestre, Mestre2017::Situacao},
          {TipoArquivo::Item,
           {Item2017::Valor, Item2017::Descontos, Item2017::Acrescimos, Item2017::BCICMS,
            Item2017::ICMS, Item2017::Isentas, Item2017::Outros},
           Item2017::Situacao}}},
    };
    for (const Leiaute& l : leiautes) {
        SCOPED_TRACE(l.versao);
        gerador::OpcoesVolume o;
        o.pasta = pasta / l.versao;
        std::filesystem::create_directory(o.pasta);
        o.versao = l.versao;
        o.quantidade = 6000;
        o.documento = [](std::int64_t k) {
            gerador::DocumentoGerado d = gerador::DocumentoVariado(k, 3);
            // Every hundredth document (k = 7, 107, ...) gets a first item whose value and ICMS
            // are both -k.
            if (k % 100 == 7) d.itens[0].valor = d.itens[0].icms = -k;
            return d;
        };
        const gerador::VolumeGerado v = gerador::GeraVolume(o);
        // The 100 bytes of '9' form a last line shorter than a record. It must be neither counted
        // nor summed, yet it is part of the file the key is taken over.
        std::ofstream(v.mestre, std::ios::binary | std::ios::app) << std::string(100, '9');

        for (const Caso& c : l.casos) {
            const std::filesystem::path caminho = c.tipo == TipoArquivo::Mestre ? v.mestre : v.item;
            SCOPED_TRACE(caminho.string());
            const SomasArquivo& somas =
                c.tipo == TipoArquivo::Mestre ? SomasMestre() : SomasItem(l.versao);
            const int linha = TamanhoLinha(c.tipo, l.versao);
            ArquivoLeitura a(caminho);
            // Integer division leaves out the short tail added above.
            const std::int64_t registros = a.Tamanho() / linha;
            double esperado[7] = {};
            std::int64_t cancelados = 0;
            // Reference sums: each record is read on its own; cancelled ones are counted and left
            // out of the sums.
            for (std::int64_t i = 0; i < registros; ++i) {
                const std::string r = LeRegistro(a, c.tipo, l.versao, i);
                if (Cancelado(r, c.situacao)) {
                    ++cancelados;
                    continue;
                }
                for (std::size_t k = 0; k < c.valores.size(); ++k)
                    esperado[k] += static_cast<double>(TextoParaCentavos(Campo(r, c.valores[k])));
            }
            // No progress sink and a default stop token.
            const MedidaArquivo m = MedeArquivo(caminho, linha, &somas, nullptr, {});
            ASSERT_FALSE(m.falha);
            EXPECT_TRUE(m.encontrado);
            EXPECT_EQ(m.quantidade, registros);
            EXPECT_EQ(m.chave, MD5Arquivo(caminho, nullptr));
            for (std::size_t k = 0; k < c.valores.size(); ++k)
                EXPECT_EQ(m.somas[k], esperado[k]) << k;
            // Without cancelled records in the generated data, the count check below would prove
            // nothing.
            EXPECT_GT(cancelados, 0);
            EXPECT_EQ(m.cancelados, cancelados);
            EXPECT_EQ(m.primeiro, LeRegistro(a, c.tipo, l.versao, 0));
            EXPECT_EQ(m.ultimo, LeRegistro(a, c.tipo, l.versao, registros - 1));
        }
        // 6000 documents with three items each should give more than 7000 Item records.
        EXPECT_GT(
            QuantidadeRegistros(std::filesystem::file_size(v.item), TipoArquivo::Item, l.versao),
            7000);
    }

    // A missing file is reported as not found, not as a failure.
    const MedidaArquivo ausente = MedeArquivo(pasta / "nada", 260, &SomasMestre(), nullptr, {});
    EXPECT_FALSE(ausente.encontrado);
    EXPECT_FALSE(ausente.falha);
}
