#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace triador {

// Every file the program writes for the user (the findings report, a PDF, a print to file)
// goes through here: it never replaces a file the command is reading, and it replaces the
// file at the target path only once the new one is complete.

// Raises ErroArquivo when `destino` is the same file as one of `protegidos` (same device and
// inode, through links too), or is there and is not a plain file (a folder, a device), or is a
// file its owner may not write or that another user owns.
void ConfereDestino(const std::filesystem::path& destino,
                    const std::vector<std::filesystem::path>& protegidos);

// The name of a file of ours beside `final` while `final` is written or replaced:
// ".<name>.<pid>-<n><fim>", `fim` being ".tmp" for the new file and ".anterior" for the old one;
// a name too long for that is cut so that the whole fits in a folder entry.
std::filesystem::path NomeAuxiliar(const std::filesystem::path& final, int n, std::string_view fim);

// Creates an empty temporary file beside `final`, named ".<name>.<pid>-<n>.tmp", and returns
// its descriptor (opened for writing, close-on-exec). Raises ErroArquivo naming `final`.
int CriaTemporario(const std::filesystem::path& final, std::filesystem::path& temporario);

// Writes `bytes` under a temporary name in the target's folder, flushes it to the disk and
// renames it into place. On any failure the temporary file is removed, the file already at
// that path stays as it was, and ErroArquivo names the target.
void GravaArquivoSeguro(const std::filesystem::path& destino, std::string_view bytes,
                        const std::vector<std::filesystem::path>& protegidos);

}  // namespace triador
