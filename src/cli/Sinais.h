#pragma once

#include <stop_token>
#include <string>

namespace triador::cli {

// SIGINT, SIGTERM and SIGHUP. During a run that can stop (Cancelavel), the first one stops it
// through its stop_token, as the window's "Cancelar" does: the run removes its temporary files
// and the program ends with status 128 + the signal's number. Outside such a run, or at a second
// signal, the program ends at once with that status. Once a run's outcome is settled
// (Conclui), a signal changes neither the run nor its status.
namespace sinais {

// Before anything else in main: the three signals go to one waiting thread.
void Instala();
// The stop of the run under way.
std::stop_token Parada();
// The signal received, or 0.
int Recebido();
// The status the program ends with, given the command's own: 128 + the signal's number when
// a signal came before the outcome was settled.
int StatusFinal(int status);

// While it lives, a signal stops the run instead of ending the program.
class Cancelavel {
  public:
    Cancelavel();
    ~Cancelavel();
    Cancelavel(const Cancelavel&) = delete;
    Cancelavel& operator=(const Cancelavel&) = delete;
};

// The run's outcome is settled (what it writes is in place): a later signal is noted and the
// run goes on to its end with `status`; a second one ends the program at once, with `status`.
void Conclui(int status);

// What a stopped run says on standard error, written once: by the run on its way out
// (Escreve), or by the thread that ends the program at a second signal, whichever comes
// first. Written with write(2) on descriptor 2 alone, so that no lock of stdio, which a stuck
// output may hold, can keep the program from ending. One at a time.
class Relato {
  public:
    explicit Relato(std::string texto);
    ~Relato();
    Relato(const Relato&) = delete;
    Relato& operator=(const Relato&) = delete;

    // The text as the run goes on.
    void Atualiza(std::string texto);
    void Escreve();
};

}  // namespace sinais
}  // namespace triador::cli
