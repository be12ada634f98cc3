#include "formats/SomaColunas.h"

#include <algorithm>

namespace triador {
namespace {

// Adds the N digits at p, column by column, to 16-bit counters; false (and nothing added) when
// one of them is not a digit. Written so that the compiler vectorises it.
template <int N>
bool AcumulaDigitos(const char* p, std::uint16_t* parcial) {
    unsigned char d[N];
    unsigned char maior = 0;
    for (int i = 0; i < N; ++i) {
        d[i] = static_cast<unsigned char>(static_cast<unsigned char>(p[i]) - '0');
        maior = std::max(maior, d[i]);
    }
    if (maior > 9) return false;
    for (int i = 0; i < N; ++i) parcial[i] = static_cast<std::uint16_t>(parcial[i] + d[i]);
    return true;
}

}  // namespace

SomaColunas::SomaColunas(std::span<const CampoDef> campos) {
    if (campos.empty() || campos.size() > kCampos) return;
    int coluna = campos.front().coluna;
    for (const CampoDef& c : campos) {
        if (c.coluna != coluna) return;
        larguras_[campos_++] = c.largura;
        coluna += c.largura;
    }
    inicio_ = static_cast<std::size_t>(campos.front().coluna - 1);
    const int digitos = coluna - campos.front().coluna;
    if (digitos == 60) acumula_ = &AcumulaDigitos<60>;
    if (digitos == 77) acumula_ = &AcumulaDigitos<77>;
}

void SomaColunas::Descarrega() {
    for (std::size_t i = 0; i < kColunas; ++i) {
        total_[i] += parcial_[i];
        parcial_[i] = 0;
    }
    pendentes_ = 0;
}

unsigned __int128 SomaColunas::Soma(std::size_t k) {
    Descarrega();
    std::size_t posicao = 0;
    for (std::size_t j = 0; j < k; ++j) posicao += static_cast<std::size_t>(larguras_[j]);
    unsigned __int128 valor = 0;
    for (int i = 0; i < larguras_[k]; ++i) valor = valor * 10 + total_[posicao++];
    return valor;
}

}  // namespace triador
