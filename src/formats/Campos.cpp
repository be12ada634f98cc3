/*
 * Fixed-column field extraction, number formatting with chosen separators, padding and trimming,
 * and a few text shapes for dates, note numbers and keys. The amount formatters parse the field
 * text to a whole number with TextoParaCentavos, format it with FormataNumero and right-align it
 * to 13 (or 5) characters without cutting. Separators are fixed or taken from the user's locale,
 * and every formatter receives them as a parameter. A field that is not a number makes the
 * formatters raise ErroConversao.
 */
#include "formats/Campos.h"

#include <clocale>
#include <cstdio>
#include <locale>

#include "formats/Conversao.h"

namespace triador {

std::string_view Campo(std::string_view linha, int coluna, int largura) {
    const std::size_t inicio = static_cast<std::size_t>(coluna - 1);
    // A column before 1, a width of zero or less, or a start past the end gives an empty view.
    // Otherwise substr clips a width that runs past the end, so Campo("abcdef", 5, 4) gives "ef".
    if (coluna < 1 || largura <= 0 || inicio >= linha.size()) return {};
    return linha.substr(inicio, static_cast<std::size_t>(largura));
}

Separadores SeparadoresBrasileiros() { return Separadores{'.', ','}; }

Separadores SeparadoresDoLocal() {
    try {
        const std::locale local("");
        const std::string nome = local.name();
        // The C and POSIX locales give the Brazilian pair rather than the classic locale's '.'
        // decimal point.
        if (nome == "C" || nome == "POSIX" || nome.rfind("C.", 0) == 0)
            return SeparadoresBrasileiros();
        const auto& np = std::use_facet<std::numpunct<char>>(local);
        Separadores sep{np.thousands_sep(), np.decimal_point()};
        // A thousands separator outside printable ASCII, or one equal to the decimal mark, is
        // replaced by whichever of '.' and ',' the decimal is not. With a ',' decimal it becomes
        // '.'.
        if (static_cast<unsigned char>(sep.milhar) < ' ' ||
            static_cast<unsigned char>(sep.milhar) > '~' || sep.milhar == sep.decimal)
            sep.milhar = sep.decimal == ',' ? '.' : ',';
        return sep;
    } catch (const std::exception&) {
        return SeparadoresBrasileiros();
    }
}

std::string FormataNumero(std::int64_t valor, int casas, const Separadores& sep, bool agrupa) {
    const bool negativo = valor < 0;
    // The magnitude is negated in unsigned arithmetic, so the most negative int64 value still gets
    // its digits.
    std::uint64_t absoluto = negativo ? 0 - static_cast<std::uint64_t>(valor) : valor;
    std::uint64_t divisor = 1;
    for (int i = 0; i < casas; ++i) divisor *= 10;
    const std::string inteiro = std::to_string(absoluto / divisor);
    std::string saida = negativo ? "-" : "";
    for (std::size_t i = 0; i < inteiro.size(); ++i) {
        // A separator goes before each digit whose count of remaining digits is a multiple of
        // three. Valor 1234567 with casas 2 gives inteiro "12345", then "12.345", and the result
        // "12.345,67".
        if (agrupa && i > 0 && (inteiro.size() - i) % 3 == 0) saida += sep.milhar;
        saida += inteiro[i];
    }
    if (casas > 0) {
        std::string fracao = std::to_string(absoluto % divisor);
        saida += sep.decimal;
        // The fraction is left-padded to casas digits, so valor 5 with casas 2 gives "0,05".
        saida += std::string(static_cast<std::size_t>(casas) - fracao.size(), '0') + fracao;
    }
    return saida;
}

std::string FormataCentavos(double centavos, const Separadores& sep, bool agrupa) {
    char buffer[400];
    // "%.0f" rounds the double to whole centavos. 400 bytes hold the longest such text a double
    // can produce.
    std::snprintf(buffer, sizeof buffer, "%.0f", centavos);
    std::string digitos = buffer;
    const bool negativo = !digitos.empty() && digitos[0] == '-';
    if (negativo) digitos.erase(0, 1);
    // Padding to at least three digits leaves one integer digit before the two decimals, so "7"
    // becomes "007" and then "0,07".
    if (digitos.size() < 3) digitos.insert(0, 3 - digitos.size(), '0');
    const std::string inteiro = digitos.substr(0, digitos.size() - 2);
    // A "-" is kept only when some digit is non-zero, so -0.4 prints "-0" through snprintf but
    // becomes "0,00" here.
    std::string saida = negativo && digitos.find_first_not_of('0') != std::string::npos ? "-" : "";
    for (std::size_t i = 0; i < inteiro.size(); ++i) {
        if (agrupa && i > 0 && (inteiro.size() - i) % 3 == 0) saida += sep.milhar;
        saida += inteiro[i];
    }
    return saida + sep.decimal + digitos.substr(digitos.size() - 2);
}

std::string FormataQuantidade(std::string_view texto, const Separadores& sep) {
    return AlinhaDireitaSemCorte(FormataNumero(TextoParaCentavos(texto), 0, sep), 13);
}

std::string FormataValor(std::string_view centavos, const Separadores& sep) {
    return AlinhaDireitaSemCorte(FormataNumero(TextoParaCentavos(centavos), 2, sep), 13);
}

std::string FormataValorLiquido(std::string_view tresValores, const Separadores& sep) {
    // Three 11-character amounts at columns 1, 12 and 23 combine as first minus second plus third.
    // For example, 1000, 200 and 50 give 850, shown as "8,50".
    const std::int64_t a = TextoParaCentavos(Campo(tresValores, 1, 11));
    const std::int64_t b = TextoParaCentavos(Campo(tresValores, 12, 11));
    const std::int64_t c = TextoParaCentavos(Campo(tresValores, 23, 11));
    return AlinhaDireitaSemCorte(FormataNumero(a - b + c, 2, sep), 13);
}

std::string FormataDuasCasas(std::string_view texto, const Separadores& sep) {
    // No grouping and a width of 5, for a small two-decimal figure.
    return AlinhaDireitaSemCorte(FormataNumero(TextoParaCentavos(texto), 2, sep, false), 5);
}

std::string ZerosEsquerda(std::int64_t numero, int largura) {
    const bool negativo = numero < 0;
    const std::uint64_t absoluto = negativo ? 0 - static_cast<std::uint64_t>(numero) : numero;
    std::string digitos = std::to_string(absoluto);
    // The minus sign counts toward the width, so (-5, 4) gives "-005". A longer number is not cut.
    const int alvo = negativo ? largura - 1 : largura;
    if (static_cast<int>(digitos.size()) < alvo)
        digitos.insert(0, static_cast<std::size_t>(alvo) - digitos.size(), '0');
    return negativo ? "-" + digitos : digitos;
}

std::string AlinhaDireita(std::string_view texto, std::size_t largura) {
    std::string saida = AlinhaDireitaSemCorte(texto, largura);
    // Unlike AlinhaDireitaSemCorte, a longer text is cut to its first `largura` characters.
    saida.resize(largura);
    return saida;
}

std::string AlinhaDireitaSemCorte(std::string_view texto, std::size_t largura) {
    std::string saida;
    if (texto.size() < largura) saida.assign(largura - texto.size(), ' ');
    saida += texto;
    return saida;
}

std::string AlinhaEsquerda(std::string_view texto, std::size_t largura) {
    std::string saida(texto.substr(0, largura));
    saida.resize(largura, ' ');
    return saida;
}

std::string TiraBrancosFinais(std::string_view texto) {
    const auto fim = texto.find_last_not_of(' ');
    // An all-blank or empty text gives an empty string.
    return fim == std::string_view::npos ? std::string() : std::string(texto.substr(0, fim + 1));
}

std::string_view TiraBrancos(std::string_view texto) {
    const auto inicio = texto.find_first_not_of(' ');
    if (inicio == std::string_view::npos) return {};
    return texto.substr(inicio, texto.find_last_not_of(' ') - inicio + 1);
}

int UltimaPosicao(std::string_view texto, char caractere) {
    const auto pos = texto.rfind(caractere);
    // The position is 1-based, with 0 when the character is absent, so callers can use it directly
    // as a Campo column.
    return pos == std::string_view::npos ? 0 : static_cast<int>(pos) + 1;
}

std::string NomeSemPasta(std::string_view caminho) {
    // The text after the last '/' or '\' is returned. A path with neither separator gives an empty
    // string.
    const int barra = std::max(UltimaPosicao(caminho, '\\'), UltimaPosicao(caminho, '/'));
    return barra == 0 ? std::string()
                      : std::string(caminho.substr(static_cast<std::size_t>(barra)));
}

std::string TextoData(std::string_view d) {
    return std::string(Campo(d, 7, 2)) + "/" + std::string(Campo(d, 5, 2)) + "/" +
           std::string(Campo(d, 1, 4));
}

std::string TextoNumeroNota(std::string_view n) {
    return std::string(Campo(n, 1, 3)) + "." + std::string(Campo(n, 4, 3)) + "." +
           std::string(Campo(n, 7, 3));
}

std::string TextoChaveAgrupada(std::string_view chave) {
    std::string saida;
    for (int g = 0; g < 8; ++g) {
        if (g > 0) saida += '.';
        // A shorter key gives shorter groups through Campo's clipping, but the seven dots are
        // always there.
        saida += Campo(chave, 1 + 4 * g, 4);
    }
    return saida;
}

}  // namespace triador
