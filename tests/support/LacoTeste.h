#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "common/ExecucaoLonga.h"

namespace triador::teste {

// Stands for a window's event loop in model tests: a run on a worker thread posts here, and the
// test runs what was posted on its own thread, in order. Declare it before the models that post
// to it.
class LacoTeste {
  public:
    ExecucaoLonga::Posta Posta();
    // Runs what is posted, waiting for more, until `pronto` holds; fails the test after 60 s.
    void ExecutaAte(const std::function<bool()>& pronto);

  private:
    std::mutex trava_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> fila_;
};

}  // namespace triador::teste
