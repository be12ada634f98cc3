#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/Campos.h"

namespace triador {

// The five bars of a validation run.
enum class BarraValidacao { ChaveMestre, SomaMestre, ChaveItem, SomaItem, ChaveCadastro };

// Receives the progress of a run; called from the run's threads, one bar per thread at a time.
class ProgressoValidacao {
  public:
    virtual ~ProgressoValidacao() = default;
    // Digest bars count bytes (tens of bytes for Item); sum bars count records, maximum =
    // record count − 1, and receive each record's 0-based index before it is summed.
    virtual void Inicia(BarraValidacao barra, std::int64_t maximo) = 0;
    virtual void Avanca(BarraValidacao barra, std::int64_t feito) = 0;
};

// The amount fields a data file sums, its status column and the bar of its sums.
struct SomasArquivo {
    std::vector<CampoDef> valores;
    CampoDef situacao;
    BarraValidacao barra;
};
const SomasArquivo& SomasMestre();  // ValorTotal, BCICMS, ICMS, Isentas, Outros
const SomasArquivo& SomasItem();    // Valor, Descontos, Acrescimos, BCICMS, ICMS, Isentas, Outros

// Where a pass stopped: opening the file (before the count), reading it (during the digest) or
// a field that is not a number (in the sums, after the whole digest).
enum class EtapaFalha { Nenhuma, Contagem, Chave, Somas };

// What one pass over a data file found.
struct MedidaArquivo {
    bool encontrado = false;
    std::int64_t quantidade = 0;
    std::string chave;     // MD5Hex of the whole file
    double somas[7] = {};  // in centavos, records not cancelled
    EtapaFalha etapaFalha = EtapaFalha::Nenhuma;
    std::exception_ptr falha;
};

// Reads the file once: count (size ÷ line length), digest and, with `somas`, the sums of the
// records that are not cancelled. Failures are kept in the result, not raised, so that the
// caller reports them where a step-by-step run would have met them. Returns early, with
// nothing meaningful, once `cancela` is set.
MedidaArquivo MedeArquivo(const std::filesystem::path& caminho, int tamanhoLinha,
                          const SomasArquivo* somas, ProgressoValidacao* progresso,
                          const std::atomic<bool>* cancela = nullptr);

// An amount field as a number of centavos: digits directly; anything else through the
// currency conversion (sign, decimals), which raises ErroConversao for a text that is not a number.
double ValorCampo(const char* texto, int largura);

}  // namespace triador
