// One control record whose seals were worked out outside this code, with md5sum in a shell:
//   closing digest = md5sum of columns 1-765;
//   control code   = characters 7, 11, 13, 17, 19, 23 of md5sum("9" + DM + "0" + DI + "2" + DD).
#include <gtest/gtest.h>

#include "GeradorVolume.h"
#include "formats/RegistroControle.h"
#include "opening/AbreVolume.h"
#include "support/Arquivos.h"
#include "support/PastaTemporaria.h"

using namespace triador;

namespace {

const std::string kDM = "0123456789ABCDEF0123456789ABCDEF";
const std::string kDI = "FEDCBA9876543210FEDCBA9876543210";
const std::string kDD = "00112233445566778899AABBCCDDEEFF";
const std::string kCodigo = "48862B";                                // from md5sum
const std::string kFechamento = "1BF5D90A8AA59A56334F3635E49411F3";  // from md5sum

std::string Zeros(std::size_t n) { return std::string(n, '0'); }

// Every column "0" but the file names, the digests, the version and the seals.
std::string Registro() {
    return Zeros(424) + "SP0011207NM.001" + Zeros(1) + kDM + Zeros(148) + "SP0011207NI.001" +
           Zeros(1) + kDI + Zeros(7) + "SP0011207ND.001" + Zeros(1) + kDD + "209" + kCodigo +
           Zeros(33) + kFechamento;
}

}  // namespace

TEST(RegistroDeReferencia, SelosCalculadosForaDoCodigo) {
    const std::string r = Registro();
    ASSERT_EQ(r.size(), 797u);
    const ResultadoAutenticacao a = ConfereAutenticacao(r);
    EXPECT_TRUE(a.autentico);
    EXPECT_EQ(a.calculado, kFechamento);
    EXPECT_EQ(CodigoControleDoRegistro(r), kCodigo);
    EXPECT_EQ(NumeroControleRecibo(kCodigo, '2', '0', '9'), "488.62B-2.09");
}

// The Open checks both seals and shows them; with no data files beside it, it then stops at
// the data-file checks.
TEST(RegistroDeReferencia, AberturaMostraOsSelos) {
    teste::PastaTemporaria pasta;
    const auto controle = pasta / "SP0011207NC.001";
    gerador::GravaArquivo(controle, Registro() + "\r\n");
    const ResultadoAbertura r = AbreVolume(controle.string(), SeparadoresBrasileiros(), {});
    EXPECT_FALSE(r.Falhou());
    EXPECT_EQ(r.valor.campos.EdHashControle, kFechamento);
    EXPECT_EQ(r.valor.campos.EdValControle, "   consistente");
    EXPECT_EQ(r.valor.campos.EdControle, std::string(10, ' ') + "488.62B-2.09");
    EXPECT_EQ(r.valor.campos.EdVersao, std::string(10, ' ') + "2.09");
    ASSERT_TRUE(r.Recusado());
    EXPECT_EQ(r.Recusado()->texto,
              " ERRO: \r\n\r\nArquivo Mestre (SP0011207NM.001) não localizado...\r\n"
              "Arquivo de Itens (SP0011207NI.001) não localizado...\r\n"
              "Arquivo de Destinatário (SP0011207ND.001) não localizado...\r\n"
              "\r\n");
}
