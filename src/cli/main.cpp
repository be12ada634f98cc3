// triador-cli: the desktop tool's commands for batch use and automation.
#include "Comandos.h"
#include "LinhaDeComando.h"

int main(int argc, char** argv) {
    triador::cli::LinhaDeComando linha;
    for (const auto registra : triador::cli::kComandos) registra(linha);
    return linha.Executa(argc, argv);
}
