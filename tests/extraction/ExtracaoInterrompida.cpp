/*
 * Runs one UF extraction in a forked child that kills itself with SIGKILL at a chosen point, so a
 * test can look at what an interrupted run leaves on disk. The kill comes either from
 * MorreAoAvancar at the first progress report of the record copy or from the rename hook just
 * before the rename numbered `naTroca`. The parent waits for the child and reports whether SIGKILL
 * ended it. Conteudo and Ocultos snapshot a folder's entries and bytes for comparing before and
 * after.
 */
#include "ExtracaoInterrompida.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "extraction/ExtraiUF.h"
#include "formats/Progresso.h"
#include "support/Arquivos.h"

namespace fs = std::filesystem;

namespace triador::teste {
namespace {

// Kills its own process at the first progress report.
struct MorreAoAvancar : Progresso {
    void Titulo(const std::string&) override {}
    void Inicia(int, std::int64_t) override {}
    void Avanca(int, std::int64_t) override { ::raise(SIGKILL); }
};

}  // namespace

bool ExtraiEMorre(const VolumeAberto& volume, const std::string& uf, const fs::path& destino,
                  const Morte& morte) {
    std::fflush(nullptr);  // what is buffered is written once, not by the child too
    const pid_t filho = ::fork();
    if (filho == 0) {
        OpcoesGravacao opcoes;
        opcoes.temporario = morte.temporario;
        if (!morte.naCopia)
            opcoes.antesDeRenomear = [n = morte.naTroca](std::size_t i) {
                if (i == n) ::raise(SIGKILL);
            };
        MorreAoAvancar morre;
        try {
            // A throw exits with 2 and a normal end with 0; either status makes the parent return
            // false.
            ExtraiUF(volume, uf, "do " + uf, destino.string(), morte.naCopia ? &morre : nullptr, {},
                     opcoes);
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    int status = 0;
    // A failed fork or wait also gives false.
    if (filho < 0 || ::waitpid(filho, &status, 0) != filho) return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

std::map<std::string, std::string> Conteudo(const fs::path& pasta) {
    std::map<std::string, std::string> m;
    if (!fs::exists(pasta)) return m;
    for (const auto& e : fs::directory_iterator(pasta))
        m[e.path().filename()] = LeArquivo(e.path());
    return m;
}

std::map<std::string, std::string> Ocultos(const fs::path& pasta) {
    std::map<std::string, std::string> m = Conteudo(pasta);
    // Keeps only names whose first character is '.'.
    std::erase_if(m, [](const auto& par) { return par.first.front() != '.'; });
    return m;
}

}  // namespace triador::teste
