#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace triador {

enum class CanalProgresso { Mestre, Item, Destinatario };

// Receives the progress of file digests (and of record passes that share the bars).
class ProgressoArquivo {
public:
    virtual ~ProgressoArquivo() = default;
    virtual void Inicia(CanalProgresso canal, std::int64_t maximo) = 0;
    virtual void Avanca(CanalProgresso canal, std::int64_t feito) = 0;
    // Called between blocks so that a window can repaint.
    virtual void ProcessaEventos() {}
};

// "M." anywhere in the path first, then "I."; otherwise Destinatário.
CanalProgresso CanalDoCaminho(const std::string& caminho);

// Digest of the whole file, read in 4096-byte blocks with one report per block.
// Item progress is counted in tens of bytes. Files of 4 GiB or more are digested whole;
// their progress is scaled down so that it stays within 32 bits.
std::string MD5Arquivo(const std::filesystem::path& caminho, ProgressoArquivo* progresso);

}  // namespace triador
