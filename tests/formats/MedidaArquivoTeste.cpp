#include <gtest/gtest.h>

#include <fstream>

#include "GeradorVolume.h"
#include "formats/Conversao.h"
#include "formats/Erros.h"
#include "formats/Md5Arquivo.h"
#include "formats/MedidaArquivo.h"
#include "formats/Registros.h"
#include "support/PastaTemporaria.h"

using namespace triador;

TEST(ValorCampo, DigitosSinalDecimaisEErro) {
    struct Caso {
        std::string texto;
        double centavos;
    };
    for (const Caso& c :
         {Caso{"000000012345", 12345}, Caso{"-0000000500", -500}, Caso{"00000000000", 0},
          Caso{"999999999999", 999999999999.0}, Caso{" 0000000100", 100}, Caso{"00000001,50", 1.5},
          Caso{"+0000000007", 7}, Caso{"98765432109", 98765432109.0}}) {
        EXPECT_EQ(ValorCampo(c.texto.data(), static_cast<int>(c.texto.size())), c.centavos)
            << c.texto;
    }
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
// digit counters hold before they are emptied, and negative amounts mixed in.
TEST(MedeArquivo, UmaPassagem_ChaveESomasDeRegistroARegistro) {
    teste::PastaTemporaria pasta;
    gerador::OpcoesVolume o;
    o.pasta = pasta.Caminho();
    o.quantidade = 6000;
    o.documento = [](std::int64_t k) {
        gerador::DocumentoGerado d = gerador::DocumentoVariado(k, 3);
        if (k % 100 == 7) d.itens[0].valor = d.itens[0].icms = -k;
        return d;
    };
    const gerador::VolumeGerado v = gerador::GeraVolume(o);
    std::ofstream(v.mestre, std::ios::binary | std::ios::app) << std::string(100, '9');

    struct Caso {
        std::filesystem::path caminho;
        TipoArquivo tipo;
        const SomasArquivo& somas;
    };
    for (const Caso& c : {Caso{v.mestre, TipoArquivo::Mestre, SomasMestre()},
                          Caso{v.item, TipoArquivo::Item, SomasItem()}}) {
        SCOPED_TRACE(c.caminho.string());
        const int linha = TamanhoLinha(c.tipo, kVersao02);
        ArquivoLeitura a(c.caminho);
        const std::int64_t registros = a.Tamanho() / linha;
        double esperado[7] = {};
        for (std::int64_t i = 0; i < registros; ++i) {
            const std::string r = LeRegistro(a, c.tipo, kVersao02, i);
            if (Cancelado(r, c.somas.situacao)) continue;
            for (std::size_t k = 0; k < c.somas.valores.size(); ++k)
                esperado[k] += static_cast<double>(TextoParaCentavos(Campo(r, c.somas.valores[k])));
        }
        const MedidaArquivo m = MedeArquivo(c.caminho, linha, &c.somas, nullptr, {});
        ASSERT_FALSE(m.falha);
        EXPECT_TRUE(m.encontrado);
        EXPECT_EQ(m.quantidade, registros);
        EXPECT_EQ(m.chave, MD5Arquivo(c.caminho, nullptr));
        for (std::size_t k = 0; k < c.somas.valores.size(); ++k)
            EXPECT_EQ(m.somas[k], esperado[k]) << k;
    }
    EXPECT_GT(QuantidadeRegistros(std::filesystem::file_size(v.item), TipoArquivo::Item, ""), 7000);

    const MedidaArquivo ausente = MedeArquivo(pasta / "nada", 260, &SomasMestre(), nullptr, {});
    EXPECT_FALSE(ausente.encontrado);
    EXPECT_FALSE(ausente.falha);
}
