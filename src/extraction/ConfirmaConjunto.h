#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "extraction/ArquivoSaida.h"
#include "extraction/RegistroTroca.h"

namespace triador {

// Called before each rename of the final step with its index (0 for the first).
using AntesDeRenomear = std::function<void(std::size_t)>;

// Puts the complete, flushed new files of a set into place, in the order given, all or none.
// Every target is checked first (a folder cannot be replaced). Then the nameless files get
// their temporary names, the folder is flushed, and the record gets the list of the step
// (final, temporary and kept-aside names with their sizes) and is flushed; only then are the
// files of an earlier set kept aside (a hard link, or a rename where the file system has no
// links) and the new ones renamed. The folder is flushed again, and the kept-aside files and
// the record go. When anything fails, the step is undone as the record lists it and the error
// is raised naming the file; an undo that fails too keeps the record for the next run and says
// what is where.
void ConfirmaConjunto(const std::vector<ArquivoSaida*>& saidas, RegistroTroca& registro,
                      const AntesDeRenomear& antesDeRenomear = {});

}  // namespace triador
