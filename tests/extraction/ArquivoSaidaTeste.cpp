#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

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

constexpr ModoTemporario kModos[] = {ModoTemporario::SemNome, ModoTemporario::Nomeado};

std::string NomeModo(ModoTemporario modo) {
    return modo == ModoTemporario::SemNome ? "sem nome" : "nomeado";
}

// Whether the folder's file system makes nameless files (O_TMPFILE).
bool FazSemNome(const fs::path& pasta) {
    const int fd = ::open(pasta.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

std::size_t Entradas(const fs::path& pasta) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(pasta), fs::directory_iterator()));
}

// Puts a link to `alvo` where the file's temporary name was.
void TrocaPorAtalho(const ArquivoSaida& s, const fs::path& alvo) {
    fs::remove(s.Temporario());
    fs::create_symlink(alvo, s.Temporario());
}

}  // namespace

// Aligned blocks, a tail, unaligned buffers and batches out of order all land where they belong,
// and the digest covers the bytes in file order, with and without a name while written. A
// nameless file shows in the folder only once it is named.
TEST(ArquivoSaida, BlocosAlinhadosECaudas_ConteudoEChave) {
    for (const ModoTemporario modo : kModos) {
        SCOPED_TRACE(NomeModo(modo));
        teste::PastaTemporaria pasta;
        const std::size_t bloco = 2 * ArquivoSaida::kAlinhamento;
        BufferAlinhado a = NovoBufferAlinhado(bloco), b = NovoBufferAlinhado(bloco);
        std::memset(a.get(), 'a', bloco);
        std::memset(b.get(), 'b', bloco);
        const std::string cauda(300, 'c');
        const bool semNome = modo == ModoTemporario::SemNome && FazSemNome(pasta.Caminho());
        {
            ArquivoSaida s(pasta / "ordem", modo);
            s.Escreve(a.get(), bloco);
            s.Escreve(b.get() + 1, 777);  // unaligned buffer and length
            s.Escreve(cauda.data(), cauda.size());
            s.Fecha();
            EXPECT_EQ(Entradas(pasta.Caminho()), semNome ? 0u : 1u);
            EXPECT_EQ(s.Temporario().empty(), semNome);
            EXPECT_EQ(s.Nomeia(), semNome);
            EXPECT_EQ(Entradas(pasta.Caminho()), 1u);
            s.Confirma();
            const std::string esperado = std::string(bloco, 'a') + std::string(777, 'b') + cauda;
            EXPECT_EQ(teste::LeArquivo(pasta / "ordem"), esperado);
            EXPECT_EQ(s.Chave(), MD5HexTexto(esperado));
        }
        {
            ArquivoSaida s(pasta / "fora", modo);
            s.Grava(static_cast<std::int64_t>(bloco), b.get(), 1000);  // the last batch first
            s.Grava(0, a.get(), bloco);
            s.Digere(a.get(), bloco);
            s.Digere(b.get(), 1000);
            s.Fecha();
            s.Confirma();  // named on the way when it has no name
            const std::string esperado = std::string(bloco, 'a') + std::string(1000, 'b');
            EXPECT_EQ(teste::LeArquivo(pasta / "fora"), esperado);
            EXPECT_EQ(s.Chave(), MD5HexTexto(esperado));
        }
        EXPECT_EQ(Entradas(pasta.Caminho()), 2u);
    }
}

TEST(ArquivoSaida, SemConfirmar_NadaFicaEOAnteriorSobrevive) {
    for (const ModoTemporario modo : kModos) {
        SCOPED_TRACE(NomeModo(modo));
        teste::PastaTemporaria pasta;
        std::ofstream(pasta / "RJ.001") << "conjunto anterior";
        {
            ArquivoSaida s(pasta / "RJ.001", modo);
            s.Escreve("novo", 4);
            s.Fecha();
            s.Nomeia();
        }
        EXPECT_EQ(teste::LeArquivo(pasta / "RJ.001"), "conjunto anterior");
        EXPECT_EQ(Entradas(pasta.Caminho()), 1u);
        EXPECT_THROW(ArquivoSaida(pasta / "nao-existe" / "x", modo), ErroArquivo);
    }
}

// The temporary name swapped for a link (right after a named file was created, or once a
// nameless one got its name): the records (direct writes included) still go into the file
// created, never into the link's target, and the link is not given the final name.
TEST(ArquivoSaida, TemporarioTrocadoPorAtalho_NemEscreveNoAlvoNemConfirma) {
    for (const ModoTemporario modo : kModos) {
        SCOPED_TRACE(NomeModo(modo));
        teste::PastaTemporaria pasta;
        std::ofstream(pasta / "alvo") << "de outro";
        ArquivoSaida s(pasta / "RJ0011207NI.001", modo);
        if (!s.Temporario().empty()) TrocaPorAtalho(s, pasta / "alvo");
        const BufferAlinhado bloco = NovoBufferAlinhado(2 * ArquivoSaida::kAlinhamento);
        std::memset(bloco.get(), 'R', 2 * ArquivoSaida::kAlinhamento);
        s.Escreve(bloco.get(), 2 * ArquivoSaida::kAlinhamento);
        s.Escreve("tail", 4);
        s.Fecha();
        if (s.Nomeia()) TrocaPorAtalho(s, pasta / "alvo");
        EXPECT_THROW(s.Confirma(), ErroArquivo);
        EXPECT_EQ(teste::LeArquivo(pasta / "alvo"), "de outro");
        EXPECT_FALSE(fs::exists(fs::symlink_status(pasta / "RJ0011207NI.001")));
    }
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
    c.Nomeia();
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
