#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace triador {

// A file opened read-only for random access with 64-bit positions. Closed on destruction.
class ArquivoLeitura {
  public:
    explicit ArquivoLeitura(const std::filesystem::path& caminho);
    ~ArquivoLeitura();
    ArquivoLeitura(const ArquivoLeitura&) = delete;
    ArquivoLeitura& operator=(const ArquivoLeitura&) = delete;

    std::int64_t Tamanho() const;
    // Reads up to `quantidade` bytes at `posicao`; fewer only at the end of the file.
    std::size_t LeEm(std::int64_t posicao, void* destino, std::size_t quantidade) const;
    // Sequential read from the current position; 0 at the end of the file.
    std::size_t Le(void* destino, std::size_t quantidade);
    const std::filesystem::path& Caminho() const { return caminho_; }

  private:
    std::filesystem::path caminho_;
    int fd_ = -1;
};

// Whole-file helpers that raise ErroArquivo with the path in the message.
std::string LePrefixo(const std::filesystem::path& caminho, std::size_t quantidade);
bool ArquivoExiste(const std::filesystem::path& caminho);
std::string MensagemErroArquivo(const std::string& acao, const std::filesystem::path& caminho,
                                int erro);

}  // namespace triador
