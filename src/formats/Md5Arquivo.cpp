/*
 * Digests a file in one pass. It reads up to 64 KiB per call but feeds the digest and the progress
 * sink 4096 bytes at a time, and it can hand each read to a visitor so the caller can derive more
 * from the same bytes. Progress maxima and positions are divided by Divisor to stay within 32
 * bits. The stop token is checked before every read.
 */
#include "formats/Md5Arquivo.h"

#include <memory>

#include "formats/Arquivo.h"
#include "formats/Md5.h"
#include "formats/Progresso.h"

namespace triador {
namespace {

constexpr std::size_t kBloco = 4096;
// Bytes fetched per system call; the digest and the reports still go block by block.
constexpr std::size_t kLeitura = 16 * kBloco;

// Progress unit: 1 byte (Mestre, Destinatário) or 10 bytes (Item), grown for files whose
// count would not fit in 32 bits.
std::int64_t Divisor(CanalProgresso canal, std::int64_t tamanho) {
    // Example: a 50 GB Item file gives 5e9 tens, which is over 4294967295, so the divisor doubles
    // to 20 and the count becomes 2.5e9.
    std::int64_t divisor = canal == CanalProgresso::Item ? 10 : 1;
    while (tamanho / divisor > 0xFFFFFFFFLL) divisor *= 2;
    return divisor;
}

}  // namespace

CanalProgresso CanalDoCaminho(const std::string& caminho) {
    // Tested in this order, so a path containing both "M." and "I." counts as Mestre.
    if (caminho.find("M.") != std::string::npos) return CanalProgresso::Mestre;
    if (caminho.find("I.") != std::string::npos) return CanalProgresso::Item;
    return CanalProgresso::Destinatario;
}

std::string MD5Arquivo(const std::filesystem::path& caminho, ProgressoArquivo* progresso,
                       std::stop_token parar) {
    ArquivoLeitura arquivo(caminho, true);
    return MD5ArquivoAberto(arquivo, CanalDoCaminho(caminho.string()), progresso, {},
                            std::move(parar));
}

std::string MD5ArquivoAberto(ArquivoLeitura& arquivo, CanalProgresso canal,
                             ProgressoArquivo* progresso, const VisitaLeitura& visita,
                             std::stop_token parar) {
    const std::int64_t tamanho = arquivo.Tamanho();
    const std::int64_t divisor = Divisor(canal, tamanho);
    if (progresso) progresso->Inicia(canal, tamanho / divisor);

    MD5Contexto ctx;
    MD5Inicia(ctx);
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[kLeitura]);
    std::int64_t total = 0;
    bool fim = false;
    while (!fim) {
        VerificaParada(parar);
        const std::size_t lidos = arquivo.Le(buffer.get(), kLeitura);
        // An empty file still gets one report, of 0, after its Inicia.
        if (lidos == 0) {
            if (total == 0 && progresso) progresso->Avanca(canal, 0);
            break;
        }
        for (std::size_t feito = 0; feito < lidos; feito += kBloco) {
            const std::size_t n = std::min(kBloco, lidos - feito);
            MD5Atualiza(ctx, buffer.get() + feito, n);
            total += static_cast<std::int64_t>(n);
            if (progresso) progresso->Avanca(canal, total / divisor);
        }
        if (visita) visita(buffer.get(), lidos);
        // A regular file stops once its size at opening has been read, which saves a final empty
        // read. A pipe or device, which is not Comum, goes on until Le returns 0.
        fim = arquivo.Comum() && total >= tamanho;
    }
    return MD5Hex(MD5Finaliza(ctx));
}

}  // namespace triador
