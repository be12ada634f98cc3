/*
 * Tests the field parser ValorCampo and MedeArquivo. For MedeArquivo it checks that a single pass
 * over a generated Mestre file gives the same digest as MD5Arquivo, the right record count and the
 * same five sums as a reading of one record at a time.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "GeradorVolume.h"
#include "formats/Conversao.h"
#include "formats/Erros.h"
#include "formats/Md5Arquivo.h"
#include "formats/Registros.h"
#include "support/PastaTemporaria.h"
#include "validation/MedidaArquivo.h"

using namespace triador;

TEST(ValorCampo, DigitosSinalDecimaisEErro) {
    struct Caso {
        std::string texto;
        double centavos;
    };
    // A leading blank and a leading sign are accepted, and a comma acts as the decimal point, so
    // "00000001,50" gives 1.5 and not 150.
    for (const Caso& c :
         {Caso{"000000012345", 12345}, Caso{"-0000000500", -500}, Caso{"00000000000", 0},
          Caso{"999999999999", 999999999999.0}, Caso{" 0000000100", 100}, Caso{"00000001,50", 1.5},
          Caso{"+0000000007", 7}, Caso{"98765432109", 98765432109.0}}) {
        EXPECT_EQ(ValorCampo(c.texto.data(), static_cast<int>(c.texto.size())), c.centavos)
            << c.texto;
    }
    // Letters, all blanks, a sign inside the digits and other punctuation must each throw
    // ErroConversao with the quoted text; a call that returns instead records a failure.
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

// One pass gives the digest of MD5Arquivo and the sums of a record-by-record reading, also with
// lines that straddle the reads and a short last line that is not a record.
TEST(MedeArquivo, UmaPassagem_ChaveESomasDeRegistroARegistro) {
    teste::PastaTemporaria pasta;
    gerador::OpcoesVolume o;
    o.pasta = pasta.Caminho();
    o.quantidade = 900;
    o.documento = [](std::int64_t k) { return gerador::DocumentoVariado(k, 2); };
    const gerador::VolumeGerado v = gerador::GeraVolume(o);
    // The 100 bytes added after the 900 records are shorter than the record length of 260 passed
    // below, so the count must stay 900 and those bytes must stay out of the sums.
    std::string resto(100, '9');
    std::ofstream(v.mestre, std::ios::binary | std::ios::app) << resto;

    const MedidaArquivo m = MedeArquivo(v.mestre, 260, &SomasMestre(), nullptr);
    ASSERT_FALSE(m.falha);
    EXPECT_TRUE(m.encontrado);
    EXPECT_EQ(m.quantidade, 900);
    EXPECT_EQ(m.chave, MD5Arquivo(v.mestre, nullptr));
    double esperado[5] = {};
    ArquivoLeitura a(v.mestre);
    for (std::int64_t i = 0; i < 900; ++i) {
        const std::string r = LeRegistro(a, TipoArquivo::Mestre, kVersao02, i);
        // Cancelled records are skipped here, so equality with m.somas shows that MedeArquivo also
        // leaves them out of its sums.
        if (Cancelado(r, Mestre::Situacao)) continue;
        int k = 0;
        for (CampoDef c :
             {Mestre::ValorTotal, Mestre::BCICMS, Mestre::ICMS, Mestre::Isentas, Mestre::Outros})
            esperado[k++] += static_cast<double>(TextoParaCentavos(Campo(r, c)));
    }
    for (int k = 0; k < 5; ++k) EXPECT_EQ(m.somas[k], esperado[k]) << k;
    // This rules out a match in which every sum is zero.
    EXPECT_GT(esperado[0], 0);

    // A missing file is reported as not found, with no failure.
    const MedidaArquivo ausente = MedeArquivo(pasta / "nada", 260, &SomasMestre(), nullptr);
    EXPECT_FALSE(ausente.encontrado);
    EXPECT_FALSE(ausente.falha);
}
