#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "common/Resultado.h"
#include "common/VolumeAberto.h"
#include "extraction/ArquivoSaida.h"
#include "formats/Progresso.h"

namespace triador {

// The bars of a run on its Progresso (the window's Gauge2 to Gauge5): the record passes, then
// the digests of the new Mestre, Item and Destinatário files, in bytes written (Item in tens
// of bytes). The title is "Extraindo operações " followed by the run label.
enum class BarraExtracao { Geracao, ChaveMestre, ChaveItem, ChaveCadastro };
inline constexpr int kBarrasExtracao = 4;

// What one UF's extraction wrote: nothing when the set's Mestre file is gone.
struct ExtracaoFeita {
    std::filesystem::path controle;  // the new control file; empty when nothing was written
    std::string registro;            // its 797-character record
    // The Mestre totals that the Item totals of the new set do not match (validation of the
    // new set would call it inconsistent): "Valor Total", "ICMS", ...
    std::vector<std::string> divergencias;
    // What the run found left in the folder by runs that stopped there, and what it did: a
    // sentence each. Kept when the UF then fails.
    std::vector<std::string> retomadas;

    bool Gravada() const { return !controle.empty(); }
};
using ResultadoExtracao = Resultado<ExtracaoFeita>;

inline constexpr std::string_view kRecusaEmitente =
    "Não é possível gerar os arquivos do Convênio ICMS 52/05 para a UF de localização do "
    "emissor!";

// How the new files are written; tests choose.
struct OpcoesGravacao {
    ModoTemporario temporario = ModoTemporario::SemNome;
    // Called before each rename of the final step (0 for the first): a test ends the process
    // there, as a kill or a power loss would.
    std::function<void(std::size_t)> antesDeRenomear;
};

// Writes the extracted set of one UF into the destination folder: new Mestre, Destinatário
// and Item files with the UF's records copied and fillers elsewhere, and the 908-byte
// extraction control file. The four files appear under their final names only when all are
// complete and flushed to the disk, the control file last. First, under the folder's lock, it
// finishes or undoes what runs stopped in that folder left (RetomaTrocas). Refusals come back
// as results; failures are raised (among them a new file that would replace one of the set's
// own, and a failed flush); a stop request raises ExecucaoCancelada and leaves no file of the
// UF behind.
ResultadoExtracao ExtraiUF(const VolumeAberto& volume, std::string_view uf, std::string_view rotulo,
                           std::string_view destino, Progresso* progresso,
                           std::stop_token parar = {}, const OpcoesGravacao& opcoes = {});
// The same into `resultado`, which keeps what was put right in the folder when the UF then
// fails or is refused.
void ExtraiUFEm(ResultadoExtracao& resultado, const VolumeAberto& volume, std::string_view uf,
                std::string_view rotulo, std::string_view destino, Progresso* progresso,
                std::stop_token parar = {}, const OpcoesGravacao& opcoes = {});

}  // namespace triador
