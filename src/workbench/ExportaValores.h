#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/TabelasLeiaute.h"

namespace triador {

// A field as the tables get it: NULL, a whole number, or UTF-8 text kept either in the bytes
// read (plain ASCII, as it came) or in a buffer of converted texts.
struct Celula {
    enum class Forma : std::uint8_t { Nulo, Inteiro, TextoLido, TextoConvertido };
    Forma forma = Forma::Nulo;
    std::uint32_t tamanho = 0;  // of a text
    std::int64_t valor = 0;     // the number, or where the text starts
};

// The one reading of a field, the `largura` bytes of `lido` from `inicio`:
// - amounts, quantities, rates, tariffs, and document, item and sequence numbers: a whole
//   number in the unit of the last decimal, blanks around allowed, "-" before the digits;
// - dates: AAAA-MM-DD, and NULL for all zeros;
// - texts, codes and digests: without trailing blanks, UTF-8, digits as written.
// False when the bytes are not what the kind asks for: the cell is then NULL.
bool ConverteCelula(const std::string& lido, std::size_t inicio, std::size_t largura,
                    TipoCampo tipo, std::string& convertidos, Celula& celula);

// A text cell's characters.
inline std::string_view TextoCelula(const Celula& c, const std::string& lido,
                                    const std::string& convertidos) {
    const std::string& onde = c.forma == Celula::Forma::TextoLido ? lido : convertidos;
    return std::string_view(onde).substr(static_cast<std::size_t>(c.valor), c.tamanho);
}

// A whole number with `casas` implied decimals as a spreadsheet reads it: "-12,34".
std::string NumeroComVirgula(std::int64_t valor, int casas);
// AAAA-MM-DD as DD/MM/AAAA.
std::string DataComBarras(std::string_view iso);

}  // namespace triador
