#pragma once

#include <exception>
#include <functional>
#include <stop_token>
#include <string>
#include <thread>

namespace triador {

// Runs one long command at a time on a worker thread. Its end comes back to the owner's thread
// through `posta`, which a window implements as a queued call on its event loop; the owner's
// thread never waits for the run. Cancela asks the run to stop through its stop_token.
class ExecucaoLonga {
  public:
    // Hands a function to the owner's thread, to run there later.
    using Posta = std::function<void(std::function<void()>)>;
    using Trabalho = std::function<void(std::stop_token)>;
    // On the owner's thread when the run has returned: null, or what it raised.
    using Fim = std::function<void(std::exception_ptr)>;

    explicit ExecucaoLonga(Posta posta);
    // Asks a run still going to stop and waits for it.
    ~ExecucaoLonga();
    ExecucaoLonga(const ExecucaoLonga&) = delete;
    ExecucaoLonga& operator=(const ExecucaoLonga&) = delete;

    // Called on the owner's thread only.
    // False (and nothing starts) while a run is going on.
    bool Inicia(Trabalho trabalho, Fim fim);
    void Cancela();
    // Waits for the worker thread to end (its end is still posted).
    void Espera();
    bool Ativa() const { return ativa_; }
    // Runs a function later on the owner's thread: the run's partial results go this way.
    void Entrega(std::function<void()> f) const;

  private:
    Posta posta_;
    std::jthread thread_;
    bool ativa_ = false;  // on the owner's thread only
};

// How a run ended, read from what it raised: ended well (neither set), cancelled, or failed
// with the failure's message.
struct Desfecho {
    bool cancelado = false;
    std::string falha;
    bool Falhou() const { return !falha.empty(); }
};
Desfecho LeDesfecho(std::exception_ptr erro);

}  // namespace triador
