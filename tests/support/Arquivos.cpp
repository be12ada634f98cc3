/*
 * Test helpers for files and processes. LeArquivo reads in binary mode, so bytes come back
 * unchanged. ExecutaPrograma runs a command through popen and collects its output.
 */
#include "support/Arquivos.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace triador::teste {

std::string LeArquivo(const std::filesystem::path& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

SaidaPrograma ExecutaPrograma(const std::string& comando) {
    SaidaPrograma s;
    FILE* f = ::popen(comando.c_str(), "r");
    // If popen fails, the result keeps empty text and status -1.
    if (!f) return s;
    char bloco[4096];
    for (std::size_t n; (n = std::fread(bloco, 1, sizeof bloco, f)) > 0;) s.texto.append(bloco, n);
    const int r = ::pclose(f);
    // A process killed by a signal also gets status -1.
    s.status = WIFEXITED(r) ? WEXITSTATUS(r) : -1;
    return s;
}

}  // namespace triador::teste
