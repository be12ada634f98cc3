#pragma once

#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace triador {

// The kind of message box a refusal or a completion is shown in.
enum class TipoCaixa {
    Erro,        // error icon, OK
    Informacao,  // information icon, OK
    Mensagem,    // plain box with the application title, OK
    Nenhuma,     // no box: the window's fields already say it
};

// Why a command stopped where the program foresees it: its exact text (UTF-8, CR characters
// as line breaks) and its box.
struct Recusa {
    std::string texto;
    TipoCaixa caixa = TipoCaixa::Erro;
    bool operator==(const Recusa&) const = default;
};

// A failure the program does not foresee (a file that cannot be read, a field that is not a
// number): its message, which names the file, record and columns where it applies. Shown in an
// error box.
struct Falha {
    std::string texto;
    std::exception_ptr erro;  // what was raised, for a caller that passes it on

    // Raises it again: what was raised, or an ErroTriador with the text.
    [[noreturn]] void Relanca() const;
};

// The message of what a command raised; "Falha inesperada." when it says nothing.
Falha FalhaDe(std::exception_ptr erro);
Falha FalhaDe(const std::exception& erro);
// The same, except that a stop request is raised again.
Falha FalhaOuCancela(std::exception_ptr erro);

// What every use case gives: its value, and whether it went through, was refused or failed.
// A command that stops keeps in its value what it had done before (the fields an Open filled
// before a refusal, say), so a view can show both.
template <class Valor>
struct Resultado {
    Valor valor{};
    std::variant<std::monostate, Recusa, Falha> fim;

    bool Feito() const { return std::holds_alternative<std::monostate>(fim); }
    const Recusa* Recusado() const { return std::get_if<Recusa>(&fim); }
    const Falha* Falhou() const { return std::get_if<Falha>(&fim); }
    // The refusal as a value, to compare or keep.
    std::optional<Recusa> RecusaOuNada() const {
        if (const Recusa* r = Recusado()) return *r;
        return std::nullopt;
    }
    // The refusal's or the failure's text; empty when done.
    std::string Texto() const {
        if (const Recusa* r = Recusado()) return r->texto;
        if (const Falha* f = Falhou()) return f->texto;
        return {};
    }
};

// Runs a use case's body on a fresh result and keeps what it raises as the result's failure.
// A stop request (ExecucaoCancelada) is not a failure: it goes on up.
template <class Valor, class Corpo>
Resultado<Valor> ResultadoDe(Corpo&& corpo) {
    Resultado<Valor> r;
    try {
        corpo(r);
    } catch (...) {
        r.fim = FalhaOuCancela(std::current_exception());
    }
    return r;
}

}  // namespace triador
