#pragma once

#include <string>
#include <string_view>

#include "formats/Erros.h"

namespace triador {

// What a data file's name says. Up to 2016 names have 15 characters: UF (2), series (3), AAMM,
// status (1), type (1), "." and volume (3); a 15-character name means "v_01" up to period 1206
// and "v_02" from 1207. From 2017 they have 33: UF (2), issuer CNPJ (14), model (2), series (3),
// AAMM, status (1), sequence (2), type (1), "." and volume (3), in the "2017" layout.
struct NomeArquivo {
    std::string uf;
    std::string periodo;  // AAMM
    char tipo = ' ';      // 'M', 'I', 'D' or 'C'
    std::string_view versao;
};

// A name that is not one of the two namings.
class ErroNomeArquivo : public ErroTriador {
  public:
    using ErroTriador::ErroTriador;
};

// Where a name of either naming keeps its type letter (0-based): 10 in a 15-character name, 28
// in a 33-character one; npos for a name of another length.
std::size_t PosicaoTipo(std::string_view nome);

// The name without its folder. Raises ErroNomeArquivo, naming the file, for a name of another
// length, a period that is not AAMM with a month 01-12, or a type other than M, I, D and C.
NomeArquivo LeNomeArquivo(std::string_view nome);

// Empty when the first line (CR LF or LF may end it) has the length of its record in the layout
// the name implies; otherwise the message saying so, naming the file, its period and the length.
std::string ConfereLinhaComNome(std::string_view nome, std::string_view primeiraLinha);

}  // namespace triador
