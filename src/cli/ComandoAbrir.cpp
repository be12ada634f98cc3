#include <iostream>
#include <memory>

#include "Comandos.h"
#include "Json.h"
#include "Terminal.h"
#include "app/ModeloPrincipal.h"

namespace triador::cli {
namespace {

int Abre(const std::string& controle, bool json) {
    DialogosTerminal dialogos;
    ModeloPrincipal modelo(dialogos, SeparadoresDoLocal());
    if (!AbreOuRecusa(modelo, dialogos, controle, json)) return 3;
    if (json) {
        EscritorJson j(std::cout);
        j.AbreObjeto();
        for (const auto& [nome, valor] : modelo.campos.Lista()) j.Par(nome, *valor);
        j.Par("VersaoLayout", modelo.volume.VersaoLayout).FechaObjeto();
    } else {
        for (const auto& [nome, valor] : modelo.campos.Lista())
            std::cout << nome << ": " << *valor << "\n";
        std::cout << "VersaoLayout: " << modelo.volume.VersaoLayout << "\n";
    }
    return 0;
}

}  // namespace

void RegistraAbrir(CLI::App& app, int& status) {
    auto* cmd =
        app.add_subcommand("abrir", "Abre um volume pelo arquivo de controle e mostra o resumo");
    auto controle = std::make_shared<std::string>();
    auto json = std::make_shared<bool>(false);
    cmd->add_option("controle", *controle, "Arquivo de controle e identificação (*C.*)")
        ->required();
    cmd->add_flag("--json", *json, "Saída em JSON");
    cmd->callback(
        [controle, json, &status] { status = Executa([&] { return Abre(*controle, *json); }); });
}

}  // namespace triador::cli
