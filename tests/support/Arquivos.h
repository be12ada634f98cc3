#pragma once

#include <filesystem>
#include <string>

namespace triador::teste {

// The whole file as bytes; empty when it cannot be read.
std::string LeArquivo(const std::filesystem::path& caminho);

struct SaidaPrograma {
    std::string texto;  // what the program wrote on standard output
    int status = -1;    // exit status; -1 when it did not exit normally
};

// Runs a shell command line and collects its standard output and exit status.
SaidaPrograma ExecutaPrograma(const std::string& comando);

}  // namespace triador::teste
