#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace triador {

// Fixed-point currency with four decimals, as the amounts are parsed: 1 unit = 1/10000.
struct Moeda {
    std::int64_t bruto = 0;
    static constexpr std::int64_t kEscala = 10000;
};

// Strict conversion of a decimal text (blanks around, sign, digits, one decimal mark). Blanks
// are spaces only (TiraBrancos): any other byte makes the text not a number.
// Raises ErroConversao "'<text>' is not a valid floating point value".
Moeda TextoParaMoeda(std::string_view texto);

// The same conversion for a whole number of centavos, exact; raises the same error.
std::int64_t TextoParaCentavos(std::string_view texto);

// Strict whole-number conversion; raises ErroConversao "'<text>' is not a valid integer value".
std::int64_t TextoParaInteiro(std::string_view texto);

// Lenient read: the leading numeric part (blanks, sign, digits, decimal part); 0 when none.
// It stops at the first other byte, a TAB or a NUL included.
double LeituraBranda(std::string_view texto);

// Lenient whole-number read: leading blanks and a sign, then digits up to the first other
// character; 0 without digits. Values beyond the 64-bit range saturate.
std::int64_t LeituraInteiraBranda(std::string_view texto);

}  // namespace triador
