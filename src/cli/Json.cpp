/*
 * Turns text and values into JSON on a stream. JsonTexto and Utf8Valido share SequenciaUtf8, which
 * checks one UTF-8 sequence. EscritorJson keeps a stack with one "first element" flag per open
 * object or list, so each value knows whether a comma precedes it. It also keeps a flag set by
 * Chave, so the value after a key gets no comma. Closing the outermost container ends the line.
 */
#include "cli/Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace triador::cli {
namespace {

// Length of the valid UTF-8 sequence at texto[i], or 0.
std::size_t SequenciaUtf8(std::string_view texto, std::size_t i) {
    // Requires i < texto.size(). For "\xC3\xA9", the lead byte 0xC3 gives n=2, and cp = 0x03<<6 |
    // 0x29 = 0xE9, which is at least 0x80, so it returns 2.
    const auto c = static_cast<unsigned char>(texto[i]);
    std::size_t n;
    std::uint32_t minimo;
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0)
        n = 2, minimo = 0x80;
    else if ((c & 0xF0) == 0xE0)
        n = 3, minimo = 0x800;
    else if ((c & 0xF8) == 0xF0)
        n = 4, minimo = 0x10000;
    else
        return 0;
    if (i + n > texto.size()) return 0;
    // 0x7F >> n keeps the lead byte's payload bits: 5 for n=2, 4 for n=3, 3 for n=4.
    std::uint32_t cp = c & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
        const auto d = static_cast<unsigned char>(texto[i + k]);
        if ((d & 0xC0) != 0x80) return 0;
        cp = cp << 6 | (d & 0x3F);
    }
    // Rejects overlong forms, such as "\xC0\x80" giving cp 0, which is below 0x80. Also rejects
    // values past U+10FFFF and UTF-16 surrogates.
    if (cp < minimo || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

}  // namespace

bool Utf8Valido(std::string_view texto) {
    // Empty text is valid. Each step skips a whole sequence, so continuation bytes are never taken
    // as lead bytes.
    for (std::size_t i = 0, n; i < texto.size(); i += n)
        if ((n = SequenciaUtf8(texto, i)) == 0) return false;
    return true;
}

std::string Hexadecimal(std::string_view bytes) {
    static constexpr char kDigitos[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        hex += kDigitos[b >> 4];
        hex += kDigitos[b & 0xF];
    }
    return hex;
}

std::string JsonTexto(std::string_view utf8) {
    std::string saida = "\"";
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        switch (c) {
            case '"':
                saida += "\\\"";
                ++i;
                continue;
            case '\\':
                saida += "\\\\";
                ++i;
                continue;
            case '\r':
                saida += "\\r";
                ++i;
                continue;
            case '\n':
                saida += "\\n";
                ++i;
                continue;
            case '\t':
                saida += "\\t";
                ++i;
                continue;
            default:
                break;
        }
        if (c < 0x20 || c == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            saida += escape;
            ++i;
            continue;
        }
        const std::size_t n = SequenciaUtf8(utf8, i);
        // An invalid byte becomes U+FFFD and only that one byte is consumed. A following valid
        // sequence is then read normally: "\xE9" followed by "A" gives U+FFFD then A.
        if (n == 0) {
            saida += "\xEF\xBF\xBD";
            ++i;
        } else {
            saida.append(utf8.substr(i, n));
            i += n;
        }
    }
    return saida + "\"";
}

EscritorJson::EscritorJson(std::ostream& saida) : saida_(saida) {}

// The value right after a key takes no comma. Otherwise the first element of the innermost
// container clears its flag, and each later one is preceded by ", ". At top level, with an empty
// stack, no comma is written.
void EscritorJson::AntesDeValor() {
    if (depoisDeChave_) {
        depoisDeChave_ = false;
        return;
    }
    if (!primeiro_.empty()) {
        if (!primeiro_.back()) saida_ << ", ";
        primeiro_.back() = false;
    }
}

EscritorJson& EscritorJson::AbreObjeto() {
    AntesDeValor();
    saida_ << '{';
    primeiro_.push_back(true);
    return *this;
}

// Must follow a matching AbreObjeto. Closing the outermost container writes a newline, so each
// top-level value ends its line.
EscritorJson& EscritorJson::FechaObjeto() {
    primeiro_.pop_back();
    saida_ << '}';
    if (primeiro_.empty()) saida_ << '\n';
    return *this;
}

EscritorJson& EscritorJson::AbreLista() {
    AntesDeValor();
    saida_ << '[';
    primeiro_.push_back(true);
    return *this;
}

EscritorJson& EscritorJson::FechaLista() {
    primeiro_.pop_back();
    saida_ << ']';
    if (primeiro_.empty()) saida_ << '\n';
    return *this;
}

EscritorJson& EscritorJson::Chave(std::string_view nome) {
    AntesDeValor();
    saida_ << JsonTexto(nome) << ": ";
    depoisDeChave_ = true;
    return *this;
}

EscritorJson& EscritorJson::Valor(std::string_view texto) {
    AntesDeValor();
    saida_ << JsonTexto(texto);
    return *this;
}

EscritorJson& EscritorJson::Valor(std::int64_t numero) {
    AntesDeValor();
    saida_ << numero;
    return *this;
}

EscritorJson& EscritorJson::Valor(double numero) {
    AntesDeValor();
    // NaN and infinities have no JSON number form, so they are written as null.
    if (!std::isfinite(numero)) {
        saida_ << "null";
        return *this;
    }
    char texto[32];
    // to_chars without a precision writes the shortest text that reads back as the same double. 32
    // chars hold any double in that form.
    const auto fim = std::to_chars(texto, texto + sizeof texto, numero).ptr;
    saida_ << std::string_view(texto, static_cast<std::size_t>(fim - texto));
    return *this;
}

EscritorJson& EscritorJson::Valor(bool logico) {
    AntesDeValor();
    saida_ << (logico ? "true" : "false");
    return *this;
}

EscritorJson& EscritorJson::Nulo() {
    AntesDeValor();
    saida_ << "null";
    return *this;
}

}  // namespace triador::cli
