#pragma once

#include <string>

#include "app/VolumeAberto.h"
#include "formats/Campos.h"
#include "page/DocumentoPagina.h"

namespace triador {

// What the mirror takes besides the files: the number in the lookup window and the texts the
// main window shows (UTF-8).
struct EntradaEspelho {
    std::string numeroNota;                     // EdNotaFiscal of the lookup window
    std::string emitente, endereco, inscricao;  // the three issuer lines
    std::string arquivoMestre, chaveMestre;     // Mestre file name and digest, for the footer
};

struct ResultadoEspelho {
    std::string recusa;           // UTF-8 message; empty when the mirror was built
    std::string tituloImpressao;  // "Nota Fiscal " + Numero
};

// Lines of the item table: 67 on page 1, 86 on every later page.
inline constexpr int kLinhasPrimeiraPagina = 67;
inline constexpr int kLinhasDemaisPaginas = 86;

// Builds the mirror of one document into the page document, replacing what it held. A number
// outside F .. L, a record not in its file or a bad item reference gives a message and leaves
// the document empty; a field that is not a number raises the conversion error, likewise
// leaving it empty.
ResultadoEspelho MontaEspelho(DocumentoPagina& doc, const VolumeAberto& volume,
                              const EntradaEspelho& entrada, const Separadores& sep);

}  // namespace triador
