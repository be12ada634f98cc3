/*
 * Turns the fixed-width bytes of one field into a Celula, kind by kind. Numbers become a 64-bit
 * integer. Valid dates become AAAA-MM-DD text appended to the shared buffer of converted texts.
 * Other texts are trimmed and then either referenced in place in the bytes read (printable ASCII)
 * or converted from CP1252 to UTF-8 into that buffer. The two formatters at the end turn such
 * numbers and dates back into what a spreadsheet reads.
 */
#include "workbench/ExportaValores.h"

#include "formats/Texto.h"

namespace triador {
namespace {

constexpr bool Digito(char c) { return c >= '0' && c <= '9'; }

// Both bytes must already be known to be digits; LeData checks all eight before calling this.
int Dois(const char* p) { return (p[0] - '0') * 10 + (p[1] - '0'); }

// Blanks on both sides are skipped: "  -123 " gives -123. A field of only blanks, a lone "-", an
// inner blank or any other non-digit fails and leaves valor untouched.
bool LeInteiro(std::string_view b, std::int64_t& valor) {
    std::size_t i = 0, fim = b.size();
    while (i < fim && b[i] == ' ') ++i;
    while (fim > i && b[fim - 1] == ' ') --fim;
    const bool negativo = i < fim && b[i] == '-';
    if (negativo) ++i;
    // 18 digits fit in 64 bits; the widest field has 12.
    if (i == fim || fim - i > 18) return false;
    std::int64_t v = 0;
    for (; i < fim; ++i) {
        if (!Digito(b[i])) return false;
        v = v * 10 + (b[i] - '0');
    }
    valor = negativo ? -v : v;
    return true;
}

bool DataValida(int ano, int mes, int dia) {
    static constexpr int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mes < 1 || mes > 12 || dia < 1) return false;
    // Gregorian rule: 2000 is a leap year and 1900 is not, so 19000229 is refused.
    const bool bissexto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
    return dia <= kDias[mes - 1] + (mes == 2 && bissexto ? 1 : 0);
}

// 0 for all zeros, -1 for no date, 1 for a date.
int LeData(std::string_view b) {
    if (b.size() != 8) return -1;
    for (char c : b)
        if (!Digito(c)) return -1;
    if (b == "00000000") return 0;
    // The bytes are AAAAMMDD. For 20240229, ano is 2024, mes is 2 and dia is 29; this is valid
    // because 2024 is a leap year.
    const int ano = Dois(b.data()) * 100 + Dois(b.data() + 2);
    return DataValida(ano, Dois(b.data() + 4), Dois(b.data() + 6)) ? 1 : -1;
}

// The cell keeps an offset into convertidos, not a pointer. Later appends may reallocate the
// buffer without breaking earlier cells.
void Convertido(std::string& convertidos, std::string_view texto, Celula& c) {
    c.forma = Celula::Forma::TextoConvertido;
    c.valor = static_cast<std::int64_t>(convertidos.size());
    c.tamanho = static_cast<std::uint32_t>(texto.size());
    convertidos.append(texto);
}

}  // namespace

bool ConverteCelula(const std::string& lido, std::size_t inicio, std::size_t largura,
                    TipoCampo tipo, std::string& convertidos, Celula& c) {
    // Reset first, so that every failing path returns a NULL cell.
    c = {};
    std::string_view b = std::string_view(lido).substr(inicio, largura);
    switch (tipo) {
        case TipoCampo::Inteiro:
        case TipoCampo::Valor:
        case TipoCampo::Quantidade:
            if (!LeInteiro(b, c.valor)) return false;
            c.forma = Celula::Forma::Inteiro;
            return true;
        case TipoCampo::Data: {
            const int lida = LeData(b);
            // All zeros gives lida 0: the result is true with the cell left NULL. A bad date gives
            // false, also NULL.
            if (lida > 0) {
                const char iso[] = {b[0], b[1], b[2], b[3], '-', b[4], b[5], '-', b[6], b[7]};
                Convertido(convertidos, std::string_view(iso, sizeof iso), c);
            }
            return lida >= 0;
        }
        case TipoCampo::Texto:
        case TipoCampo::Codigo:
        case TipoCampo::Autenticacao:
            break;
    }
    while (!b.empty() && b.back() == ' ') b.remove_suffix(1);
    for (const char ch : b) {
        // Where char is signed, bytes from 0x80 up are negative and fail the first test. Any such
        // byte sends the whole text through conversion.
        if (ch < 0x20 || ch > 0x7E) {
            Convertido(convertidos, Cp1252ParaUtf8(b), c);
            return true;
        }
    }
    // For plain ASCII nothing is copied. The cell points at offset inicio inside lido, so lido
    // must outlive the cell.
    c.forma = Celula::Forma::TextoLido;
    c.valor = static_cast<std::int64_t>(inicio);
    c.tamanho = static_cast<std::uint32_t>(b.size());
    return true;
}

std::string NumeroComVirgula(std::int64_t valor, int casas) {
    // The negation is done unsigned, so the most negative int64 also gets its magnitude.
    const std::uint64_t absoluto =
        valor < 0 ? 0 - static_cast<std::uint64_t>(valor) : static_cast<std::uint64_t>(valor);
    std::string digitos = std::to_string(absoluto);
    if (casas > 0) {
        const auto n = static_cast<std::size_t>(casas);
        // Zeros are padded so at least one digit stays before the comma: 5 with 2 casas becomes
        // "005", then "0,05".
        if (digitos.size() <= n) digitos.insert(0, n + 1 - digitos.size(), '0');
        digitos.insert(digitos.size() - n, 1, ',');
    }
    return valor < 0 ? "-" + digitos : digitos;
}

std::string DataComBarras(std::string_view iso) {
    // Any text that is not 10 characters long, such as an empty one, comes back unchanged.
    if (iso.size() != 10) return std::string(iso);
    std::string d;
    d.append(iso.substr(8, 2))
        .append("/")
        .append(iso.substr(5, 2))
        .append("/")
        .append(iso.substr(0, 4));
    return d;
}

}  // namespace triador
