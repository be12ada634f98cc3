#pragma once

#include <string>

namespace triador {

// One display field of a window model: the name its widget and the command line's JSON
// carry, and the member that holds its value. Each model's fields list themselves once as a
// table of these; views, the command line and tests walk that table.
template <class Campos, class Valor = std::string>
struct CampoNomeado {
    const char* nome;
    Valor Campos::*membro;
};

}  // namespace triador
