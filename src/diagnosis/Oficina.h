#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "formats/Equipe.h"

namespace triador {

// A second thread for the checks of record blocks; the thread that hands them over runs
// pending ones itself whenever it has to wait, so both cores stay busy.
class Oficina {
  public:
    using Tarefa = std::function<void()>;

    Oficina();
    ~Oficina();  // pending tasks are dropped; a running one is finished first
    Oficina(const Oficina&) = delete;
    Oficina& operator=(const Oficina&) = delete;

    // A task catches its own failures: the worker has no one to raise them to.
    void Envia(Tarefa tarefa);
    // Returns once `pronto` is set, running pending tasks meanwhile.
    void Aguarda(const std::atomic<bool>& pronto);

  private:
    bool ExecutaUma(std::unique_lock<std::mutex>& trava);
    void Trabalha(std::stop_token parada);

    std::mutex trava_;
    std::condition_variable_any sinal_;
    std::deque<Tarefa> fila_;
    Equipe trabalhador_;  // declared last: joined before the rest goes
};

}  // namespace triador
