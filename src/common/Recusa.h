#pragma once

#include <string>

namespace triador {

// The kind of message box a refusal or a completion is shown in.
enum class TipoCaixa {
    Erro,        // error icon, OK
    Informacao,  // information icon, OK
    Mensagem,    // plain box with the application title, OK
};

// Why a command stopped: its exact text (UTF-8, CR characters as line breaks) and its box.
struct Recusa {
    std::string texto;
    TipoCaixa caixa = TipoCaixa::Erro;
    bool operator==(const Recusa&) const = default;
};

}  // namespace triador
