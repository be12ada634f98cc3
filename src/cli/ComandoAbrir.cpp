/*
 * Registers the abrir command, which opens a set from its control file or from any one of its data
 * files and prints the set's fields followed by VersaoLayout, either as a JSON object or as "Name:
 * value" lines. A terminal summary is printed before the fields only when AberturaPedeResumo asks
 * for one.
 */
#include <iostream>
#include <memory>

#include "cli/Comandos.h"
#include "cli/Json.h"
#include "cli/ResumoTerminal.h"
#include "cli/SaidaCampos.h"
#include "cli/Terminal.h"
#include "summary/CamposResumo.h"

namespace triador::cli {
namespace {

Termino Abre(const std::string& controle, bool json) {
    auto aberto = AbreOuRecusa(controle, json);
    if (!aberto) return Termino::Recusado;
    // The summary comes before the fields, so in JSON mode any summary text precedes the JSON
    // object on standard output.
    if (AberturaPedeResumo(aberto->volume))
        MostraResumo(ResumeNoTerminal(aberto->volume), SeparadoresDoLocal(), aberto->campos);
    if (json) {
        EscritorJson j(std::cout);
        j.AbreObjeto();
        ParesCampos(j, aberto->campos).Par("VersaoLayout", aberto->volume.VersaoLayout);
        j.FechaObjeto();
    } else {
        LinhasCampos(std::cout, aberto->campos);
        std::cout << "VersaoLayout: " << aberto->volume.VersaoLayout << "\n";
    }
    return Termino::Feito;
}

}  // namespace

// Option values live in shared_ptrs because CLI11 writes into the bound variables after this
// function returns; the lambda's copies keep that storage alive until the command runs.
void RegistraAbrir(LinhaDeComando& linha) {
    auto controle = std::make_shared<std::string>();
    auto json = std::make_shared<bool>(false);
    auto* cmd = linha.Registra(
        "abrir",
        "Abre um conjunto pelo arquivo de controle, ou por um arquivo de dados, e mostra o resumo",
        [controle, json] { return Abre(*controle, *json); });
    cmd->add_option("controle", *controle,
                    "Arquivo de controle (*C.*), ou Mestre, Item ou Destinatário")
        ->required();
    cmd->add_flag("--json", *json, "Saída em JSON");
}

}  // namespace triador::cli
