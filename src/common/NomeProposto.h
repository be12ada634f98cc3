#pragma once

#include <string>
#include <string_view>

namespace triador {

// The name a window proposes for a file it saves: what the file holds, then the name of the set
// it comes from, then the extension ("Diagnóstico SP0011207NC.001.csv"). A "/" or a control
// character in the kind or the set's name becomes "_", so that the name stays in the folder
// it is offered in.
std::string NomeProposto(std::string_view tipo, std::string_view conjunto,
                         std::string_view extensao);

}  // namespace triador
