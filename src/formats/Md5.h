#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace triador {

// Running state of one RFC 1321 digest.
struct MD5Contexto {
    std::uint32_t estado[4];
    std::uint32_t contagem[2];  // bits absorbed, low word first
    unsigned char buffer[64];
};

using MD5Digesto = std::array<unsigned char, 16>;

void MD5Inicia(MD5Contexto& ctx);
void MD5Atualiza(MD5Contexto& ctx, const void* dados, std::size_t quantidade);
MD5Digesto MD5Finaliza(MD5Contexto& ctx);  // zeroes the context afterwards

MD5Digesto MD5Texto(std::string_view texto);
std::string MD5Hex(const MD5Digesto& digesto);  // 32 upper-case hex digits

// MD5Hex(MD5Texto(texto)): the form every caller uses.
std::string MD5HexTexto(std::string_view texto);

}  // namespace triador
