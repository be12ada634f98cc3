/*
 * Tests MD5Arquivo, the digest of a whole file read in 4096-byte blocks while a progress sink is
 * told the maximum once and then each block's position. Relatorio records each report, and Grava
 * writes predictable bytes. The expected digests come from MD5HexTexto over the same bytes, or
 * from the md5sum program. The channel of the reports follows the file's path. A stop token ends
 * the reading with ExecucaoCancelada, and a missing file raises ErroArquivo.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "formats/Erros.h"
#include "formats/Md5.h"
#include "formats/Md5Arquivo.h"
#include "formats/Progresso.h"
#include "formats/RegistroControle.h"
#include "support/Arquivos.h"
#include "support/PastaTemporaria.h"

using namespace triador;

namespace {

// Keeps every Inicia and Avanca call as a channel and value pair, so tests can count the reports
// and compare the maximum with the last position.
struct Relatorio : ProgressoArquivo {
    std::vector<std::pair<CanalProgresso, std::int64_t>> inicios, avancos;
    std::stop_source* paraApos = nullptr;  // asks a stop at the first report of progress
    void Inicia(CanalProgresso c, std::int64_t m) override { inicios.push_back({c, m}); }
    void Avanca(CanalProgresso c, std::int64_t f) override {
        avancos.push_back({c, f});
        // Asking the stop from inside a report shows how many reports still arrive after the token
        // is set but before MD5Arquivo looks at it.
        if (paraApos) paraApos->request_stop();
    }
};

std::string Grava(const std::filesystem::path& p, std::size_t tamanho) {
    std::string bytes(tamanho, '\0');
    // Only the low byte of the value is kept: for i = 1, 7919 >> 3 is 989, stored as 221.
    // Neighbouring bytes therefore differ, and a misplaced block changes the digest.
    for (std::size_t i = 0; i < tamanho; ++i) bytes[i] = static_cast<char>((i * 7919) >> 3);
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // the digest reads it.
    std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(tamanho));
    return bytes;
}

}  // namespace

TEST(MD5Arquivo, ArquivoVazioIniciaComZeroEUmRelatorioDeZero) {
    teste::PastaTemporaria pasta;
    Grava(pasta / "SP0011207NM.001", 0);
    Relatorio r;
    EXPECT_EQ(MD5Arquivo(pasta / "SP0011207NM.001", &r), "D41D8CD98F00B204E9800998ECF8427E");
    // Even zero bytes give one Inicia with maximum 0 and one Avanca reaching it, so a progress bar
    // still ends.
    ASSERT_EQ(r.inicios.size(), 1u);
    EXPECT_EQ(r.inicios[0].second, 0);
    ASSERT_EQ(r.avancos.size(), 1u);
    EXPECT_EQ(r.avancos[0].second, 0);
}

TEST(MD5Arquivo, UmRelatorioPorBlocoDe4096SemLeituraExtra) {
    teste::PastaTemporaria pasta;
    for (std::size_t tamanho :
         {std::size_t(4096 * 3), std::size_t(4096 * 3 + 10), std::size_t(100)}) {
        const auto caminho = pasta / "SP0011207ND.001";
        const std::string bytes = Grava(caminho, tamanho);
        Relatorio r;
        EXPECT_EQ(MD5Arquivo(caminho, &r), MD5HexTexto(bytes));
        // Rounds up: 12288 bytes give 3 blocks, 12298 give 4 and 100 give 1, with one Avanca per
        // block.
        const std::size_t blocos = (tamanho + 4095) / 4096;
        ASSERT_EQ(r.avancos.size(), blocos) << tamanho;
        // An ND name selects the Destinatario channel, whose maximum is the byte count.
        EXPECT_EQ(r.inicios[0],
                  std::make_pair(CanalProgresso::Destinatario, std::int64_t(tamanho)));
        EXPECT_EQ(r.avancos.back().second, static_cast<std::int64_t>(tamanho));
        // With a single block, the first report is already the full size, not 4096.
        if (blocos > 1) {
            EXPECT_EQ(r.avancos[0].second, 4096);
        }
    }
}

// A stop asked during a read ends the digest before the next read, with ExecucaoCancelada.
TEST(MD5Arquivo, ParadaPedidaEncerraAntesDaLeituraSeguinte) {
    teste::PastaTemporaria pasta;
    Grava(pasta / "SP0011207NM.001", 4096 * 40);
    std::stop_source parada;
    Relatorio r;
    r.paraApos = &parada;
    EXPECT_THROW(MD5Arquivo(pasta / "SP0011207NM.001", &r, parada.get_token()), ExecucaoCancelada);
    EXPECT_EQ(r.avancos.size(), 16u);  // one read of 16 blocks, then the stop
    // A fresh source and an empty Relatorio show that the same file, read without a stop, reports
    // all 40 blocks.
    parada = std::stop_source{};
    r = Relatorio{};
    EXPECT_NO_THROW(MD5Arquivo(pasta / "SP0011207NM.001", &r, parada.get_token()));
    EXPECT_EQ(r.avancos.size(), 40u);
}

TEST(MD5Arquivo, ItemContaEmDezenasDeBytes) {
    teste::PastaTemporaria pasta;
    Grava(pasta / "SP0011207NI.001", 5000);
    Relatorio r;
    MD5Arquivo(pasta / "SP0011207NI.001", &r);
    // The Item channel counts tens of bytes: 5000 bytes give a maximum of 500. The first 4096-byte
    // block reports 409 (integer division), and the last report reaches 500.
    EXPECT_EQ(r.inicios[0], std::make_pair(CanalProgresso::Item, std::int64_t(500)));
    ASSERT_EQ(r.avancos.size(), 2u);
    EXPECT_EQ(r.avancos[0].second, 409);
    EXPECT_EQ(r.avancos[1].second, 500);
}

TEST(MD5Arquivo, CanalEscolhidoPeloCaminho) {
    EXPECT_EQ(CanalDoCaminho("/v/SP0011207NM.001"), CanalProgresso::Mestre);
    EXPECT_EQ(CanalDoCaminho("/v/SP0011207NI.001"), CanalProgresso::Item);
    EXPECT_EQ(CanalDoCaminho("/v/SP0011207ND.001"), CanalProgresso::Destinatario);
    // Letters in the folders count as well: these two paths expect Mestre although the first file
    // name carries I.
    EXPECT_EQ(CanalDoCaminho("/ARQUIVOSM.2012/SP0011207NI.001"), CanalProgresso::Mestre);
    EXPECT_EQ(CanalDoCaminho("/v/I.M./x"), CanalProgresso::Mestre);
}

TEST(MD5Arquivo, ArquivoAusenteNomeiaOCaminho) {
    try {
        // No progress sink is passed; the message must contain the full path as given.
        MD5Arquivo("/nao/existe/SP0011207NM.001", nullptr);
        FAIL();
    } catch (const ErroArquivo& e) {
        EXPECT_NE(std::string(e.what()).find("/nao/existe/SP0011207NM.001"), std::string::npos);
    }
}

// A sparse file of more than 4 GiB: digested whole (as md5sum does), with its progress scaled
// so that the bars' maximum still fits in 32 bits and the last report reaches it.
TEST(MD5Arquivo, ArquivoDe4GiBOuMaisEDigeridoInteiro) {
    teste::PastaTemporaria pasta;
    const auto caminho = pasta / "SP0011207NM.001";  // Mestre: progress in bytes
    // 2^32 + 12288 + 17 = 4294979601 bytes, past any 32-bit count. Seeking before the write leaves
    // a gap that reads back as zero bytes.
    const std::int64_t tamanho = (std::int64_t(1) << 32) + 4096 * 3 + 17;
    {
        std::ofstream f(caminho, std::ios::binary);
        f.seekp(tamanho - 3);
        f.write("fim", 3);
    }
    Relatorio r;
    const std::string chave = MD5Arquivo(caminho, &r);
    // md5sum prints 32 lowercase hex digits first; they are upper-cased to match MD5Arquivo's
    // form.
    const teste::SaidaPrograma md5sum = teste::ExecutaPrograma("md5sum '" + caminho.string() + "'");
    ASSERT_EQ(md5sum.status, 0);
    EXPECT_EQ(chave, Maiusculas(md5sum.texto.substr(0, 32)));
    ASSERT_EQ(r.inicios.size(), 1u);
    EXPECT_LE(r.inicios[0].second, 0xFFFFFFFFLL);
    // With a size just over 2^32, this lower bound means the maximum was shrunk by less than a
    // factor of four.
    EXPECT_GT(r.inicios[0].second, 0xFFFFFFFFLL / 4);
    EXPECT_EQ(r.avancos.back().second, r.inicios[0].second);
}
