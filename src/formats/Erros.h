#pragma once

#include <stdexcept>
#include <string>

namespace triador {

// Failures the program does not foresee: they end the current command and reach the
// top-level handler. Messages are UTF-8 and name the file or the bad value.
class ErroTriador : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A text that should be a number and is not.
class ErroConversao : public ErroTriador {
  public:
    using ErroTriador::ErroTriador;
};

// A file that cannot be opened, read or written.
class ErroArquivo : public ErroTriador {
  public:
    using ErroTriador::ErroTriador;
};

}  // namespace triador
