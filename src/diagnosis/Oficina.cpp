/*
 * Runs tasks on one worker thread from a shared queue guarded by trava_. Envia appends a task and
 * wakes waiters. Both Trabalha, on the worker, and Aguarda, on the caller, take tasks through
 * ExecutaUma. While blocked on the condition variable they sleep until a task arrives or, for
 * Aguarda, until `pronto` is set.
 */
#include "diagnosis/Oficina.h"

namespace triador {

Oficina::Oficina() {
    trabalhador_.Inicia([this](std::stop_token parada) { Trabalha(parada); });
}

Oficina::~Oficina() {
    {
        // Pending tasks are dropped under the lock, so the worker picks no new one once shutdown
        // starts.
        std::lock_guard<std::mutex> trava(trava_);
        fila_.clear();
    }
    trabalhador_.Para();
    // Also wakes any caller blocked in Aguarda.
    sinal_.notify_all();
}

void Oficina::Envia(Tarefa tarefa) {
    {
        std::lock_guard<std::mutex> trava(trava_);
        fila_.push_back(std::move(tarefa));
    }
    sinal_.notify_all();
}

// Runs the first pending task without the lock; everyone waiting is woken afterwards.
bool Oficina::ExecutaUma(std::unique_lock<std::mutex>& trava) {
    if (fila_.empty()) return false;
    Tarefa tarefa = std::move(fila_.front());
    fila_.pop_front();
    trava.unlock();
    tarefa();
    trava.lock();
    // Wakes Aguarda callers so they check `pronto` again after each finished task.
    sinal_.notify_all();
    return true;
}

void Oficina::Aguarda(const std::atomic<bool>& pronto) {
    std::unique_lock<std::mutex> trava(trava_);
    while (!pronto.load(std::memory_order_acquire)) {
        if (ExecutaUma(trava)) continue;
        sinal_.wait(trava,
                    [&] { return pronto.load(std::memory_order_acquire) || !fila_.empty(); });
    }
}

void Oficina::Trabalha(std::stop_token parada) {
    std::unique_lock<std::mutex> trava(trava_);
    while (!parada.stop_requested()) {
        if (ExecutaUma(trava)) continue;
        sinal_.wait(trava, parada, [&] { return !fila_.empty(); });
    }
}

}  // namespace triador
