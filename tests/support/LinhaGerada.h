#pragma once

#include <cstdint>

#include "GeradorVolume.h"

namespace triador::teste {

// A generated invoice line with these amounts, in the order of the Item record.
inline gerador::ItemGerado LinhaComValores(std::int64_t valor, std::int64_t descontos,
                                           std::int64_t acrescimos, std::int64_t bcicms,
                                           std::int64_t icms, std::int64_t isentas,
                                           std::int64_t outros) {
    gerador::ItemGerado l;
    l.valor = valor;
    l.descontos = descontos;
    l.acrescimos = acrescimos;
    l.bcicms = bcicms;
    l.icms = icms;
    l.isentas = isentas;
    l.outros = outros;
    return l;
}

}  // namespace triador::teste
