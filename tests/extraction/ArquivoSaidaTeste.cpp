#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "extraction/ArquivoSaida.h"
#include "formats/Erros.h"
#include "support/Arquivos.h"
#include "support/PastaTemporaria.h"

using namespace triador;
namespace fs = std::filesystem;

namespace {}  // namespace

// Aligned blocks, a tail, unaligned buffers and batches out of order all land where they belong,
// and the digest covers the bytes in file order.
TEST(ArquivoSaida, BlocosAlinhadosECaudas_ConteudoEChave) {
    teste::PastaTemporaria pasta;
    const std::size_t bloco = 2 * ArquivoSaida::kAlinhamento;
    BufferAlinhado a = NovoBufferAlinhado(bloco), b = NovoBufferAlinhado(bloco);
    std::memset(a.get(), 'a', bloco);
    std::memset(b.get(), 'b', bloco);
    const std::string cauda(300, 'c');
    {
        ArquivoSaida s(pasta / "ordem");
        s.Escreve(a.get(), bloco);
        s.Escreve(b.get() + 1, 777);  // unaligned buffer and length
        s.Escreve(cauda.data(), cauda.size());
        s.Fecha();
        s.Confirma();
        const std::string esperado = std::string(bloco, 'a') + std::string(777, 'b') + cauda;
        EXPECT_EQ(teste::LeArquivo(pasta / "ordem"), esperado);
        EXPECT_EQ(s.Chave(), MD5HexTexto(esperado));
    }
    {
        ArquivoSaida s(pasta / "fora");
        s.Grava(static_cast<std::int64_t>(bloco), b.get(), 1000);  // the last batch first
        s.Grava(0, a.get(), bloco);
        s.Digere(a.get(), bloco);
        s.Digere(b.get(), 1000);
        s.Fecha();
        s.Confirma();
        const std::string esperado = std::string(bloco, 'a') + std::string(1000, 'b');
        EXPECT_EQ(teste::LeArquivo(pasta / "fora"), esperado);
        EXPECT_EQ(s.Chave(), MD5HexTexto(esperado));
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(pasta.Caminho()), fs::directory_iterator()), 2);
}

TEST(ArquivoSaida, SemConfirmar_NadaFicaEOAnteriorSobrevive) {
    teste::PastaTemporaria pasta;
    std::ofstream(pasta / "RJ.001") << "conjunto anterior";
    {
        ArquivoSaida s(pasta / "RJ.001");
        s.Escreve("novo", 4);
        s.Fecha();
    }
    EXPECT_EQ(teste::LeArquivo(pasta / "RJ.001"), "conjunto anterior");
    EXPECT_EQ(std::distance(fs::directory_iterator(pasta.Caminho()), fs::directory_iterator()), 1);
    EXPECT_THROW(ArquivoSaida(pasta / "nao-existe" / "x"), ErroArquivo);
}
