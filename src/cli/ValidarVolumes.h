#pragma once

#include <string>
#include <vector>

#include "cli/Status.h"
#include "opening/AbreDados.h"
#include "validation/ResultadoValidacao.h"

namespace triador::cli {

// Runs the validation of an open set with the progress bar on a terminal and the stop on a
// signal. An unforeseen failure is raised; r holds the findings made until then.
void RodaValidacao(const VolumeAberto& volume, ResultadoValidacao& r);

// The status of a verdict; Falha when the run gave none.
Termino ResultadoDoVeredicto(Veredicto v);

// Validates each set named in turn, a folder standing for each "*C.*" file inside it, sorted
// by name: one line per set (control file, verdict, first finding, separated by tabs) and a
// tally line, or one JSON object per set ("controleBytes" adds the name's bytes in hexadecimal
// when it is not UTF-8). A folder without sets, or one that cannot be read,
// gets a line of its own. The worst status of all sets.
Termino ValidaVarios(const std::vector<std::string>& argumentos, bool json);

}  // namespace triador::cli
