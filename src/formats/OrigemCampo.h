#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "formats/Erros.h"

namespace triador {

// A conversion error of a field read from a data file, with where it was read appended to its
// text: "(arquivo SP0011207NI.001, registro 12.345, colunas 132-142)". The record number is
// 1-based, grouped by dots.
ErroConversao ErroNoCampo(const ErroConversao& erro, std::string_view arquivo,
                          std::int64_t registro, int coluna, int largura);

}  // namespace triador
