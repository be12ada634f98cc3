#pragma once

#include <string>
#include <string_view>

namespace triador {

// Refusals of a control record whose seals do not hold, as the Open and the receipt show them.
// The stored values are record bytes (Windows-1252); the texts are UTF-8 with CR line breaks.
std::string MensagemAutenticacaoInvalida(std::string_view calculado, std::string_view informado);
std::string MensagemControleInvalido(std::string_view calculado, std::string_view informado);

}  // namespace triador
