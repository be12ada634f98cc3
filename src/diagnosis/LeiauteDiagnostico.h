#pragma once

#include <span>
#include <string_view>

#include "diagnosis/CamposDiagnostico.h"
#include "formats/Totais.h"

namespace triador {

// A Destinatário field that repeats one of its Mestre record's.
struct CampoRepetido {
    const char* nome;
    CampoDef destinatario, mestre;
};

// Where the checks read their fields in one layout. What only the 2017 records carry is {0, 0}
// in the others.
struct LeiauteDiagnostico {
    // The fields that must hold digits only, and the amounts, which may also be negative; in
    // column order.
    std::span<const CampoNomeado> numericosMestre, numericosItem;
    // Stretches of columns that hold only those fields' characters, side by side: when all of
    // them are digits, no field needs a look of its own.
    std::span<const CampoDef> faixasMestre, faixasItem;
    // The line amounts summed into the Mestre's, and the line's status.
    TotaisItem<CampoDef> valoresItem;
    CampoDef situacaoItem;
    // The Destinatário fields that repeat the Mestre's: the recipient, and in 2017 the document.
    std::span<const CampoRepetido> repetidos;
    // AutenticacaoDocumento over 81 characters: DataEmissao and CnpjEmitente appended.
    bool documento2017;
    CampoDef cnpjEmitente;                // Mestre
    CampoDef periodoMestre, periodoItem;  // AnoMesReferencia, AAMM
};

// The table of "v_01" and "v_02" (their Item records are the same), or of "2017".
const LeiauteDiagnostico& LeiauteDe(std::string_view versao);

}  // namespace triador
