#pragma once

#include <cstdint>

#include "formats/Campos.h"
#include "formats/OitoDigitos.h"

namespace triador {

// Written without early exits so that the compiler compares many characters at once.
inline bool SoDigitos(const char* p, int n) {
    unsigned char ruim = 0;
    for (int i = 0; i < n; ++i) ruim |= static_cast<unsigned char>(p[i] - '0') > 9;
    return ruim == 0;
}

// A field of digits only as a number; false (v untouched) for anything else.
inline bool LeInteiro(const char* p, int n, std::int64_t& v) {
    std::uint64_t r = 0, oito;
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        if (!OitoDigitos(p + i, oito)) return false;
        r = r * 100000000ULL + oito;
    }
    for (; i < n; ++i) {
        const unsigned d = static_cast<unsigned char>(p[i] - '0');
        if (d > 9) return false;
        r = r * 10 + d;
    }
    v = static_cast<std::int64_t>(r);
    return true;
}
inline bool LeInteiro(const char* linha, CampoDef c, std::int64_t& v) {
    return LeInteiro(linha + c.coluna - 1, c.largura, v);
}

// An amount's text: digits only, or a "-" in its first column and digits after it (a negative
// value; "-00000000000" is zero).
inline bool ValorValido(const char* p, int n) {
    return n > 1 && p[0] == '-' ? SoDigitos(p + 1, n - 1) : SoDigitos(p, n);
}
// An amount in centavos, negative after a "-"; false (v untouched) when not ValorValido.
inline bool LeValor(const char* linha, CampoDef c, std::int64_t& v) {
    const char* p = linha + c.coluna - 1;
    if (c.largura < 2 || p[0] != '-') return LeInteiro(p, c.largura, v);
    std::int64_t absoluto;
    if (!LeInteiro(p + 1, c.largura - 1, absoluto)) return false;
    v = -absoluto;
    return true;
}

}  // namespace triador
