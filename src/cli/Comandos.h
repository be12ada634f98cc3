#pragma once

#include <CLI/CLI.hpp>

// Each subcommand registers itself on the application and runs from its callback.
// Exit statuses: 0 done, 1 inconsistent, 2 control number differs, 3 refused, 4 failure.
namespace triador::cli {

void RegistraMd5(CLI::App& app, int& status);
void RegistraAbrir(CLI::App& app, int& status);
void RegistraValidar(CLI::App& app, int& status);
void RegistraConsultar(CLI::App& app, int& status);
void RegistraEspelho(CLI::App& app, int& status);
void RegistraRecibo(CLI::App& app, int& status);

void RegistraExtrair(CLI::App& app, int& status);

}  // namespace triador::cli
