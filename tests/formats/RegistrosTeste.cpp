/*
 * Checks the fixed-width record helpers against known numbers: line length and record count per
 * file type and layout version, the record digest column, the cancel flag, and the document
 * digest. The last test reads a record through a 64-bit offset in a sparse file larger than 2 GiB.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "GeradorVolume.h"
#include "formats/Md5.h"
#include "formats/Registros.h"
#include "support/PastaTemporaria.h"

using namespace triador;

TEST(Registros, TamanhosDeLinhaPorVersao) {
    EXPECT_EQ(TamanhoLinha(TipoArquivo::Mestre, kVersao01), 256);
    EXPECT_EQ(TamanhoLinha(TipoArquivo::Mestre, kVersao02), 260);
    EXPECT_EQ(TamanhoLinha(TipoArquivo::Destinatario, kVersao02), 260);
    EXPECT_EQ(TamanhoLinha(TipoArquivo::Item, kVersao02), 256);
    // A tail of 100 bytes, shorter than one 260-byte line, is not counted, so 2700 bytes give 10
    // Mestre records.
    EXPECT_EQ(QuantidadeRegistros(260 * 10 + 100, TipoArquivo::Mestre, kVersao02), 10);
    EXPECT_EQ(QuantidadeRegistros(260 * 10, TipoArquivo::Item, kVersao02), 10);
    // The Mestre v_02 line is 4 bytes longer than v_01, and its digest column sits 4 further: 227
    // against 223.
    EXPECT_EQ(CampoAutenticacaoRegistro(TipoArquivo::Mestre, kVersao02).coluna, 227);
    EXPECT_EQ(CampoAutenticacaoRegistro(TipoArquivo::Mestre, kVersao01).coluna, 223);
    EXPECT_EQ(CampoAutenticacaoRegistro(TipoArquivo::Item, kVersao02).coluna, 223);
}

TEST(Registros, SoOSMaiusculoCancela) {
    std::string linha(254, ' ');
    EXPECT_FALSE(Cancelado(linha, Mestre::Situacao));
    // Only an uppercase 'S' at index 195, where Mestre::Situacao reads, marks the record as
    // cancelled.
    linha[195] = 's';
    EXPECT_FALSE(Cancelado(linha, Mestre::Situacao));
    linha[195] = 'S';
    EXPECT_TRUE(Cancelado(linha, Mestre::Situacao));
}

TEST(Registros, AutenticacaoDoDocumentoUsa59Caracteres) {
    std::string m(254, '0');
    m.replace(0, 14, "12345678000195");
    m.replace(94, 9, "000000042");
    // The digest covers 59 characters: 14 + 9 + 36. Every other byte is '0', so the test does not
    // show which columns supply the last 36.
    const std::string esperado = MD5HexTexto(
        "12345678000195"
        "000000042" +
        std::string(36, '0'));
    EXPECT_EQ(CalculaAutenticacaoDocumento(m), esperado);
}

// Item positions past 2 GiB: a sparse file with real records after the mark.
TEST(Registros, PosicoesDe64BitsNumArquivoEsparso) {
    teste::PastaTemporaria pasta;
    const auto caminho = pasta / "SP0011207NI.001";
    // (2^31)/256 + 5 = 8388613, so the record starts at byte 2147485184, past the signed 32-bit
    // limit.
    const std::int64_t indice = (std::int64_t(1) << 31) / 256 + 5;  // beyond 2 GiB
    const std::int64_t registros = indice + 2;
    {
        const int fd = ::open(caminho.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        // Sets the full length without writing, so the file is all zero holes except the one
        // record.
        ASSERT_EQ(::ftruncate(fd, registros * 256), 0);
        std::string linha(254, 'x');
        linha.replace(33, 9, "123456789");
        linha += "\r\n";
        ASSERT_EQ(::pwrite(fd, linha.data(), 256, indice * 256), 256);
        ::close(fd);
    }
    ArquivoLeitura arquivo(caminho);
    EXPECT_GT(arquivo.Tamanho(), std::int64_t(1) << 31);
    EXPECT_EQ(QuantidadeRegistros(arquivo, TipoArquivo::Item, kVersao02), registros);
    const std::string lido = LeRegistro(arquivo, TipoArquivo::Item, kVersao02, indice);
    ASSERT_EQ(lido.size(), 256u);
    EXPECT_EQ(Campo(lido, Item::Numero), "123456789");
    // An index equal to the record count is past the end and yields an empty string.
    EXPECT_EQ(LeRegistro(arquivo, TipoArquivo::Item, kVersao02, registros).size(), 0u);
}
