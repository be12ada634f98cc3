#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "extraction/ArquivoSaida.h"
#include "extraction/ConfirmaConjunto.h"
#include "extraction/RegistroTroca.h"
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
// nothing of the new one, of the way it was kept aside or of the record stays.
TEST(ConfirmaConjunto, FalhaNoMeio_ConjuntoAnteriorVolta) {
    for (const ModoTemporario modo : kModos) {
        SCOPED_TRACE(NomeModo(modo));
        teste::PastaTemporaria pasta;
        const char* nomes[] = {"RJ0011207NM.001", "RJ0011207NI.001", "RJ0011207NC.001"};
        for (const char* nome : nomes) std::ofstream(pasta / nome) << "anterior " << nome;
        const auto antes = Conteudo(pasta.Caminho());
        RegistroTroca registro(pasta.Caminho(), nomes[2]);
        ArquivoSaida m(pasta / nomes[0], modo), i(pasta / nomes[1], modo),
            c(pasta / nomes[2], modo);
        for (ArquivoSaida* s : {&m, &i, &c}) {
            s->Escreve("novo", 4);
            s->Fecha();
        }
        c.Nomeia();
        TrocaPorAtalho(c, pasta / nomes[0]);
        try {
            ConfirmaConjunto({&m, &i, &c}, registro);
            ADD_FAILURE() << "no error";
        } catch (const ErroArquivo& e) {
            EXPECT_NE(std::string(e.what()).find(nomes[2]), std::string::npos) << e.what();
        }
        fs::remove(c.Temporario());  // the link put there, which the file's own clean-up also drops
        EXPECT_EQ(Conteudo(pasta.Caminho()), antes);
    }
}

// The order of the final step, seen from its first rename: the new files flushed and named,
// the record complete with every name and size, the earlier files kept aside. Once done, only
// the new set is left.
TEST(ConfirmaConjunto, RegistroCompletoAntesDaPrimeiraTroca_NadaSobraDepois) {
    for (const ModoTemporario modo : kModos) {
        SCOPED_TRACE(NomeModo(modo));
        teste::PastaTemporaria pasta;
        std::ofstream(pasta / "M") << "anterior";
        RegistroTroca registro(pasta.Caminho(), "C");
        ArquivoSaida m(pasta / "M", modo), c(pasta / "C", modo);
        for (const ArquivoSaida* s : {&m, &c})  // named ones from the start, as a run does
            if (!s->Temporario().empty()) registro.Temporario(s->Temporario());
        m.Escreve("novo M", 6);
        c.Escreve("novo C!", 7);
        m.Fecha();
        c.Fecha();
        std::vector<std::size_t> chamadas;
        Troca vista;
        std::string guardadoVisto, temporarioVisto;
        ConfirmaConjunto({&m, &c}, registro, [&](std::size_t n) {
            chamadas.push_back(n);
            if (n != 0) return;
            vista = LeTroca(teste::LeArquivo(registro.Caminho()), registro.Caminho());
            if (vista.arquivos.empty()) return;
            guardadoVisto = teste::LeArquivo(pasta / vista.arquivos[0].guardado);
            temporarioVisto = teste::LeArquivo(pasta / vista.arquivos[0].temporario);
        });
        EXPECT_EQ(chamadas, (std::vector<std::size_t>{0, 1}));
        ASSERT_EQ(vista.arquivos.size(), 2u);
        EXPECT_EQ(vista.conjunto, "C");
        const ArquivoTroca& am = vista.arquivos[0];
        const ArquivoTroca& ac = vista.arquivos[1];
        EXPECT_EQ(am.final, "M");
        EXPECT_EQ(am.tamanho, 6);
        EXPECT_EQ(am.tamanhoAnterior, 8);
        EXPECT_EQ(am.temporario, m.Temporario().filename().string());
        EXPECT_EQ(ac.final, "C");
        EXPECT_EQ(ac.tamanho, 7);
        EXPECT_EQ(ac.tamanhoAnterior, -1);
        EXPECT_TRUE(ac.guardado.empty());
        // Every temporary name is listed, once.
        std::vector<std::string> temporarios = vista.temporarios;
        std::sort(temporarios.begin(), temporarios.end());
        std::vector<std::string> esperados = {am.temporario, ac.temporario};
        std::sort(esperados.begin(), esperados.end());
        EXPECT_EQ(temporarios, esperados);
        EXPECT_EQ(Conteudo(pasta.Caminho()),
                  (std::map<std::string, std::string>{{"C", "novo C!"}, {"M", "novo M"}}));
        EXPECT_EQ(guardadoVisto, "anterior");
        EXPECT_EQ(temporarioVisto, "novo M");
    }
}

// A folder under one of the names: nothing is replaced at all.
TEST(ConfirmaConjunto, AlvoQueEPasta_NadaESubstituido) {
    teste::PastaTemporaria pasta;
    std::ofstream(pasta / "M") << "anterior";
    fs::create_directories(pasta / "C" / "dentro");
    {
        RegistroTroca registro(pasta.Caminho(), "C");
        ArquivoSaida m(pasta / "M"), c(pasta / "C");
        for (ArquivoSaida* s : {&m, &c}) {
            s->Escreve("novo", 4);
            s->Fecha();
        }
        EXPECT_THROW(ConfirmaConjunto({&m, &c}, registro), ErroArquivo);
    }
    EXPECT_EQ(teste::LeArquivo(pasta / "M"), "anterior");
    EXPECT_EQ(Entradas(pasta.Caminho()), 2u);
}
