// triador-cli: the desktop tool's commands for batch use and automation.
#include <CLI/CLI.hpp>
#include <iostream>

#include "Comandos.h"

int main(int argc, char** argv) {
    CLI::App app{"Triador de Operações do Convênio ICMS 52/05 - linha de comando"};
    app.require_subcommand(1);
    int status = 0;
    triador::cli::RegistraMd5(app, status);
    triador::cli::RegistraAbrir(app, status);
    triador::cli::RegistraValidar(app, status);
    triador::cli::RegistraConsultar(app, status);
    triador::cli::RegistraEspelho(app, status);
    triador::cli::RegistraRecibo(app, status);
    triador::cli::RegistraExtrair(app, status);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 4;
    }
    return status;
}
