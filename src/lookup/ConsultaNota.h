#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/CampoNomeado.h"
#include "common/Resultado.h"
#include "common/VolumeAberto.h"
#include "formats/Campos.h"
#include "opening/AbreVolume.h"

namespace triador {

// The lookup window's display fields, by their names (UTF-8).
struct CamposConsulta {
    std::string EdEEmitente, EdEEndereco, EdEIE;
    std::string EdModelo, EdSerie, EdNumero, Edemissao;
    std::string EdDestinatario, EdLogradouro1, EdLogradouro2;
    std::string EdNumeroReferencia, EdCNPJ, EdIE;
    std::vector<std::string> Detalhe;  // the item lines
    std::string EdBCICMS, EdICMS, EdIsentas, EdOutras, EdTotal;
    std::string EdHash, EdSituacao;
    std::string EdNotaFiscal;  // editable: the number typed or shown

    // The single-line fields with their names (all but Detalhe).
    static std::span<const CampoNomeado<CamposConsulta>> Nomeados();
};

// A typed document number as a position of the set (number − first number), or the refusal
// when it lies outside the set's first and last numbers. The text is read leniently: leading
// blanks and a sign, digits up to the first other character; no digits read as 0.
using PosicaoPedida = Resultado<std::int32_t>;
PosicaoPedida PosicaoDoNumero(const VolumeAberto& volume, std::string_view digitado);

// Showing the document at a position. Its value says whether the fields were filled: not when
// its Mestre record is not in the file (they are then left as they were, and it is refused);
// an item reference outside the Item file is refused after they were.
using ExibicaoNota = Resultado<bool>;
// Fills the document's fields (all but the issuer lines) from its Mestre, Destinatário and
// Item records, read from the files each time. A field that is not a number raises the
// conversion error, leaving the fields filled so far; a file that cannot be read raises.
ExibicaoNota MostraNota(const VolumeAberto& volume, std::int32_t posicao, const Separadores& sep,
                        CamposConsulta& campos);

// The whole lookup of a typed number, as the window shows it after the number is typed: its
// fields, or the refusal shown with them; a file that cannot be read or a field that is not a
// number is its failure.
using ResultadoConsulta = Resultado<CamposConsulta>;
ResultadoConsulta ConsultaNota(const VolumeAberto& volume, const TextosEmitente& emitente,
                               std::string_view digitado, const Separadores& sep);

}  // namespace triador
