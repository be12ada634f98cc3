#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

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

    void Envia(Tarefa tarefa);
    // Returns once `pronto` is set, running pending tasks meanwhile.
    void Aguarda(const std::atomic<bool>& pronto);

  private:
    bool ExecutaUma(std::unique_lock<std::mutex>& trava);
    void Trabalha(std::stop_token parada);

    std::mutex trava_;
    std::condition_variable_any sinal_;
    std::deque<Tarefa> fila_;
    std::jthread trabalhador_;
};

}  // namespace triador
