#pragma once

#include "page/DocumentoPagina.h"
#include "receipt/ReciboEntrega.h"

namespace triador {

// Draws the one-page delivery receipt: begins the document (discarding the old page), draws
// every item at its millimetre position and ends it.
void MontaPaginaRecibo(DocumentoPagina& doc, const TextosRecibo& textos);

}  // namespace triador
