#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "formats/Campos.h"
#include "formats/Erros.h"

namespace triador {

// A conversion error of a field read from a data file, with where it was read appended to its
// text: "(arquivo SP0011207NI.001, registro 12.345, colunas 132-142)". The record number is
// 1-based, grouped by dots.
ErroConversao ErroNoCampo(const ErroConversao& erro, std::string_view arquivo,
                          std::int64_t registro, int coluna, int largura);

// A record read from a file and where it was read: the file's name as shown (UTF-8) and the
// record's 1-based number. Its numeric fields are converted strictly, and a field that is not
// a number raises the conversion error naming the file, the record and the field's columns.
// The record's bytes are not copied: they must outlive it.
class RegistroLocalizado {
  public:
    RegistroLocalizado(std::string_view linha, std::string arquivo, std::int64_t registro)
        : linha_(linha), arquivo_(std::move(arquivo)), registro_(registro) {}

    std::string_view Linha() const { return linha_; }
    std::string_view Texto(CampoDef c) const { return Campo(linha_, c); }

    std::int64_t Inteiro(CampoDef c) const;
    std::int64_t Centavos(CampoDef c) const;
    // FormataQuantidade, FormataValor and FormataDuasCasas of the field.
    std::string Quantidade(CampoDef c, const Separadores& sep) const;
    std::string Valor(CampoDef c, const Separadores& sep) const;
    std::string DuasCasas(CampoDef c, const Separadores& sep) const;
    // FormataValorLiquido of three adjacent 11-column amounts; the one that fails is named.
    std::string ValorLiquido(CampoDef tres, const Separadores& sep) const;

  private:
    template <class Conversao>
    auto Converte(CampoDef c, Conversao converte) const {
        try {
            return converte(Campo(linha_, c));
        } catch (const ErroConversao& e) {
            throw ErroNoCampo(e, arquivo_, registro_, c.coluna, c.largura);
        }
    }

    std::string_view linha_;
    std::string arquivo_;
    std::int64_t registro_;
};

}  // namespace triador
