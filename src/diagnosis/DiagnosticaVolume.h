#pragma once

#include <cstdint>
#include <stop_token>

#include "common/VolumeAberto.h"
#include "diagnosis/ResultadoDiagnostico.h"
#include "formats/Campos.h"
#include "formats/Progresso.h"

namespace triador {

// Reads each data file of the open set once and lists, record by record, what breaks the record
// layouts and the positional relation between the files, in the set's layout. A set opened by
// its data files is numbered from its first Mestre record, and the comparison with the control
// record is left out and said once. Record checks run on both cores; memory stays flat whatever
// the file sizes. Progress goes to bar 0 in bytes of the three files. A stop request ends the
// run between blocks with ExecucaoCancelada; a file that cannot be read raises its error.
ResultadoDiagnostico DiagnosticaVolume(const VolumeAberto& volume, const Separadores& sep,
                                       Progresso* progresso = nullptr, std::stop_token parar = {});

}  // namespace triador
