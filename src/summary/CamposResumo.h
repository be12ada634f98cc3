#pragma once

#include "formats/Campos.h"
#include "opening/CamposPrincipal.h"
#include "summary/ResumoConjunto.h"

namespace triador {

// Whether the Open of this set left its digests and totals to the summary: a set opened by its
// data files, without a control record.
bool AberturaPedeResumo(const VolumeAberto& volume);

// The main window's digests and five Mestre totals of a set opened by its data files, from its
// summary: what a control record would have given. A set with a control record keeps the
// figures it declares; a file not read leaves its digest empty.
void MostraResumo(const ResumoConjunto& resumo, const Separadores& sep, CamposPrincipal& campos);

}  // namespace triador
