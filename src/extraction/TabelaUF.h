#pragma once

#include <array>
#include <string_view>

namespace triador {

// One state of the extraction window: its code, check box, caption, the label of the run's
// progress title, and whether the window marks it as not a signatory of Convênio ICMS 52/05.
struct LinhaUF {
    std::string_view codigo;
    std::string_view caixa;
    std::string_view legenda;
    std::string_view rotulo;
    bool naoSignataria;
};

constexpr int kQuantidadeUF = 27;

// The 27 rows in the order of the window's columns, top to bottom.
const std::array<LinhaUF, kQuantidadeUF>& TabelaUF();

// Row of a code in TabelaUF, or -1.
int IndiceUF(std::string_view codigo);

// The order in which the batch runs the checked UFs, and the order of the keys of section UF
// when the settings are saved.
const std::array<std::string_view, kQuantidadeUF>& OrdemExtracao();
const std::array<std::string_view, kQuantidadeUF>& OrdemGravacao();

inline constexpr std::string_view kDicaNaoSignataria = "UF não signatária do Convênio ICMS 52/05 ";

}  // namespace triador
