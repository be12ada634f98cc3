/*
 * Drives the lookup model as the window would. It opens the set, calls NotaFiscal1Click, resets
 * the lookup, types the number and fires EdNotaFiscalExit. Any text left in dialogos after a step
 * counts as a refusal: the first one is printed, and nullptr is returned.
 */
#include "ConsultaNota.h"

namespace triador::cli {

std::unique_ptr<ModeloConsulta> ConsultaNota(ModeloPrincipal& principal, DialogosTerminal& dialogos,
                                             const std::string& controle, const std::string& nota,
                                             bool json) {
    if (!AbreOuRecusa(principal, dialogos, controle, json)) return nullptr;
    if (!principal.NotaFiscal1Click() || !dialogos.textos.empty()) {
        ImprimeRecusa(dialogos.Primeira(), json);
        return nullptr;
    }
    auto consulta = std::make_unique<ModeloConsulta>(principal.volume, principal.campos, dialogos,
                                                     principal.separadores());
    consulta->Reinicia();
    consulta->campos.EdNotaFiscal = nota;
    consulta->EdNotaFiscalExit();
    if (!dialogos.textos.empty()) {
        ImprimeRecusa(dialogos.Primeira(), json);
        return nullptr;
    }
    return consulta;
}

}  // namespace triador::cli
