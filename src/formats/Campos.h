#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace triador {

// 1-based column and width, as the record tables give them.
struct CampoDef {
    int coluna;
    int largura;
};

// The characters of columns coluna .. coluna+largura-1; clipped at the end of the line.
std::string_view Campo(std::string_view linha, int coluna, int largura);
inline std::string_view Campo(std::string_view linha, CampoDef c) {
    return Campo(linha, c.coluna, c.largura);
}

// Thousands and decimal separators of number displays.
struct Separadores {
    char milhar = '.';
    char decimal = ',';
};
Separadores SeparadoresBrasileiros();
// The user's locale; the Brazilian separators when none is chosen (C/POSIX).
Separadores SeparadoresDoLocal();

// "#,##0.00"-style formatting of a value given in hundredths (casas = 2) or units (casas = 0).
// agrupa = false gives the "#0.00" pattern.
std::string FormataNumero(std::int64_t valor, int casas, const Separadores& sep,
                          bool agrupa = true);

// "#,##0.00" of a number of centavos held in a double, whatever its size (a sum); no "-" before
// zero. agrupa = false gives "#0.00".
std::string FormataCentavos(double centavos, const Separadores& sep, bool agrupa = true);

// Field routines shared by every window and report.
std::string FormataQuantidade(std::string_view texto, const Separadores& sep);
std::string FormataValor(std::string_view centavos, const Separadores& sep);
std::string FormataValorLiquido(std::string_view tresValores, const Separadores& sep);
std::string FormataDuasCasas(std::string_view texto, const Separadores& sep);
std::string ZerosEsquerda(std::int64_t numero, int largura);
std::string AlinhaDireita(std::string_view texto, std::size_t largura);
// Blanks on the left up to the width; a longer text is kept whole.
std::string AlinhaDireitaSemCorte(std::string_view texto, std::size_t largura);
std::string AlinhaEsquerda(std::string_view texto, std::size_t largura);
std::string TiraBrancosFinais(std::string_view texto);
// Blanks removed from both ends. A blank is the space character (0x20) only: a TAB, a NUL or
// any other byte stays, so that a number field holding one is not a number.
std::string_view TiraBrancos(std::string_view texto);
int UltimaPosicao(std::string_view texto, char caractere);
std::string NomeSemPasta(std::string_view caminho);

// Shared text forms: AAAAMMDD as DD/MM/AAAA, 9 digits as NNN.NNN.NNN, 32 characters as
// eight groups of four joined by ".".
std::string TextoData(std::string_view aaaammdd);
std::string TextoNumeroNota(std::string_view nove);
std::string TextoChaveAgrupada(std::string_view chave);

}  // namespace triador
