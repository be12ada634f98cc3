#pragma once

#include <cstdint>
#include <stop_token>
#include <string>

#include "extraction/ArquivoSaida.h"
#include "extraction/ExtraiUF.h"
#include "formats/Arquivo.h"
#include "formats/Totais.h"

namespace triador {

// Exact sums over the chosen UF's records that are not cancelled.
struct SomasExtracao {
    TotaisMestre<__int128> mestre;
    TotaisItem<__int128> item;
};

struct FontesExtracao {
    const ArquivoLeitura& mestre;
    const ArquivoLeitura& cadastro;
    const ArquivoLeitura& item;
    std::int64_t quantidadeMestre = 0;  // the Destinatário file holds at least as many
    std::int64_t quantidadeItem = 0;
    std::string versao;
    std::string uf;
};

struct SaidasExtracao {
    ArquivoSaida& mestre;
    ArquivoSaida& cadastro;
    ArquivoSaida& item;
};

// The Mestre/Destinatário pass and the Item pass, on two threads (the first helps build Item
// records once its own pass is done), and a third that writes; the calling thread reports
// progress whenever one of them moves. Outputs are written in record order and digested as
// written. A failure on any thread stops all and is raised here; a stop request raises
// ExecucaoCancelada.
SomasExtracao ExecutaPasses(const FontesExtracao& fontes, SaidasExtracao& saidas,
                            Progresso* progresso, std::stop_token parar = {});

}  // namespace triador
