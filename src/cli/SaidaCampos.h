#pragma once

#include <ostream>

#include "cli/Json.h"

namespace triador::cli {

// Every named field of a model as a pair of the JSON object being written.
template <class Campos>
EscritorJson& ParesCampos(EscritorJson& j, const Campos& campos) {
    for (const auto& c : Campos::Nomeados()) j.Par(c.nome, campos.*c.membro);
    return j;
}

// The same as "Nome: texto" lines.
template <class Campos>
void LinhasCampos(std::ostream& saida, const Campos& campos) {
    for (const auto& c : Campos::Nomeados()) saida << c.nome << ": " << campos.*c.membro << "\n";
}

}  // namespace triador::cli
