#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stop_token>
#include <string>

namespace triador {

enum class CanalProgresso { Mestre, Item, Destinatario };

// Receives the progress of file digests, one report per block.
class ProgressoArquivo {
  public:
    virtual ~ProgressoArquivo() = default;
    virtual void Inicia(CanalProgresso canal, std::int64_t maximo) = 0;
    virtual void Avanca(CanalProgresso canal, std::int64_t feito) = 0;
};

// "M." anywhere in the path first, then "I."; otherwise Destinatário.
CanalProgresso CanalDoCaminho(const std::string& caminho);

// Digest of the whole file, read in 4096-byte blocks with one report per block.
// Item progress is counted in tens of bytes. Files of 4 GiB or more are digested whole;
// their progress is scaled down so that it stays within 32 bits. A pipe or a device is read
// to its end, without a known maximum. A stop request is looked at between blocks and raises
// ExecucaoCancelada.
std::string MD5Arquivo(const std::filesystem::path& caminho, ProgressoArquivo* progresso,
                       std::stop_token parar = {});

class ArquivoLeitura;

// Receives the bytes of each read, in file order, after they were digested. The buffer is
// reused once it returns.
using VisitaLeitura = std::function<void(const unsigned char* dados, std::size_t quantidade)>;

// MD5Arquivo over a file just opened: the same blocks and reports on the given channel, and every
// read handed to `visita`, so a caller can compute more from the one pass.
std::string MD5ArquivoAberto(ArquivoLeitura& arquivo, CanalProgresso canal,
                             ProgressoArquivo* progresso, const VisitaLeitura& visita = {},
                             std::stop_token parar = {});

}  // namespace triador
