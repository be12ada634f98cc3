/*
 * The test's own event loop: Posta queues functions under a mutex, and ExecutaAte runs them on the
 * calling thread.
 */
#include "support/LacoTeste.h"

#include <gtest/gtest.h>

#include <chrono>

namespace triador::teste {

ExecucaoLonga::Posta LacoTeste::Posta() {
    // The function captures this, so the LacoTeste must outlive every model that posts to it.
    return [this](std::function<void()> f) {
        {
            std::lock_guard<std::mutex> trava(trava_);
            fila_.push_back(std::move(f));
        }
        cv_.notify_all();
    };
}

void LacoTeste::ExecutaAte(const std::function<bool()>& pronto) {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!pronto()) {
        std::function<void()> f;
        {
            std::unique_lock<std::mutex> trava(trava_);
            // The deadline is fixed before the loop, so all waits together are limited to 60 s,
            // not each one.
            if (!cv_.wait_until(trava, limite, [this] { return !fila_.empty(); })) {
                ADD_FAILURE() << "nothing was posted for 60 s";
                return;
            }
            f = std::move(fila_.front());
            fila_.pop_front();
        }
        // f runs outside the lock, so it can post again without deadlocking.
        f();
    }
}

}  // namespace triador::teste
