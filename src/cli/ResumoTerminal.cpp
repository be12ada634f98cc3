/*
 * Summarizes a set with a three-bar terminal display. Cancelavel lets a signal stop the summary
 * through Parada rather than end the program.
 */
#include "cli/ResumoTerminal.h"

#include "cli/BarraTerminal.h"
#include "cli/Sinais.h"

namespace triador::cli {

ResumoConjunto ResumeNoTerminal(const VolumeAberto& volume) {
    BarraTerminal barra({"Mestre", "Item", "Destinatário"});  // by BarraResumo
    const sinais::Cancelavel cancelavel;
    return ResumeConjunto(volume, &barra, sinais::Parada());
}

}  // namespace triador::cli
