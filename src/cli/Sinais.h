#pragma once

#include <stop_token>

namespace triador::cli {

// SIGINT, SIGTERM and SIGHUP. During a run that can stop (Cancelavel), the first one stops it
// through its stop_token, as the window's "Cancelar" does: the run removes its temporary files
// and the program ends with status 128 + the signal's number. Outside such a run, or at a second
// signal, the program ends at once with that status.
namespace sinais {

// Before anything else in main: the three signals go to one waiting thread.
void Instala();
// The stop of the run under way.
std::stop_token Parada();
// The signal received, or 0.
int Recebido();

// While it lives, a signal stops the run instead of ending the program.
class Cancelavel {
  public:
    Cancelavel();
    ~Cancelavel();
    Cancelavel(const Cancelavel&) = delete;
    Cancelavel& operator=(const Cancelavel&) = delete;
};

}  // namespace sinais
}  // namespace triador::cli
