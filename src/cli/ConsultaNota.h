#pragma once

#include <memory>
#include <string>

#include "Terminal.h"
#include "app/ModeloPrincipal.h"
#include "lookup/ModeloConsulta.h"

namespace triador::cli {

// Opens the set and types the number in the lookup window, as a user would. On a refusal
// prints it and returns nullptr.
std::unique_ptr<ModeloConsulta> ConsultaNota(ModeloPrincipal& principal, DialogosTerminal& dialogos,
                                             const std::string& controle, const std::string& nota,
                                             bool json);

}  // namespace triador::cli
