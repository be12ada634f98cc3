/*
 * Escapes text for one cell of a semicolon-separated CSV. A leading apostrophe keeps a
 * formula-like cell from being evaluated, and quoting protects separators, quotes and line breaks.
 */
#include "formats/Csv.h"

namespace triador {
namespace {

// "-12", "3,50": a plain number, which a spreadsheet reads as one.
bool NumeroSimples(std::string_view t) {
    // The accepted form is an optional "-", then digits, then optionally one '.' or ',' followed
    // by digits. "1,2,3" fails because its second part holds a ','.
    if (t.starts_with('-')) t.remove_prefix(1);
    const auto digitos = [](std::string_view d) {
        return !d.empty() && d.find_first_not_of("0123456789") == std::string_view::npos;
    };
    const std::size_t separador = t.find_first_of(".,");
    if (separador == std::string_view::npos) return digitos(t);
    return digitos(t.substr(0, separador)) && digitos(t.substr(separador + 1));
}

}  // namespace

std::string CelulaCsv(std::string_view texto) {
    std::string celula(texto);
    if (!celula.empty() && std::string_view("=+-@\t\r").find(celula.front()) != std::string::npos &&
        !NumeroSimples(celula))
        celula.insert(0, 1, '\'');
    if (celula.find_first_of(";\"\r\n") == std::string::npos) return celula;
    std::string q = "\"";
    for (char c : celula) {
        // Embedded quotes are doubled, so a"b becomes "a""b".
        if (c == '"') q += '"';
        q += c;
    }
    return q + "\"";
}

}  // namespace triador
