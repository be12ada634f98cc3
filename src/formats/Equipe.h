#pragma once

#include <exception>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace triador {

// The worker threads of one run. Each works with the run's stop token; the first failure raised
// on any of them (or handed over by Falha) is kept, stops the others and is raised by Junta. A
// stop requested by the caller counts as the failure ExecucaoCancelada. Every thread started is
// joined before the Equipe goes away, whatever happened.
class Equipe {
  public:
    using Tarefa = std::function<void(std::stop_token)>;
    // Starts a thread on a function; tests give one that fails.
    using Lancador = std::function<std::thread(std::function<void()>)>;

    explicit Equipe(std::stop_token parar = {}, Lancador lancador = {});
    // Stops and joins the threads still running; a failure not raised by Junta is dropped.
    ~Equipe();
    Equipe(const Equipe&) = delete;
    Equipe& operator=(const Equipe&) = delete;

    // Starts a worker; `depois` runs on it once it has ended, its failure already kept. When the
    // thread cannot start, the workers already running are stopped and joined before the failure
    // is raised here.
    void Inicia(Tarefa tarefa, std::function<void()> depois = {});
    // The run failed: kept unless a failure was kept before; the workers are asked to stop.
    void Falha(std::exception_ptr erro);
    void Para() { fonte_.request_stop(); }
    std::stop_token Parada() const { return fonte_.get_token(); }
    // Waits for every worker, then raises the failure kept, if any.
    void Junta();

  private:
    struct Repassa {
        Equipe* equipe;
        void operator()() const;
    };
    void JuntaTodas();

    Lancador lancador_;
    std::stop_source fonte_;
    std::mutex trava_;
    std::exception_ptr erro_;  // under trava_
    std::vector<std::thread> threads_;
    std::stop_callback<Repassa> repassa_;  // declared last: the rest is up when it first runs
};

}  // namespace triador
