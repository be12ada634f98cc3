#pragma once

#include <string>
#include <vector>

#include "common/Resultado.h"
#include "common/VolumeAberto.h"
#include "formats/Campos.h"

namespace triador {

struct EntradasExportacao {
    std::vector<VolumeAberto> conjuntos;
    std::vector<std::string> avisos;  // what an Open said of a data file it did not find
};

// The sets named, opened as the Open does: a control file, a data file (its set, without a
// control record), or a folder, standing for each set in it by its control file ("*C.*"), or by
// its Mestre file where no control file there names it, in the order of their names. The same
// set named twice, by the same file or by two of its files, is opened once. Refused at the
// first input refused, with its name before the refusal's text; a folder with no set is one.
Resultado<EntradasExportacao> AbreEntradas(const std::vector<std::string>& entradas,
                                           const Separadores& separadores);

}  // namespace triador
