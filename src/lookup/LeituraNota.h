#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/VolumeAberto.h"
#include "formats/OrigemCampo.h"

namespace triador {

// One record read for the lookup or the mirror, or the reason it could not be: positions are
// checked against the file size before any read.
struct RegistroLido {
    std::string linha;
    std::string recusa;  // UTF-8 message; empty when the record was read
    bool Lido() const { return recusa.empty(); }
};

// "A primeira nota fiscal é F" / "A última nota fiscal é L", or empty when F <= numero <= L.
std::string RecusaNumero(const VolumeAberto& volume, std::int64_t numero);

// The Mestre record at a 0-based position.
RegistroLido LeMestre(const VolumeAberto& volume, std::int64_t posicao);

// A record of one of the set's files at its 0-based position, for the strict reads of its
// fields: a field that is not a number names the file, the record and the columns.
RegistroLocalizado NoArquivo(const VolumeAberto& volume, TipoArquivo tipo, std::string_view linha,
                             std::int64_t posicao);

// The Destinatário record at the position of its Mestre record. A missing record reads as an
// empty line (blank address), never past the end.
std::string LeDestinatario(const VolumeAberto& volume, std::int64_t posicao);

// Visits the document's Item records: from ReferenciaItem on, while a whole record is read and
// its Numero equals the Mestre Numero. The last document may have no lines: a ReferenciaItem
// just past the last Item record visits nothing. One of zero or further on gives a message and
// no visit; one that is not a number raises the conversion error.
std::string PercorreItens(const VolumeAberto& volume, const RegistroLocalizado& mestre,
                          const std::function<void(const RegistroLocalizado&)>& visita);

}  // namespace triador
