#pragma once

#include <optional>
#include <string>

#include "common/Resultado.h"
#include "common/VolumeAberto.h"
#include "formats/Campos.h"
#include "opening/AbreVolume.h"
#include "page/DocumentoPagina.h"

namespace triador {

// What the mirror takes besides the files: the number in the lookup window and the issuer
// lines the main window shows (UTF-8). The footer's Mestre file name and digest are the open
// set's, as its control record states them; a set opened by its data files shows the name only.
struct EntradaEspelho {
    std::string numeroNota;  // EdNotaFiscal of the lookup window
    TextosEmitente emitente;
};

// The print title of the mirror shown ("Nota Fiscal " + Numero), or the refusal when there is
// no mirror to show; a file that cannot be read or a field that is not a number is its failure.
using ResultadoEspelho = Resultado<std::string>;

// Lines of the item table: 67 on page 1, 86 on every later page.
inline constexpr int kLinhasPrimeiraPagina = 67;
inline constexpr int kLinhasDemaisPaginas = 86;

// Builds the mirror of one document into the page document, replacing what it held. A number
// outside F .. L, a record not in its file or an item reference of zero or past the line after
// the Item file's end gives a refusal and leaves the document empty; a failure likewise leaves
// it empty.
ResultadoEspelho MontaEspelho(DocumentoPagina& doc, const VolumeAberto& volume,
                              const EntradaEspelho& entrada, const Separadores& sep);

}  // namespace triador
