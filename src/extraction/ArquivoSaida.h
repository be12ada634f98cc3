#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "formats/Md5.h"
#include "formats/TemporariosAnotados.h"

namespace triador {

// How a new file waits for its final name.
enum class ModoTemporario {
    // Nameless in its folder (O_TMPFILE) until Nomeia, where the file system allows it; named
    // from the start elsewhere (overlayfs, ZFS, NFS, FUSE, vfat).
    SemNome,
    Nomeado,  // named from the start, whatever the file system allows
};

// A new file of an extracted set. It is written in its destination folder without a name or
// under a temporary one, digested as it is written, flushed to the disk by Fecha, given a
// temporary name by Nomeia and its final name by Confirma (replacing a file of that name).
// Destroyed without Confirma, it takes its temporary file with it, so a run that stops
// half-way leaves the destination as it was; so does a program that a signal ends.
//
// Whole aligned blocks go straight to the disk (O_DIRECT where the file system allows it):
// gigabytes of new records need not pass through the page cache. Everything else is written
// the ordinary way, and its write-back starts as it is written, so that the flush at the end
// waits only for the last bytes.
class ArquivoSaida {
  public:
    static constexpr std::size_t kAlinhamento = 4096;

    explicit ArquivoSaida(std::filesystem::path final,
                          ModoTemporario modo = ModoTemporario::SemNome);
    ~ArquivoSaida();
    ArquivoSaida(const ArquivoSaida&) = delete;
    ArquivoSaida& operator=(const ArquivoSaida&) = delete;

    // Appends the bytes and adds them to the digest; raises ErroArquivo naming the file.
    void Escreve(const void* dados, std::size_t quantidade);
    // The two halves of Escreve for a file built out of order: Grava puts bytes at their
    // position (any thread), Digere adds them to the digest (one thread, in file order).
    void Grava(std::int64_t posicao, const void* dados, std::size_t quantidade);
    void Digere(const void* dados, std::size_t quantidade);
    // Flushes the file to the disk and finishes the digest; a failed flush or close is a
    // failed write.
    void Fecha();
    const std::string& Chave() const { return chave_; }  // MD5Hex, after Fecha
    // Gives a nameless file, once closed, its temporary name; true when it had none.
    bool Nomeia();
    // Renames the closed file to its final name (through a temporary name when it has none).
    void Confirma();

    std::int64_t Escritos() const { return escritos_.load(std::memory_order_relaxed); }
    std::uint64_t Inode() const { return inode_; }
    const std::filesystem::path& Final() const { return final_; }
    // Empty while the file has no name.
    const std::filesystem::path& Temporario() const { return temporario_; }

  private:
    bool CriaSemNome();
    void GravaPor(int fd, std::int64_t posicao, const char* dados, std::size_t quantidade);

    std::filesystem::path final_, temporario_;
    std::optional<TemporarioAnotado> anotado_;  // a program ended by a signal removes it
    int fd_ = -1;
    int fdDireto_ = -1;  // -1 where the file system refuses direct writes
    std::int64_t posicao_ = 0;
    std::uint64_t dispositivo_ = 0, inode_ = 0;  // of the file created
    MD5Contexto ctx_;
    std::string chave_;
    std::atomic<std::int64_t> escritos_{0};
    bool confirmado_ = false;
};

// A buffer aligned for direct writes.
struct LiberaAlinhado {
    void operator()(char* p) const;
};
using BufferAlinhado = std::unique_ptr<char[], LiberaAlinhado>;
BufferAlinhado NovoBufferAlinhado(std::size_t tamanho);

}  // namespace triador
