#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "extraction/RegistroTroca.h"

namespace triador {

// Undoes a final step as its record lists it: each earlier file back under its final name, a
// new file that had no earlier one taken off its final name, our temporary files removed, the
// folder flushed. When something cannot be put back it raises ErroArquivo saying which final
// names hold new files, which hold the earlier ones and where the earlier files are kept;
// `causa`, what made the step fail in this run, opens that message.
void DesfazTroca(const std::filesystem::path& pasta, const Troca& troca,
                 const std::filesystem::path& registro, const std::string& causa = {});

// Puts right, under the folder's lock, what runs stopped in this folder left behind, as their
// records say: the temporary files of a run stopped while writing are removed; a final step
// cut short is finished when every new file it lists is there with its size, and undone
// otherwise. Each record dealt with is removed and adds a sentence to `feitas`. A record that
// cannot be read is left with everything it names, and an undo that fails keeps its record:
// both raise ErroArquivo once the other records are dealt with.
void RetomaTrocas(const std::filesystem::path& pasta, std::vector<std::string>& feitas);

}  // namespace triador
