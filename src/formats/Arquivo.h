#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace triador {

// What tells whether a file that is only read has changed: its size and modification time.
struct MarcaArquivo {
    std::int64_t tamanho = -1;     // -1: not taken
    std::int64_t modificacao = 0;  // nanoseconds since the epoch
    bool Tomada() const { return tamanho >= 0; }
    bool operator==(const MarcaArquivo&) const = default;
};

// A file opened read-only for random access with 64-bit positions. Closed on destruction.
// Only a plain file is accepted, and the open never blocks (a named pipe with no writer does
// not hang it). With `aceitaEspecial` a pipe or a device is opened as well, for a read to its
// end, waiting for a pipe's writer.
class ArquivoLeitura {
  public:
    explicit ArquivoLeitura(const std::filesystem::path& caminho, bool aceitaEspecial = false);
    ~ArquivoLeitura();
    ArquivoLeitura(const ArquivoLeitura&) = delete;
    ArquivoLeitura& operator=(const ArquivoLeitura&) = delete;

    std::int64_t Tamanho() const;
    MarcaArquivo Marca() const;
    bool Comum() const { return comum_; }  // a plain file: its size is where it ends
    // Reads up to `quantidade` bytes at `posicao`; fewer only at the end of the file.
    std::size_t LeEm(std::int64_t posicao, void* destino, std::size_t quantidade) const;
    // Sequential read from the current position; 0 at the end of the file.
    std::size_t Le(void* destino, std::size_t quantidade);
    const std::filesystem::path& Caminho() const { return caminho_; }

  private:
    std::filesystem::path caminho_;
    int fd_ = -1;
    bool comum_ = true;
};

// Whole-file helpers that raise ErroArquivo with the path in the message.
std::string LePrefixo(const std::filesystem::path& caminho, std::size_t quantidade);
// Something is there (a folder, a pipe or a device too: opening it says what is wrong).
bool ArquivoExiste(const std::filesystem::path& caminho);
std::string MensagemErroArquivo(const std::string& acao, const std::filesystem::path& caminho,
                                int erro);

}  // namespace triador
