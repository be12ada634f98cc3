/*
 * Appends location to conversion errors and gives RegistroLocalizado its typed readers. Each
 * reader converts through Converte, so a failing field is rethrown as an ErroConversao naming the
 * file, the 1-based record and the field's column range.
 */
#include "formats/OrigemCampo.h"

#include "formats/Conversao.h"

namespace triador {
namespace {

// Inserts a dot before each group of three digits counted from the right: 12345 becomes "12.345"
// and 1234567 becomes "1.234.567".
std::string Agrupado(std::int64_t n) {
    const std::string digitos = std::to_string(n);
    std::string saida;
    for (std::size_t i = 0; i < digitos.size(); ++i) {
        if (i > 0 && (digitos.size() - i) % 3 == 0) saida += '.';
        saida += digitos[i];
    }
    return saida;
}

}  // namespace

ErroConversao ErroNoCampo(const ErroConversao& erro, std::string_view arquivo,
                          std::int64_t registro, int coluna, int largura) {
    // The last column is coluna + largura - 1, so an 11-column field at column 132 shows as
    // "132-142".
    return ErroConversao(std::string(erro.what()) + " (arquivo " + std::string(arquivo) +
                         ", registro " + Agrupado(registro) + ", colunas " +
                         std::to_string(coluna) + "-" + std::to_string(coluna + largura - 1) + ")");
}

std::int64_t RegistroLocalizado::Inteiro(CampoDef c) const {
    return Converte(c, [](std::string_view t) { return TextoParaInteiro(t); });
}

std::int64_t RegistroLocalizado::Centavos(CampoDef c) const {
    return Converte(c, [](std::string_view t) { return TextoParaCentavos(t); });
}

std::string RegistroLocalizado::Quantidade(CampoDef c, const Separadores& sep) const {
    return Converte(c, [&sep](std::string_view t) { return FormataQuantidade(t, sep); });
}

std::string RegistroLocalizado::Valor(CampoDef c, const Separadores& sep) const {
    return Converte(c, [&sep](std::string_view t) { return FormataValor(t, sep); });
}

std::string RegistroLocalizado::DuasCasas(CampoDef c, const Separadores& sep) const {
    return Converte(c, [&sep](std::string_view t) { return FormataDuasCasas(t, sep); });
}

std::string RegistroLocalizado::ValorLiquido(CampoDef tres, const Separadores& sep) const {
    // Each amount is checked on its own columns before the three are combined.
    for (int k = 0; k < 3; ++k) Centavos({tres.coluna + 11 * k, 11});
    // The Centavos results are discarded; those calls only raise a located error. With tres at
    // column 50, a bad second amount is reported as columns 61-71. The combined 33-column text is
    // formatted without that wrapping.
    return FormataValorLiquido(Campo(linha_, tres), sep);
}

}  // namespace triador
