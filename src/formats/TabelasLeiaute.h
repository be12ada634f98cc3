#pragma once

#include <span>
#include <string_view>

#include "formats/Campos.h"
#include "formats/Registros.h"

namespace triador {

// What a field holds, for whoever hands records to another tool.
enum class TipoCampo {
    Texto,         // text; trailing blanks carry no meaning
    Codigo,        // digits that are a code (CNPJ, CEP, CFOP, model): kept as written
    Inteiro,       // a number (document number, item reference, sequence)
    Valor,         // an amount in centavos; a "-" in its first column makes it negative
    Quantidade,    // a quantity, rate or tariff with `casas` implied decimals
    Data,          // AAAAMMDD; all zeros where the layout allows none
    Autenticacao,  // an MD5 digest, 32 hexadecimal digits
};

// A field of a record table: its name, 1-based first and last columns, kind and implied
// decimals. Columns the older tables leave unnamed carry the 2017 name where the position did
// not change, "Reservado_<first>_<last>" otherwise.
struct CampoLeiaute {
    const char* nome;
    int primeira;
    int ultima;
    TipoCampo tipo = TipoCampo::Texto;
    int casas = 0;

    CampoDef Def() const { return {primeira, ultima - primeira + 1}; }
};

// Every field of a record of the layout ("v_01", "v_02" or "2017"), in column order, covering
// the line from column 1 to its last character before CR LF. Empty for an unknown layout.
std::span<const CampoLeiaute> CamposDoLeiaute(TipoArquivo tipo, std::string_view versao);

}  // namespace triador
