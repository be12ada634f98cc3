/*
 * Runs tasks on threads that share one stop source. The first exception from any task, or a stop
 * of the outer token, is stored and requests a stop for every task. Junta waits for all threads
 * and rethrows the stored error. The destructor requests a stop and joins without rethrowing.
 */
#include "formats/Equipe.h"

#include "formats/Progresso.h"

namespace triador {

Equipe::Equipe(std::stop_token parar, Lancador lancador)
    : lancador_(std::move(lancador)), repassa_(std::move(parar), Repassa{this}) {}

Equipe::~Equipe() {
    Para();
    JuntaTodas();
}

void Equipe::Repassa::operator()() const {
    // A stop of the outer token is recorded as ExecucaoCancelada, unless an error came first, and
    // it stops the tasks.
    equipe->Falha(std::make_exception_ptr(ExecucaoCancelada{}));
}

void Equipe::Inicia(Tarefa tarefa, std::function<void()> depois) {
    auto corpo = [this, tarefa = std::move(tarefa), depois = std::move(depois),
                  parada = fonte_.get_token()] {
        try {
            tarefa(parada);
        } catch (...) {
            Falha(std::current_exception());
        }
        // The follow-up runs even when the task threw.
        if (depois) depois();
    };
    try {
        // Reserving before the thread exists keeps push_back from throwing with a joinable thread
        // in hand, which would end the program when that thread is destroyed.
        threads_.reserve(threads_.size() + 1);  // a started thread always finds its place
        threads_.push_back(lancador_ ? lancador_(std::move(corpo)) : std::thread(std::move(corpo)));
    } catch (...) {
        // If a thread cannot be started, the others are stopped and joined before the error goes
        // on.
        Para();
        JuntaTodas();
        throw;
    }
}

void Equipe::Falha(std::exception_ptr erro) {
    {
        std::lock_guard<std::mutex> trava(trava_);
        // Only the first error is kept; later ones are dropped.
        if (!erro_) erro_ = std::move(erro);
    }
    fonte_.request_stop();  // outside the lock: the stop callbacks of the run take their own
}

void Equipe::Junta() {
    JuntaTodas();
    std::exception_ptr erro;
    {
        std::lock_guard<std::mutex> trava(trava_);
        erro = erro_;
    }
    if (erro) std::rethrow_exception(erro);
}

void Equipe::JuntaTodas() {
    for (std::thread& t : threads_)
        if (t.joinable()) t.join();
}

}  // namespace triador
