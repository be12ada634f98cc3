#pragma once

#include <cstdint>
#include <cstring>

namespace triador {

// Eight digit characters at once; false when one of them is not a digit. The amount and
// number fields of the records are read this way on the fast paths.
inline bool OitoDigitos(const char* p, std::uint64_t& valor) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    constexpr std::uint64_t kAlto = 0xF0F0F0F0F0F0F0F0ULL, kZeros = 0x3030303030303030ULL;
    if ((v & kAlto) != kZeros || ((v + 0x0606060606060606ULL) & kAlto) != kZeros) return false;
    v -= kZeros;  // the first character is the lowest byte and the most significant digit
    v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFULL;
    v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFULL;
    valor = (v * 10000 + (v >> 32)) & 0xFFFFFFFFULL;
    return true;
}

}  // namespace triador
