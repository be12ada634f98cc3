#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "formats/Campos.h"
#include "formats/CamposDigitos.h"

namespace triador {

// A field as findings name it.
struct CampoNomeado {
    const char* nome;
    CampoDef def;
    bool valor = false;  // an amount: a "-" in its first column makes it negative
};

// "Valor (132-142)"; "Situacao (213)" for one column.
std::string Rotulo(const char* nome, CampoDef c);
inline std::string Rotulo(const CampoNomeado& c) { return Rotulo(c.nome, c.def); }

// A digit field or an amount holds what it should.
inline bool NumericoValido(const char* linha, const CampoNomeado& c) {
    const char* p = linha + c.def.coluna - 1;
    return c.valor ? ValorValido(p, c.def.largura) : SoDigitos(p, c.def.largura);
}

// The field's bytes as UTF-8 for a message.
std::string TextoCampo(const char* linha, CampoDef c);
// AAAAMMDD of a real calendar day (8 digits expected).
bool DataValida(std::string_view aaaammdd);

}  // namespace triador
