/*
 * Turns field text into numbers in two ways. Strict conversions accept only spaces around an
 * optional sign, digits and one decimal mark, and raise ErroConversao naming the text, converted
 * from CP1252 to UTF-8. Lenient reads take the leading number and ignore what follows. Amounts
 * pass through the four-decimal Moeda, and TextoParaCentavos rounds them to whole units.
 */
#include "formats/Conversao.h"

#include <cmath>
#include <limits>

#include "formats/Campos.h"
#include "formats/Erros.h"
#include "formats/Texto.h"

namespace triador {
namespace {

bool Digito(char c) { return c >= '0' && c <= '9'; }

[[noreturn]] void FalhaNumero(std::string_view texto, const char* tipo) {
    throw ErroConversao("'" + Cp1252ParaUtf8(texto) + "' is not a valid " + tipo + " value");
}

}  // namespace

Moeda TextoParaMoeda(std::string_view texto) {
    std::string_view t = TiraBrancos(texto);
    bool negativo = false;
    if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
        negativo = t.front() == '-';
        t.remove_prefix(1);
    }
    std::int64_t inteiro = 0;
    int digitos = 0;
    std::size_t i = 0;
    // Before each further digit of the whole part, the text is rejected once that part has grown
    // past kLimite.
    constexpr std::int64_t kLimite = std::numeric_limits<std::int64_t>::max() / Moeda::kEscala / 10;
    for (; i < t.size() && Digito(t[i]); ++i, ++digitos) {
        if (inteiro > kLimite) FalhaNumero(texto, "floating point");
        inteiro = inteiro * 10 + (t[i] - '0');
    }
    std::int64_t fracao = 0;
    int casas = 0;
    bool arredonda = false;
    // Either ',' or '.' is taken as the decimal mark. A second mark stops the loop and fails the
    // check below.
    if (i < t.size() && (t[i] == ',' || t[i] == '.')) {
        for (++i; i < t.size() && Digito(t[i]); ++i, ++digitos) {
            // Only four decimals are kept, and the fifth rounds the magnitude up by one unit.
            // Later digits are ignored but must still be digits. "1,23456" gives 12346.
            if (casas < 4) {
                fracao = fracao * 10 + (t[i] - '0');
                ++casas;
            } else if (casas == 4) {
                arredonda = t[i] >= '5';
                ++casas;
            }
        }
    }
    // No digits at all ("", "-", ",") or any trailing byte that is not a digit rejects the text.
    if (digitos == 0 || i != t.size()) FalhaNumero(texto, "floating point");
    // Short fractions are scaled to four places, so "3,5" gives fracao 5000 and bruto 35000.
    for (int c = std::min(casas, 4); c < 4; ++c) fracao *= 10;
    std::int64_t bruto = inteiro * Moeda::kEscala + fracao + (arredonda ? 1 : 0);
    return Moeda{negativo ? -bruto : bruto};
}

std::int64_t TextoParaCentavos(std::string_view texto) {
    const Moeda m = TextoParaMoeda(texto);
    // Whole centavos: round half away from zero to the unit.
    const std::int64_t meio = Moeda::kEscala / 2;
    // A bruto of 25000 (2.5) gives (25000+5000)/10000 = 3, and -25000 gives -3.
    return m.bruto >= 0 ? (m.bruto + meio) / Moeda::kEscala : -((-m.bruto + meio) / Moeda::kEscala);
}

std::int64_t TextoParaInteiro(std::string_view texto) {
    std::string_view t = TiraBrancos(texto);
    bool negativo = false;
    if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
        negativo = t.front() == '-';
        t.remove_prefix(1);
    }
    // At most 18 digits are allowed, so the value always fits in int64 without a check per digit.
    if (t.empty() || t.size() > 18) FalhaNumero(texto, "integer");
    std::int64_t valor = 0;
    for (char c : t) {
        if (!Digito(c)) FalhaNumero(texto, "integer");
        valor = valor * 10 + (c - '0');
    }
    return negativo ? -valor : valor;
}

double LeituraBranda(std::string_view texto) {
    std::size_t i = 0;
    while (i < texto.size() && texto[i] == ' ') ++i;
    bool negativo = false;
    if (i < texto.size() && (texto[i] == '-' || texto[i] == '+')) negativo = texto[i++] == '-';
    double valor = 0;
    for (; i < texto.size() && Digito(texto[i]); ++i) valor = valor * 10 + (texto[i] - '0');
    // Only '.' is a decimal mark here, so "3,5" reads as 3.
    if (i < texto.size() && texto[i] == '.') {
        double peso = 0.1;
        for (++i; i < texto.size() && Digito(texto[i]); ++i, peso /= 10)
            valor += (texto[i] - '0') * peso;
    }
    return negativo ? -valor : valor;
}

std::int64_t LeituraInteiraBranda(std::string_view texto) {
    std::size_t i = 0;
    while (i < texto.size() && texto[i] == ' ') ++i;
    bool negativo = false;
    if (i < texto.size() && (texto[i] == '-' || texto[i] == '+')) negativo = texto[i++] == '-';
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    std::int64_t valor = 0;
    for (; i < texto.size() && Digito(texto[i]); ++i) {
        const int d = texto[i] - '0';
        // An overflowing value saturates at the int64 maximum, and a negative one at its negation.
        valor = valor > (kMax - d) / 10 ? kMax : valor * 10 + d;
    }
    return negativo ? -valor : valor;
}

}  // namespace triador
