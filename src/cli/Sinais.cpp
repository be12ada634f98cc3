#include "cli/Sinais.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <thread>

#include "formats/TemporariosAnotados.h"

namespace triador::cli::sinais {
namespace {

std::stop_source fonte;
std::atomic<int> recebido{0};
std::atomic<int> cancelaveis{0};
std::atomic<int> concluido{-1};  // the settled run's status

std::mutex travaRelato;
std::string textoRelato;
bool haRelato = false;
std::atomic<bool> relatado{false};

void EscreveNoErro(std::string_view texto) {
    while (!texto.empty()) {
        const ssize_t n = ::write(STDERR_FILENO, texto.data(), texto.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        texto.remove_prefix(static_cast<std::size_t>(n));
    }
}

// The report, once, on a line of its own: over the progress line a terminal may show.
void Relata() {
    std::string texto;
    {
        const std::lock_guard<std::mutex> guarda(travaRelato);
        if (!haRelato) return;
        texto = textoRelato;
    }
    if (relatado.exchange(true)) return;
    if (::isatty(STDERR_FILENO)) texto.insert(0, "\r\033[K");
    EscreveNoErro(texto);
}

[[noreturn]] void Encerra(int status, bool relata) {
    RemoveTemporariosAnotados();
    // What follows may block on a stuck terminal or pipe; the program ends all the same.
    try {
        std::thread([status] {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            std::_Exit(status);
        }).detach();
    } catch (...) {
    }
    if (relata) Relata();
    // What is written goes out, unless the output is blocked: the main thread then holds the
    // lock of standard output, and the program must end all the same.
    if (ftrylockfile(stdout) == 0) {
        fflush_unlocked(stdout);
        funlockfile(stdout);
    }
    std::_Exit(status);
}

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
        const bool segundo = recebido.exchange(sinal) != 0;
        if (const int status = concluido.load(); status >= 0) {
            if (segundo) Encerra(status, false);
            continue;
        }
        if (segundo || cancelaveis.load() == 0) Encerra(128 + sinal, true);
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

int StatusFinal(int status) {
    if (concluido.load() >= 0) return status;
    if (const int sinal = recebido.load()) return 128 + sinal;
    return status;
}

Cancelavel::Cancelavel() { cancelaveis.fetch_add(1); }
Cancelavel::~Cancelavel() { cancelaveis.fetch_sub(1); }

void Conclui(int status) { concluido.store(status); }

Relato::Relato(std::string texto) { Atualiza(std::move(texto)); }

Relato::~Relato() {
    const std::lock_guard<std::mutex> guarda(travaRelato);
    haRelato = false;
    textoRelato.clear();
}

void Relato::Atualiza(std::string texto) {
    const std::lock_guard<std::mutex> guarda(travaRelato);
    textoRelato = std::move(texto);
    haRelato = true;
}

void Relato::Escreve() { Relata(); }

}  // namespace triador::cli::sinais
