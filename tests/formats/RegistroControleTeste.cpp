/*
 * Tests the 797-character control record. The generator's record must authenticate, its three keys
 * must be the MD5 of the files it names, and its control code must match the one computed from the
 * record. Further tests rebuild the control code by hand and show which columns the record digest
 * covers. They also build the extraction control file and its names.
 */
#include <gtest/gtest.h>

#include "GeradorVolume.h"
#include "formats/ControleExtracao.h"
#include "formats/Md5.h"
#include "formats/Md5Arquivo.h"
#include "formats/RegistroControle.h"
#include "support/PastaTemporaria.h"

using namespace triador;
using namespace triador::gerador;

namespace {

// A two-document volume; only its control record is kept.
std::string RegistroDeExemplo(const teste::PastaTemporaria& pasta) {
    OpcoesVolume o;
    o.pasta = pasta.Caminho();
    return GeraVolume(o, {DocumentoGerado{}, DocumentoGerado{}}).registro;
}

}  // namespace

TEST(RegistroControle, GeradoAutenticaEAsChavesSaoAsDosArquivos) {
    teste::PastaTemporaria pasta;
    OpcoesVolume o;
    o.pasta = pasta.Caminho();
    const VolumeGerado v = GeraVolume(o, {DocumentoGerado{}});
    ASSERT_EQ(v.registro.size(), 797u);
    EXPECT_TRUE(ConfereAutenticacao(v.registro).autentico);
    EXPECT_EQ(Campo(v.registro, Controle::ChaveMestre), MD5Arquivo(v.mestre, nullptr));
    EXPECT_EQ(Campo(v.registro, Controle::ChaveItem), MD5Arquivo(v.item, nullptr));
    EXPECT_EQ(Campo(v.registro, Controle::ChaveCadastro), MD5Arquivo(v.cadastro, nullptr));
    EXPECT_EQ(Campo(v.registro, Controle::CodigoControle), CodigoControleDoRegistro(v.registro));
}

TEST(RegistroControle, CodigoDeControleSegueOAlgoritmo) {
    const std::string dm(32, 'a'), di = "0123456789abcdef0123456789ABCDEF", dd(32, ' ');
    // The version characters in reverse order, each in front of one upper-cased digest.
    const std::string texto =
        "9" + std::string(32, 'A') + "0" + "0123456789ABCDEF0123456789ABCDEF" + "2" + dd;
    const std::string h = MD5HexTexto(texto);
    // The code is the characters at positions 6, 10, 12, 16, 18 and 22 of the uppercase hex
    // digest.
    const std::string esperado = {h[6], h[10], h[12], h[16], h[18], h[22]};
    EXPECT_EQ(CodigoControle('2', '0', '9', dm, di, dd), esperado);
    // The six characters are split three and three, and the version characters follow as "2.09".
    EXPECT_EQ(NumeroControleRecibo("A1B2C3", '2', '0', '9'), "A1B.2C3-2.09");
}

TEST(RegistroControle, AutenticacaoCobreAsColunas1A765) {
    teste::PastaTemporaria pasta;
    const std::string original = RegistroDeExemplo(pasta);

    std::string minusculo = original;
    // Indices 765 to 796 hold the record's digest; lower-casing them keeps the record valid, so
    // the comparison ignores case.
    for (int i = 765; i < 797; ++i) minusculo[i] = static_cast<char>(std::tolower(minusculo[i]));
    EXPECT_TRUE(ConfereAutenticacao(minusculo).autentico);

    std::string alterado = original;
    alterado[750] = 'X';  // uninterpreted columns: in the digest, not in the control code
    EXPECT_FALSE(ConfereAutenticacao(alterado).autentico);
    EXPECT_EQ(CodigoControleDoRegistro(alterado), CodigoControleDoRegistro(original));

    std::string totais = original;
    // Counts and names are changed, so SelaRegistro must seal the record again. The control code
    // stays the same, so these fields are outside it.
    Escreve(totais, Controle::QtdeMestre, "0000099");
    Escreve(totais, Controle::NomeMestre, "RJ0011207NM.001");
    SelaRegistro(totais);
    EXPECT_TRUE(ConfereAutenticacao(totais).autentico);
    EXPECT_EQ(CodigoControleDoRegistro(totais),
              std::string(Campo(original, Controle::CodigoControle)));

    // A cut or empty record is reported as not authentic instead of throwing.
    EXPECT_FALSE(ConfereAutenticacao(original.substr(0, 500)).autentico);
    EXPECT_FALSE(ConfereAutenticacao("").autentico);
}

TEST(ControleExtracao, LinhaDeOrigemENomes) {
    teste::PastaTemporaria pasta;
    const std::string r = RegistroDeExemplo(pasta);
    const std::string origem = LinhaOrigem(r, "RJ");
    ASSERT_EQ(origem.size(), 107u);
    const std::string arquivo = MontaControleExtracao(r, origem);
    // 797 + CR LF + 107 + CR LF = 908 characters: the control record, then the origin line.
    ASSERT_EQ(arquivo.size(), 908u);
    EXPECT_EQ(Campo(arquivo, Extracao::Origem), "208");
    EXPECT_EQ(Campo(arquivo, Extracao::ChaveItemOrigem), Campo(r, Controle::ChaveItem));
    EXPECT_EQ(Campo(arquivo, Extracao::CodigoOrigem), Campo(r, Controle::CodigoControle));
    EXPECT_EQ(Campo(arquivo, Extracao::UF), "RJ");
    EXPECT_EQ(arquivo.substr(797, 2), "\r\n");
    EXPECT_EQ(arquivo.substr(906, 2), "\r\n");
    // Extracted names keep the original name except for the state in the first two columns.
    EXPECT_EQ(NomeArquivoExtraido("SP0011207NM.001", "RJ"), "RJ0011207NM.001");
    EXPECT_EQ(NomeControleExtraido(r, "RJ"), "RJ0011207NC.001");
}
