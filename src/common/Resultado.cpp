/*
 * Turns exceptions into Falha values by rethrowing the stored exception to read its message, keeps
 * the exception_ptr for Relanca, and lets ExecucaoCancelada pass through FalhaOuCancela untouched.
 */
#include "common/Resultado.h"

#include "formats/Erros.h"
#include "formats/Progresso.h"

namespace triador {

namespace {
constexpr const char* kFalhaInesperada = "Falha inesperada.";
}

Falha FalhaDe(std::exception_ptr erro) {
    try {
        // A null pointer or an exception not derived from std::exception ends at the generic text.
        if (erro) std::rethrow_exception(erro);
    } catch (const std::exception& e) {
        Falha f = FalhaDe(e);
        f.erro = erro;
        return f;
    } catch (...) {
    }
    return Falha{kFalhaInesperada, erro};
}

Falha FalhaDe(const std::exception& erro) {
    // An empty what() also gives "Falha inesperada.".
    return Falha{*erro.what() ? erro.what() : kFalhaInesperada, nullptr};
}

Falha FalhaOuCancela(std::exception_ptr erro) {
    try {
        if (erro) std::rethrow_exception(erro);
    } catch (const ExecucaoCancelada&) {
        throw;
    } catch (...) {
    }
    return FalhaDe(erro);
}

void Falha::Relanca() const {
    if (erro) std::rethrow_exception(erro);
    // With no stored exception, an ErroTriador carries the text instead.
    throw ErroTriador(texto);
}

}  // namespace triador
