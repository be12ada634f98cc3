#include "common/ExecucaoLonga.h"

#include "common/Resultado.h"
#include "formats/Progresso.h"

namespace triador {

ExecucaoLonga::ExecucaoLonga(Posta posta) : posta_(std::move(posta)) {}

ExecucaoLonga::~ExecucaoLonga() {
    if (thread_.joinable()) {
        thread_.request_stop();
        thread_.join();
    }
}

bool ExecucaoLonga::Inicia(Trabalho trabalho, Fim fim) {
    if (ativa_) return false;
    if (thread_.joinable()) thread_.join();  // the last run has posted its end: it is leaving
    ativa_ = true;
    thread_ = std::jthread([this, trabalho = std::move(trabalho),
                            fim = std::move(fim)](std::stop_token parar) mutable {
        std::exception_ptr erro;
        try {
            trabalho(parar);
        } catch (...) {
            erro = std::current_exception();
        }
        // The worker keeps no reference to what was raised: the exception is released on the
        // owner's thread, which reads it.
        posta_([this, fim = std::move(fim), erro = std::move(erro)] {
            ativa_ = false;
            fim(erro);
        });
    });
    return true;
}

void ExecucaoLonga::Cancela() {
    if (ativa_) thread_.request_stop();
}

void ExecucaoLonga::Espera() {
    if (thread_.joinable()) thread_.join();
}

Desfecho LeDesfecho(std::exception_ptr erro) {
    Desfecho d;
    if (!erro) return d;
    try {
        std::rethrow_exception(erro);
    } catch (const ExecucaoCancelada&) {
        d.cancelado = true;
    } catch (...) {
        d.falha = FalhaDe(std::current_exception()).texto;
    }
    return d;
}

void ExecucaoLonga::Entrega(std::function<void()> f) const { posta_(std::move(f)); }

}  // namespace triador
