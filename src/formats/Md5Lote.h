#pragma once

#include <cstddef>

#include "formats/Md5.h"

namespace triador {

// The MD5 of many texts of one same length, eight at a time in the lanes of a vector: the
// filler records' digests, which are independent of each other. Gives exactly MD5Texto of each.
void MD5Lote(const char* const textos[], std::size_t tamanho, std::size_t quantidade,
             MD5Digesto saida[]);

}  // namespace triador
