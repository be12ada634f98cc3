#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <stop_token>
#include <utility>

#include "common/ExecucaoLonga.h"

namespace triador {

// The life of a window model's runs over ExecucaoLonga: the model's "running" flag, the result a
// run fills, its end handed to the model on the owner's thread, cancel, and the wait before the
// window goes. The flag is up from the start until the model has shown the end (Libera), and at
// the latest until the end handler returns; no run starts while it is up.
template <class Saida>
class CicloExecucao {
  public:
    using Trabalho = std::function<void(std::stop_token, Saida&)>;
    // On the owner's thread: what the run filled, and null or what it raised.
    using Fim = std::function<void(Saida&, std::exception_ptr)>;

    // `executando` is the model's flag, which its view reads; only the cycle changes it.
    CicloExecucao(bool& executando, ExecucaoLonga::Posta posta)
        : executando_(executando), execucao_(std::move(posta)) {}

    // Starts a run; `antes` runs once it has started, before the flag goes up. False (and
    // nothing changes) while a run is going on.
    bool Inicia(Trabalho trabalho, Fim fim, const std::function<void()>& antes = {}) {
        if (executando_) return false;
        // What the run finds; read on the owner's thread only after the run has ended.
        auto resultado = std::make_shared<Saida>();
        const bool iniciou =
            execucao_.Inicia([trabalho = std::move(trabalho), resultado](
                                 std::stop_token parar) { trabalho(std::move(parar), *resultado); },
                             [this, fim = std::move(fim), resultado](std::exception_ptr erro) {
                                 fim(*resultado, std::move(erro));
                                 // A dialog of the end may have let a new run start.
                                 if (!execucao_.Ativa()) executando_ = false;
                             });
        if (!iniciou) return false;
        if (antes) antes();
        executando_ = true;
        return true;
    }
    // The model has shown the run's end.
    void Libera() { executando_ = false; }
    void Cancela() { execucao_.Cancela(); }
    // Cancels a run and waits for its thread: before what it reports to goes away.
    void Encerra() {
        execucao_.Cancela();
        execucao_.Espera();
    }
    // Runs a function later on the owner's thread: the run's partial results go this way.
    void Entrega(std::function<void()> f) const { execucao_.Entrega(std::move(f)); }

  private:
    bool& executando_;
    ExecucaoLonga execucao_;
};

}  // namespace triador
