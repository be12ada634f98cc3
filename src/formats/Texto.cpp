/*
 * Converts between Windows-1252 bytes and UTF-8 one character at a time, with a single 32-entry
 * table for 0x80-0x9F serving both directions. Every other value keeps its number as the code
 * point, except control bytes when decoding.
 */
#include "formats/Texto.h"

#include <cstdint>

namespace triador {
namespace {

// Code points of bytes 0x80..0x9F in Windows-1252 (0 where the byte is undefined).
constexpr char16_t kFaixa80[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                   0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Writes one to three bytes, which is enough because nothing above 0xFFFD reaches it. For example,
// 0x20AC gives E2 82 AC.
void AnexaUtf8(std::string& saida, std::uint32_t cp) {
    if (cp < 0x80) {
        saida += static_cast<char>(cp);
    } else if (cp < 0x800) {
        saida += static_cast<char>(0xC0 | (cp >> 6));
        saida += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        saida += static_cast<char>(0xE0 | (cp >> 12));
        saida += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        saida += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::string Cp1252ParaUtf8(std::string_view bytes) {
    std::string saida;
    saida.reserve(bytes.size() + bytes.size() / 8);
    for (unsigned char c : bytes) {
        std::uint32_t cp = c;
        // Besides control bytes, the five bytes the table leaves at zero (0x81, 0x8D, 0x8F, 0x90,
        // 0x9D) also become U+FFFD.
        if (c < 0x20 || c == 0x7F)
            cp = 0xFFFD;
        else if (c >= 0x80 && c < 0xA0)
            cp = kFaixa80[c - 0x80] ? kFaixa80[c - 0x80] : 0xFFFD;
        AnexaUtf8(saida, cp);
    }
    return saida;
}

std::string Utf8ParaCp1252(std::string_view texto) {
    std::string saida;
    saida.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size();) {
        const unsigned char c = static_cast<unsigned char>(texto[i]);
        std::uint32_t cp;
        std::size_t n;
        if (c < 0x80) {
            cp = c;
            n = 1;
        } else if ((c & 0xE0) == 0xC0 && i + 1 < texto.size()) {
            cp = (c & 0x1F) << 6 | (texto[i + 1] & 0x3F);
            n = 2;
        } else if ((c & 0xF0) == 0xE0 && i + 2 < texto.size()) {
            cp = (c & 0x0F) << 12 | (texto[i + 1] & 0x3F) << 6 | (texto[i + 2] & 0x3F);
            n = 3;
        } else if ((c & 0xF8) == 0xF0 && i + 3 < texto.size()) {
            // 0x110000 lies outside Unicode, so it passes neither test below, matches no table
            // entry and comes out as one "?".
            cp = 0x110000;
            n = 4;
        } else {
            cp = 0x110000;
            n = 1;
        }
        i += n;
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            saida += static_cast<char>(cp);
            continue;
        }
        // Reverse lookup in the table: U+20AC at index 0 gives byte 0x80. The table's zeros never
        // match, because cp 0 was already written above.
        char byte = '?';
        for (int k = 0; k < 32; ++k)
            if (kFaixa80[k] == cp) byte = static_cast<char>(0x80 + k);
        saida += byte;
    }
    return saida;
}

}  // namespace triador
