#pragma once

#include <string>

namespace triador::cli {

// How a command ended; StatusSaida gives its exit status.
enum class Termino {
    Feito,               // 0
    Inconsistente,       // 1: the set is inconsistent
    ControleDivergente,  // 2: the receipt control number differs
    Recusado,            // 3: a refusal (for extrair: any requested UF refused)
    Falha,               // 4: an unforeseen failure, a write error on standard output included
    Uso,                 // 64: unknown option, missing argument
};

int StatusSaida(Termino r);

// The statuses with their meanings, one per line, for --help.
std::string TextoStatus();

}  // namespace triador::cli
