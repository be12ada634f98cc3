#pragma once

#include <vector>

#include "common/Resultado.h"
#include "common/VolumeAberto.h"

namespace triador {

// The checks of the Look up invoice command: whether the lookup opens, and the messages about
// missing files shown before it does (or, for a set naming no Mestre file, instead). A set
// opened by its data files expects all three: one not found beside them is missing too.
struct ConferenciaConsulta {
    bool abre = false;
    std::vector<Recusa> avisos;
};
ConferenciaConsulta ConfereConsulta(const VolumeAberto& volume);

}  // namespace triador
