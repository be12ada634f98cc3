#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "formats/Md5.h"

namespace triador {

// A new file of an extracted set. It is written under a temporary name in its destination
// folder and digested as it is written; Confirma gives it its final name (replacing a file of
// that name). Destroyed without Confirma, it takes its temporary file with it, so a run that
// stops half-way leaves the destination as it was.
class ArquivoSaida {
  public:
    explicit ArquivoSaida(std::filesystem::path final);
    ~ArquivoSaida();
    ArquivoSaida(const ArquivoSaida&) = delete;
    ArquivoSaida& operator=(const ArquivoSaida&) = delete;

    // Writes all the bytes and adds them to the digest; raises ErroArquivo naming the file.
    void Escreve(const void* dados, std::size_t quantidade);
    // Closes the file (a failed close is a failed write) and finishes the digest.
    void Fecha();
    const std::string& Chave() const { return chave_; }  // MD5Hex, after Fecha
    void Confirma();

    std::int64_t Escritos() const { return escritos_.load(std::memory_order_relaxed); }
    const std::filesystem::path& Final() const { return final_; }

  private:
    std::filesystem::path final_, temporario_;
    int fd_ = -1;
    MD5Contexto ctx_;
    std::string chave_;
    std::atomic<std::int64_t> escritos_{0};
    bool confirmado_ = false;
};

}  // namespace triador
