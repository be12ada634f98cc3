#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "extraction/ArquivoSaida.h"
#include "extraction/ConfirmaConjunto.h"
#include "formats/Erros.h"
#include "support/Arquivos.h"
#include "support/PastaTemporaria.h"

using namespace triador;
namespace fs = std::filesystem;

namespace {

// Every entry of a folder with its bytes.
std::map<std::string, std::string> Conteudo(const fs::path& pasta) {
    std::map<std::string, std::string> m;
    for (const auto& e : fs::directory_iterator(pasta))
        m[e.path().filename()] = teste::LeArquivo(e.path());
    return m;
}

// Puts a link to `alvo` where the file's temporary name was.
void TrocaPorAtalho(const ArquivoSaida& s, const fs::path& alvo) {
    fs::remove(s.Temporario());
    fs::create_symlink(alvo, s.Temporario());
}

}  // namespace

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

// The temporary name swapped for a link after the file was created: the records (direct
// writes included) still go into the file created, never into the link's target, and the link
// is not given the final name.
TEST(ArquivoSaida, TemporarioTrocadoPorAtalho_NemEscreveNoAlvoNemConfirma) {
    teste::PastaTemporaria pasta;
    std::ofstream(pasta / "alvo") << "de outro";
    ArquivoSaida s(pasta / "RJ0011207NI.001");
    TrocaPorAtalho(s, pasta / "alvo");
    const BufferAlinhado bloco = NovoBufferAlinhado(2 * ArquivoSaida::kAlinhamento);
    std::memset(bloco.get(), 'R', 2 * ArquivoSaida::kAlinhamento);
    s.Escreve(bloco.get(), 2 * ArquivoSaida::kAlinhamento);
    s.Escreve("tail", 4);
    s.Fecha();
    EXPECT_THROW(s.Confirma(), ErroArquivo);
    EXPECT_EQ(teste::LeArquivo(pasta / "alvo"), "de outro");
    EXPECT_FALSE(fs::exists(fs::symlink_status(pasta / "RJ0011207NI.001")));
}

// A rename that fails after others succeeded: the earlier set comes back byte for byte, and
// nothing of the new one or of the way it was kept aside stays.
TEST(ConfirmaConjunto, FalhaNoMeio_ConjuntoAnteriorVolta) {
    teste::PastaTemporaria pasta;
    const char* nomes[] = {"RJ0011207NM.001", "RJ0011207NI.001", "RJ0011207NC.001"};
    for (const char* nome : nomes) std::ofstream(pasta / nome) << "anterior " << nome;
    const auto antes = Conteudo(pasta.Caminho());
    ArquivoSaida m(pasta / nomes[0]), i(pasta / nomes[1]), c(pasta / nomes[2]);
    for (ArquivoSaida* s : {&m, &i, &c}) {
        s->Escreve("novo", 4);
        s->Fecha();
    }
    TrocaPorAtalho(c, pasta / nomes[0]);
    try {
        ConfirmaConjunto({&m, &i, &c});
        ADD_FAILURE() << "no error";
    } catch (const ErroArquivo& e) {
        EXPECT_NE(std::string(e.what()).find(nomes[2]), std::string::npos) << e.what();
    }
    fs::remove(c.Temporario());  // the link put there, which the file's own clean-up also drops
    EXPECT_EQ(Conteudo(pasta.Caminho()), antes);
}

// A folder under one of the names: nothing is replaced at all.
TEST(ConfirmaConjunto, AlvoQueEPasta_NadaESubstituido) {
    teste::PastaTemporaria pasta;
    std::ofstream(pasta / "M") << "anterior";
    fs::create_directories(pasta / "C" / "dentro");
    ArquivoSaida m(pasta / "M"), c(pasta / "C");
    for (ArquivoSaida* s : {&m, &c}) {
        s->Escreve("novo", 4);
        s->Fecha();
    }
    EXPECT_THROW(ConfirmaConjunto({&m, &c}), ErroArquivo);
    EXPECT_EQ(teste::LeArquivo(pasta / "M"), "anterior");
}
