#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace triador {

// The findings as a Windows-1252 text file, each line ending in CR LF; an existing file is
// replaced once the new one is complete, never one of `protegidos` (the set's files). Raises
// ErroArquivo when the file cannot be written; the file at that path then stays as it was.
void GravaRelatorio(const std::filesystem::path& caminho, const std::vector<std::string>& linhas,
                    const std::vector<std::filesystem::path>& protegidos);

}  // namespace triador
