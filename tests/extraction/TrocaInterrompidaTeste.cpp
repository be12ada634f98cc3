// A run killed during its final step, or while it copies, and the next run into the folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "ExtracaoInterrompida.h"
#include "GeradorVolume.h"
#include "app/ModeloPrincipal.h"
#include "extraction/ExtraiUF.h"
#include "formats/Erros.h"
#include "support/Arquivos.h"
#include "support/DialogosFalsos.h"
#include "support/PastaTemporaria.h"

using namespace triador;
using namespace triador::gerador;
namespace fs = std::filesystem;

namespace {

// The new files in the order of the final step's renames.
const std::string kNomes[] = {"RJ0011207NM.001", "RJ0011207NI.001", "RJ0011207ND.001",
                              "RJ0011207NC.001"};
const std::string kRegistro = ".RJ0011207NC.001.triador-troca";
constexpr ModoTemporario kModos[] = {ModoTemporario::SemNome, ModoTemporario::Nomeado};

std::string NomeModo(ModoTemporario modo) {
    return modo == ModoTemporario::SemNome ? "sem nome" : "nomeado";
}

DocumentoGerado Doc(const std::string& uf, std::int64_t valor = 10000) {
    DocumentoGerado d;
    d.uf = uf;
    d.itens[0].valor = d.itens[0].bcicms = valor;
    return d;
}

// Two sets with the same file names and other records: A's RJ set is the earlier one in the
// destination, B's the one a run was putting in its place.
struct DoisConjuntos {
    teste::PastaTemporaria pasta;
    teste::DialogosFalsos dialogos;
    ModeloPrincipal a{dialogos, SeparadoresBrasileiros()}, b{dialogos, SeparadoresBrasileiros()};
    fs::path destino = pasta / "destino";
    std::map<std::string, std::string> anterior, novo;

    explicit DoisConjuntos(bool comAnterior = true) {
        Abre(a, "a", {Doc("SP"), Doc("RJ"), Doc("MG")});
        Abre(b, "b", {Doc("SP"), Doc("RJ", 777), Doc("RJ"), Doc("MG")});
        Extrai(b, pasta / "so-b");
        novo = teste::Conteudo(pasta / "so-b");
        if (!comAnterior) return;
        Extrai(a, destino);
        anterior = teste::Conteudo(destino);
    }
    void Abre(ModeloPrincipal& modelo, const std::string& nome, std::vector<DocumentoGerado> docs) {
        OpcoesVolume o;
        o.pasta = pasta / nome;
        fs::create_directories(o.pasta);
        const VolumeGerado v = GeraVolume(o, std::move(docs));
        EXPECT_TRUE(modelo.Abre(v.controle.string()));
    }
    static void Extrai(const ModeloPrincipal& modelo, const fs::path& pasta) {
        EXPECT_TRUE(
            ExtraiUF(modelo.volume, "RJ", "do RJ", pasta.string(), nullptr).valor.Gravada());
    }
    // The RJ files in the destination.
    std::map<std::string, std::string> RJ() const {
        std::map<std::string, std::string> m = teste::Conteudo(destino);
        std::erase_if(m, [](const auto& par) { return !par.first.starts_with("RJ"); });
        return m;
    }
    // The next run into the destination, of another UF.
    ResultadoExtracao Proxima() const {
        return ExtraiUF(a.volume, "MG", "de MG", destino.string(), nullptr);
    }
    std::string Frase(const std::string& inicio, const std::string& fim) const {
        return inicio + " do conjunto \"" + (destino / kNomes[3]).string() + "\" " + fim;
    }
    std::string Concluida() const {
        return Frase("Uma extração interrompida durante a troca dos arquivos",
                     "foi concluída agora: os arquivos novos estão no lugar.");
    }
    std::string Desfeita() const {
        return Frase("Uma extração interrompida durante a troca dos arquivos",
                     "foi desfeita agora: os arquivos de antes dela estão no lugar.");
    }
    std::string TemporariosRemovidos() const {
        return Frase("Os arquivos temporários de uma extração interrompida",
                     "foram removidos; os arquivos do conjunto não foram alterados.");
    }
    // Removes the new file still under its temporary name for `final`; true when there was one.
    bool PerdeNovo(const std::string& final) const {
        for (const auto& [nome, bytes] : teste::Ocultos(destino))
            if (nome.starts_with("." + final + ".") && nome.ends_with(".tmp"))
                return fs::remove(destino / nome);
        return false;
    }
};

}  // namespace

// Killed before each rename of its final step, with and without names for the new files: the
// first renamed files are new, the others as they were, and the record stays. The next run
// into the folder finishes the step when every new file is there, and undoes it when one was
// lost; either way it says so and nothing of ours is left.
TEST(TrocaInterrompida, MortaAntesDeCadaTroca_ProximaExtracaoConcluiOuDesfaz) {
    for (const ModoTemporario modo : kModos) {
        for (std::size_t n = 0; n < 4; ++n) {
            for (const bool perde : {false, true}) {
                SCOPED_TRACE(NomeModo(modo) + ", morta antes da troca " + std::to_string(n) +
                             (perde ? ", um arquivo novo perdido" : ""));
                DoisConjuntos d;
                ASSERT_TRUE(teste::ExtraiEMorre(d.b.volume, "RJ", d.destino, {n, false, modo}));
                const auto misto = d.RJ();
                for (std::size_t k = 0; k < 4; ++k)
                    EXPECT_EQ(misto.at(kNomes[k]), (k < n ? d.novo : d.anterior).at(kNomes[k]))
                        << kNomes[k];
                EXPECT_TRUE(fs::exists(d.destino / kRegistro));
                if (perde) {
                    ASSERT_TRUE(d.PerdeNovo(kNomes[n]));
                }

                const ResultadoExtracao r = d.Proxima();
                ASSERT_TRUE(r.Feito()) << r.Texto();
                EXPECT_TRUE(r.valor.Gravada());
                EXPECT_EQ(r.valor.retomadas,
                          std::vector<std::string>{perde ? d.Desfeita() : d.Concluida()});
                EXPECT_EQ(d.RJ(), perde ? d.anterior : d.novo);
                EXPECT_TRUE(teste::Ocultos(d.destino).empty());
            }
        }
    }
}

// The same into a folder with no earlier set: undone, the new files go altogether.
TEST(TrocaInterrompida, SemConjuntoAnterior_DesfeitaNadaFica) {
    for (const ModoTemporario modo : kModos) {
        for (const bool perde : {false, true}) {
            SCOPED_TRACE(NomeModo(modo) + (perde ? ", um arquivo novo perdido" : ""));
            DoisConjuntos d(false);
            ASSERT_TRUE(teste::ExtraiEMorre(d.b.volume, "RJ", d.destino, {2, false, modo}));
            EXPECT_EQ(d.RJ().size(), 2u);
            if (perde) {
                ASSERT_TRUE(d.PerdeNovo(kNomes[3]));
            }
            const ResultadoExtracao r = d.Proxima();
            EXPECT_EQ(r.valor.retomadas,
                      std::vector<std::string>{perde ? d.Desfeita() : d.Concluida()});
            const std::map<std::string, std::string> nada;
            EXPECT_EQ(d.RJ(), perde ? nada : d.novo);
            EXPECT_TRUE(teste::Ocultos(d.destino).empty());
        }
    }
}

// Killed while the records are copied: the named temporary files the record lists go, nameless
// ones went with the process; the earlier set was never touched.
TEST(TrocaInterrompida, MortaDuranteACopia_TemporariosRemovidosConjuntoIntacto) {
    for (const ModoTemporario modo : kModos) {
        SCOPED_TRACE(NomeModo(modo));
        DoisConjuntos d;
        ASSERT_TRUE(teste::ExtraiEMorre(d.b.volume, "RJ", d.destino, {0, true, modo}));
        const auto ocultos = teste::Ocultos(d.destino);
        EXPECT_TRUE(ocultos.count(kRegistro));
        EXPECT_EQ(ocultos.size(), modo == ModoTemporario::Nomeado ? 4u : 1u);
        EXPECT_EQ(d.RJ(), d.anterior);
        const ResultadoExtracao r = d.Proxima();
        EXPECT_EQ(r.valor.retomadas, std::vector<std::string>{d.TemporariosRemovidos()});
        EXPECT_EQ(d.RJ(), d.anterior);
        EXPECT_TRUE(teste::Ocultos(d.destino).empty());
    }
}

// Files of the user's named like our temporary and kept-aside files, of a process that is gone
// or of this one, are never taken for ours: neither by a run nor by the next run's recovery.
TEST(TrocaInterrompida, ArquivosDoUsuarioComNomesComoOsNossos_Ficam) {
    std::fflush(nullptr);
    const pid_t morto = fork();
    if (morto == 0) _exit(0);
    waitpid(morto, nullptr, 0);
    const std::string finado = std::to_string(morto), vivo = std::to_string(getpid());
    const std::vector<std::string> doUsuario = {
        ".backup.2024-01.tmp",
        ".notas.txt.999999-1.tmp",
        ".RJ0011207NI.001." + finado + "-0.tmp",
        ".RJ0011207NM.001." + finado + "-0.anterior",
        ".RJ0011207NC.001." + vivo + "-0.tmp",  // the name this process would take first
        ".RJ0011207NM.001." + vivo + "-0.anterior",
        "dados.txt"};
    for (const ModoTemporario modo : kModos) {
        SCOPED_TRACE(NomeModo(modo));
        DoisConjuntos d;
        for (const std::string& nome : doUsuario) GravaArquivo(d.destino / nome, "meu " + nome);
        ASSERT_TRUE(teste::ExtraiEMorre(d.b.volume, "RJ", d.destino, {1, false, modo}));
        EXPECT_EQ(d.Proxima().valor.retomadas, std::vector<std::string>{d.Concluida()});
        EXPECT_EQ(d.RJ(), d.novo);
        OpcoesGravacao opcoes;
        opcoes.temporario = modo;
        EXPECT_TRUE(
            ExtraiUF(d.a.volume, "RJ", "do RJ", d.destino.string(), nullptr, {}, opcoes).Feito());
        EXPECT_EQ(d.RJ(), d.anterior);
        std::map<std::string, std::string> esperados;
        for (const std::string& nome : doUsuario)
            if (nome.front() == '.') esperados[nome] = "meu " + nome;
        EXPECT_EQ(teste::Ocultos(d.destino), esperados);
        EXPECT_EQ(teste::LeArquivo(d.destino / "dados.txt"), "meu dados.txt");
    }
}

// A record that is not as we write it is never acted on: the run fails naming it and the line,
// and every file in the folder stays as it is.
TEST(TrocaInterrompida, RegistroIlegivel_FalhaSemTocarEmNada) {
    const std::string cabeca = "triador-troca 1\nconjunto RJ0011207NC.001\n";
    const std::string lista = "troca 1\narquivo RJ0011207NM.001 .RJ0011207NM.001.1-0.tmp - 6 - 1\n";
    const struct {
        const char* nome;
        std::string texto;
        int linha;
    } casos[] = {
        {"outra versão", "triador-troca 2\nconjunto RJ0011207NC.001\n", 1},
        {"zeros de uma queda de energia", std::string(40, '\0') + "\n", 1},
        {"nome com pasta", cabeca + "temporario ../.fora.tmp\n", 3},
        {"nome que não é oculto", cabeca + "temporario dados.txt\n", 3},
        {"escape inválido", cabeca + "temporario .a%G1.tmp\n", 3},
        {"linha desconhecida", cabeca + "apaga .x\n", 3},
        {"tamanho que não é número", cabeca + "troca 1\narquivo A .a.tmp - 6x - 1\nfim\n", 4},
        {"anterior sem tamanho", cabeca + "troca 1\narquivo A .a.tmp .a.anterior 6 - 1\nfim\n", 4},
        {"linha depois do fim", cabeca + lista + "fim\nfim\n", 6},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        DoisConjuntos d;
        GravaArquivo(d.destino / ".RJ0011207NM.001.1-0.tmp", "meu");
        GravaArquivo(d.destino / kRegistro, caso.texto);
        const auto antes = teste::Conteudo(d.destino);
        try {
            d.Proxima();
            ADD_FAILURE() << "sem erro";
        } catch (const ErroArquivo& e) {
            const std::string texto = e.what();
            EXPECT_NE(texto.find("O registro \"" + (d.destino / kRegistro).string() +
                                 "\", deixado por uma extração interrompida, não pôde ser lido "
                                 "(linha " +
                                 std::to_string(caso.linha) + ": "),
                      std::string::npos)
                << texto;
            EXPECT_NE(texto.find("Nenhum arquivo da pasta foi alterado"), std::string::npos);
        }
        EXPECT_EQ(teste::Conteudo(d.destino), antes);
    }
}
