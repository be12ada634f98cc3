/*
 * Builds a proposed file name from a kind, an optional set name and an extension, each part with
 * "/" and control bytes replaced by "_".
 */
#include "common/NomeProposto.h"

namespace triador {
namespace {

std::string ParteDoNome(std::string_view texto) {
    std::string parte(texto);
    for (char& c : parte) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass unchanged, so accented letters survive; the extension is cleaned
        // too, so "A/B", "" and "csv" give "A_B.csv".
        if (c == '/' || u < 0x20 || u == 0x7F) c = '_';
    }
    return parte;
}

}  // namespace

std::string NomeProposto(std::string_view tipo, std::string_view conjunto,
                         std::string_view extensao) {
    std::string nome = ParteDoNome(tipo);
    if (!conjunto.empty()) nome.append(" ").append(ParteDoNome(conjunto));
    return nome.append(".").append(ParteDoNome(extensao));
}

}  // namespace triador
