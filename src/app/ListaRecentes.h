#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/Dialogos.h"

namespace triador {

// The control files of the last sets opened, newest first, kept in a file of the user's
// configuration folder (one path a line, UTF-8). A path opened again moves to the front.
class ListaRecentes {
  public:
    static constexpr std::size_t kMaximo = 8;

    // Reads the file when it exists; a missing or unreadable file is an empty list.
    explicit ListaRecentes(std::filesystem::path arquivo);

    const std::vector<std::string>& Caminhos() const { return caminhos_; }
    // Puts the path first and writes the file at once. The list is a convenience: a file that
    // cannot be written leaves it in memory only.
    void Acrescenta(const std::string& caminho);
    // A set chosen from the list: true when its control file is still there; otherwise it
    // leaves the list (and the file), and an information box says so.
    bool ConfereEscolha(const std::string& caminho, Dialogos& dialogos);
    // The folder of the newest entry, or empty.
    std::string PastaMaisRecente() const;

  private:
    void Grava() const;

    std::filesystem::path arquivo_;
    std::vector<std::string> caminhos_;
};

}  // namespace triador
