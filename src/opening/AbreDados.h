#pragma once

#include <string>

#include "formats/Campos.h"
#include "opening/AbreVolume.h"

namespace triador {

// Opens a set by one of its data files, without a control file: the other two are found beside
// it by name (its type letter changed), the layout comes from the name and must agree with each
// file's first line. Later lines are never read for their structure. A missing Item or
// Destinatário file is said in `aviso`; no Mestre file, a first line of another length or a name
// with control characters is a refusal. The digests and totals are left for the summary.
ResultadoAbertura AbreDados(const std::string& caminho, const Separadores& separadores,
                            CamposPrincipal campos);

// True when the name (without its folder) has the length of either naming and the type letter
// of a Mestre, Item or Destinatário file in its place: what AbreConjunto opens as data files
// (the rest of the name is checked there).
bool NomeDeArquivoDeDados(const std::string& caminho);

// The Open of whatever file is given: a data file by AbreDados, anything else by its control
// record (AbreVolume).
ResultadoAbertura AbreConjunto(const std::string& caminho, const Separadores& separadores,
                               CamposPrincipal campos);

// The Open for commands that need a control record (validation, extraction): a data file is
// refused with one sentence saying so; anything else goes to AbreVolume.
ResultadoAbertura AbreSoControle(const std::string& caminho, const Separadores& separadores,
                                 CamposPrincipal campos);

}  // namespace triador
