#include "cli/Sinais.h"

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "formats/TemporariosAnotados.h"

namespace triador::cli::sinais {
namespace {

std::stop_source fonte;
std::atomic<int> recebido{0};
std::atomic<int> cancelaveis{0};

sigset_t Conjunto() {
    sigset_t s;
    sigemptyset(&s);
    for (int sinal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&s, sinal);
    return s;
}

// Signals are taken here, on an ordinary thread, so that the stop runs no code inside a
// signal handler.
void Espera() {
    const sigset_t s = Conjunto();
    for (;;) {
        int sinal = 0;
        if (sigwait(&s, &sinal) != 0) continue;
        if (recebido.exchange(sinal) != 0 || cancelaveis.load() == 0) {
            RemoveTemporariosAnotados();
            // What is written goes out, unless the output is blocked: the main thread then holds
            // the lock of standard output, and the program must end all the same.
            if (ftrylockfile(stdout) == 0) {
                fflush_unlocked(stdout);
                funlockfile(stdout);
            }
            std::_Exit(128 + sinal);
        }
        fonte.request_stop();
    }
}

}  // namespace

void Instala() {
    const sigset_t s = Conjunto();
    pthread_sigmask(SIG_BLOCK, &s, nullptr);  // every thread started after this inherits it
    std::thread(Espera).detach();
}

std::stop_token Parada() { return fonte.get_token(); }

int Recebido() { return recebido.load(); }

Cancelavel::Cancelavel() { cancelaveis.fetch_add(1); }
Cancelavel::~Cancelavel() { cancelaveis.fetch_sub(1); }

}  // namespace triador::cli::sinais
