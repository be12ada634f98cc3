// triador-cli: the desktop tool's commands for batch use and automation.
#include "cli/Comandos.h"
#include "cli/LinhaDeComando.h"
#include "cli/Sinais.h"

int main(int argc, char** argv) {
    triador::cli::sinais::Instala();
    triador::cli::LinhaDeComando linha;
    for (const auto registra : triador::cli::kComandos) registra(linha);
    const int status = linha.Executa(argc, argv);
    // A run stopped by a signal ends as the signal would have ended it.
    return triador::cli::sinais::StatusFinal(status);
}
