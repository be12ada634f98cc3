#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "common/HorarioExecucao.h"
#include "common/Resultado.h"
#include "common/VolumeAberto.h"
#include "extraction/ExtraiUF.h"
#include "formats/Progresso.h"

namespace triador {

// What became of one checked UF: its extraction's result, refused or failed included.
struct ExtracaoUF : ResultadoExtracao {
    std::string uf;
};

struct LoteExtracao {
    std::vector<std::string> pedidas;  // every checked UF, in the extraction order
    // Each checked UF that ran, in the extraction order; the batch stops after one that failed
    // and when it is cancelled.
    std::vector<ExtracaoUF> ufs;
    // Stopped before its last UF was in place; a stop that comes later changes nothing.
    bool cancelado = false;
    std::filesystem::path destino;  // the destination folder, absolute
    std::chrono::system_clock::time_point inicio, fim;

    std::vector<std::string> Extraidas() const;
    std::vector<std::string> NaoGravadas() const;  // the checked UFs with no set in place
    const ExtracaoUF* QueFalhou() const;           // the UF that failed, if one did
    // What the runs found left in the destination and did about it, in order.
    std::vector<std::string> Retomadas() const;
    bool AlgumaRecusada() const;
};
// Refused when nothing ran: no UF checked, or no destination.
using ResultadoLote = Resultado<LoteExtracao>;

// The checked UFs, each once, in the extraction order.
std::vector<std::string> OrdemDasMarcadas(const std::vector<std::string>& marcadas);

// What follows a batch as it runs: its bars, its stop, its clock, and the batch as it stands
// after each UF (a set in place is known before the next UF starts).
struct AcompanhaLote {
    Progresso* progresso = nullptr;
    std::stop_token parar;
    Relogio relogio;
    std::function<void(const LoteExtracao& ate)> aposUF;
};

// The extraction batch: every checked UF, enabled or not, in the extraction order, each into
// the destination. The destination's blanks are trimmed first; a relative one is taken from
// the working folder once, here. Refusals and failures come back per UF; it asks nothing and
// shows nothing.
ResultadoLote ExtraiLote(const VolumeAberto& volume, const std::vector<std::string>& marcadas,
                         const std::string& destino, const AcompanhaLote& acompanha = {});

inline constexpr std::string_view kNenhumaUF =
    "Extração de arquivos não realizada, pois nenhuma UF foi selecionada!";
inline constexpr std::string_view kSemDestino =
    "Extração de arquivos não realizada, pois nenhum diretório de destino foi informado!";

// The summary box after a batch: the times, the UFs whose volumes were written and where (or
// that none was), what was found left in the destination by a stopped run and done about it,
// then a warning for each UF whose new Mestre and Item totals disagree.
std::string TextoResumo(const LoteExtracao& lote);
// The box after a batch that was stopped: that it was stopped, the UFs whose volumes were
// written and where (or that none was), those that were not, and the warnings as above.
std::string TextoInterrupcao(const LoteExtracao& lote);
// What was found left in the destination and done about it, a line each; empty when nothing.
std::string TextoRetomadas(const LoteExtracao& lote);
// The batch's times as the summary reports them: the duration in whole seconds.
HorarioExecucao HorarioLote(const LoteExtracao& lote);
// The warning for one UF, or empty.
std::string AvisoDivergencia(const ExtracaoUF& uf);

}  // namespace triador
