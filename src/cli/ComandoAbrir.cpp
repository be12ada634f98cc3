#include <iostream>
#include <memory>

#include "Comandos.h"
#include "Json.h"
#include "Terminal.h"
#include "app/ModeloPrincipal.h"

namespace triador::cli {
namespace {

Resultado Abre(const std::string& controle, bool json) {
    DialogosTerminal dialogos;
    ModeloPrincipal modelo(dialogos, SeparadoresDoLocal());
    if (!AbreOuRecusa(modelo, dialogos, controle, json)) return Resultado::Recusado;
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
    return Resultado::Feito;
}

}  // namespace

void RegistraAbrir(LinhaDeComando& linha) {
    auto controle = std::make_shared<std::string>();
    auto json = std::make_shared<bool>(false);
    auto* cmd = linha.Registra("abrir", "Abre um volume pelo arquivo de controle e mostra o resumo",
                               [controle, json] { return Abre(*controle, *json); });
    cmd->add_option("controle", *controle, "Arquivo de controle e identificação (*C.*)")
        ->required();
    cmd->add_flag("--json", *json, "Saída em JSON");
}

}  // namespace triador::cli
