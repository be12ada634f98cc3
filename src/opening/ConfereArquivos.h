#pragma once

#include "common/VolumeAberto.h"
#include "formats/Campos.h"

namespace triador {

// The data-file checks of an Open: presence of the three files named by the control record,
// first-line length, size, Mestre and Destinatário agreement, then the layout version and the
// reference-period rule. Returns the findings, one line each (ending in CR LF), in a fixed
// order: the checks go on after a finding. Fills the line
// lengths, sizes and VersaoLayout. A file that exists but cannot be read raises ErroArquivo.
std::string ConfereArquivos(VolumeAberto& volume, const Separadores& separadores);

// "#,###,###,###,###": digits grouped, and 0 written as nothing.
std::string NumeroMensagem(std::int64_t valor, const Separadores& separadores);

// A name that would leave the folder of the control file ("/", "\", "..") or that the file
// system cannot hold (NUL).
bool NomeForaDaPasta(std::string_view nome);
// Bytes 0x00-0x1F or 0x7F: a name no file of ours may have, as a terminal would obey them.
bool TemCaracteresDeControle(std::string_view nome);

}  // namespace triador
