#pragma once

#include <string>

#include "support/Arquivos.h"

// For test programs built with TRIADOR_CLI, the path of triador-cli.
namespace triador::teste {

// triador-cli through the shell, in the C locale. `argumentos` go to the shell as they are:
// paths with blanks are quoted by the caller, and redirections such as " 2>&1" may follow.
inline SaidaPrograma ExecutaCli(const std::string& argumentos) {
    return ExecutaPrograma(std::string("LC_ALL=C ") + TRIADOR_CLI + " " + argumentos);
}

}  // namespace triador::teste
