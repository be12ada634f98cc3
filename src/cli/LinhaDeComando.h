#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <string>
#include <vector>

#include "cli/Status.h"

namespace triador::cli {

// The command line: every subcommand registers here with the function that runs it; the
// result of the one given becomes the exit status through the status table.
class LinhaDeComando {
  public:
    LinhaDeComando();

    // Adds a subcommand; the caller adds its options to the returned one. An exception that
    // escapes executa prints its message on stderr and ends with Falha.
    CLI::App* Registra(const std::string& nome, const std::string& descricao,
                       std::function<Termino()> executa);

    // Parses, runs the chosen subcommand and flushes standard output: the exit status.
    int Executa(int argc, char** argv);

  private:
    // The first argument that is not an option, when it names no command; empty otherwise.
    std::string ComandoDesconhecido(int argc, char** argv) const;

    CLI::App app_;
    std::vector<std::string> nomes_;  // the commands registered
    Termino resultado_ = Termino::Feito;
};

// An option naming a file to write: an empty or all-blank name is a usage error,
// reported before anything runs.
CLI::Option* OpcaoDeSaida(CLI::App* comando, const std::string& nome, std::string& destino,
                          const std::string& descricao);

}  // namespace triador::cli
