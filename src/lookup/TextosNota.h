#pragma once

#include <string>
#include <string_view>

#include "formats/Campos.h"
#include "formats/OrigemCampo.h"
#include "lookup/LeiauteNota.h"

namespace triador {

// The lookup window and the mirror show the same document fields; where their wording
// differs, the routine takes the place it writes for.
enum class Destino { Consulta, Espelho };

// Model caption: the lookup's description ("..., modelo 22 ") or the mirror's title.
std::string TextoModelo(std::string_view modelo, Destino destino);

// CnpjCpf: "000" + 11 digits as a CPF (000.ddd.ddd.ddd-dd), otherwise dd.ddd.ddd/dddd-dd;
// fourteen zeros as the bare label. The lookup prefixes the CNPJ form with "CPF/CNPJ: ".
std::string TextoCnpjCpf(std::string_view cnpjCpf, Destino destino);

// IE of an SP recipient in four groups of three unless it begins with "I"; otherwise as stored.
std::string TextoIE(std::string_view uf, std::string_view ie);

// The document's authentication code, computed by the layout's rule: grouped when it matches
// the Mestre record, otherwise the place's "invalid" text.
std::string TextoAutenticacao(std::string_view linhaMestre, const LeiauteNota& leiaute,
                              Destino destino);

// "Cancelado" for a cancelled document, otherwise empty.
std::string TextoSituacao(std::string_view linhaMestre, const LeiauteNota& leiaute);

// Address lines of a Destinatário record, fields as stored.
std::string TextoLogradouro1(std::string_view linhaDestinatario, const LeiauteNota& leiaute);
std::string TextoLogradouro2(std::string_view linhaDestinatario, const LeiauteNota& leiaute);

// A lookup item line: description, net value, base, rate and "%" (80 characters when each
// value fits in 13). An amount that is not a number fails naming its place.
std::string LinhaDetalhe(const RegistroLocalizado& item, const LeiauteNota& leiaute,
                         const Separadores& sep);

}  // namespace triador
