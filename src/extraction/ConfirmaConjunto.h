#pragma once

#include <vector>

#include "extraction/ArquivoSaida.h"

namespace triador {

// Puts the complete new files of a set into place, in the order given, all or none. Before
// the first rename every target is checked (a folder cannot be replaced) and the files of an
// earlier set under those names are kept aside (a hard link, or a rename where the file system
// has no links). When a rename fails, the files already renamed are put back as they were and
// the error is raised, naming the file; the earlier set is complete either way.
void ConfirmaConjunto(const std::vector<ArquivoSaida*>& saidas);

}  // namespace triador
