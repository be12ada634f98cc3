#pragma once

#include <filesystem>

namespace triador::teste {

// A fresh folder under the system's temporary folder, removed with everything in it.
class PastaTemporaria {
  public:
    PastaTemporaria();
    ~PastaTemporaria();
    PastaTemporaria(const PastaTemporaria&) = delete;
    PastaTemporaria& operator=(const PastaTemporaria&) = delete;
    const std::filesystem::path& Caminho() const { return caminho_; }
    std::filesystem::path operator/(const std::filesystem::path& nome) const {
        return caminho_ / nome;
    }

  private:
    std::filesystem::path caminho_;
};

}  // namespace triador::teste
