#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace triador::cli {

// Puts the parser's own texts in Portuguese: the help headings, the help flag and the usage
// error messages. Call before adding subcommands, which inherit them (their help flag's
// group excepted).
void AjudaEmPortugues(CLI::App& app);

// A usage error of the parser in Portuguese, followed by the hint to --help.
std::string MensagemDeUso(const CLI::Error& erro);

}  // namespace triador::cli
