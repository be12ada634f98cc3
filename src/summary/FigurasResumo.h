#pragma once

#include <string>
#include <vector>

#include "formats/Campos.h"
#include "summary/ResumoConjunto.h"

namespace triador {

// One figure of a summary as the window and the command line show it: the value read from the
// files and, for a set opened by its control file, the value its control record declares.
struct Figura {
    std::string chave;      // where the JSON output holds it: "totais.Mestre.ICMS"
    std::string rotulo;     // "Mestre - ICMS"
    std::string calculado;  // with the separators given; "ausente" for a file not read
    std::string declarado;  // empty without a control record
    bool diverge = false;   // the two values differ
};

// Counts, first and last document and totals; with a control record also each file's record
// count and digest, the figures a control record declares. The Item totals are left out when
// neither side has an Item file.
std::vector<Figura> FigurasResumo(const ResumoConjunto& resumo, const Separadores& sep);

// How many of them differ from the control record.
std::size_t Divergencias(const std::vector<Figura>& figuras);

}  // namespace triador
