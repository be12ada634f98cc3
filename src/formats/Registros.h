#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "formats/Arquivo.h"
#include "formats/Campos.h"

namespace triador {

enum class TipoArquivo { Mestre, Item, Destinatario };

// "v_01": 256-byte Mestre and Destinatário lines; "v_02": 260. Item lines are always 256.
inline constexpr std::string_view kVersao01 = "v_01";
inline constexpr std::string_view kVersao02 = "v_02";
// From reference period 1701: Mestre 427 bytes, Item 333, Destinatário 289 (Registros2017.h).
inline constexpr std::string_view kVersao2017 = "2017";

// The layout a 15-character name's period (AAMM) calls for: "v_01" up to 1206, "v_02" after.
constexpr std::string_view VersaoDoPeriodo(std::string_view periodo) {
    return periodo > "1206" ? kVersao02 : kVersao01;
}

// Mestre record (one per document).
namespace Mestre {
constexpr CampoDef CnpjCpf{1, 14};
constexpr CampoDef IE{15, 14};
constexpr CampoDef RazaoSocial{29, 35};
constexpr CampoDef UF{64, 2};
constexpr CampoDef NumeroReferencia{70, 12};
constexpr CampoDef DataEmissao{82, 8};
constexpr CampoDef Modelo{90, 2};
constexpr CampoDef Serie{92, 3};
constexpr CampoDef Numero{95, 9};
constexpr CampoDef AutenticacaoDocumento{104, 32};
constexpr CampoDef ValorTotal{136, 12};
constexpr CampoDef BCICMS{148, 12};
constexpr CampoDef ICMS{160, 12};
constexpr CampoDef Isentas{172, 12};
constexpr CampoDef Outros{184, 12};
constexpr CampoDef Valores{136, 60};  // the five amounts
constexpr CampoDef Situacao{196, 1};
constexpr CampoDef ReferenciaItem{201, 9};
}  // namespace Mestre

// Item record (one per document line).
namespace Item {
constexpr CampoDef CnpjCpf{1, 14};
constexpr CampoDef UF{15, 2};
constexpr CampoDef Numero{34, 9};
constexpr CampoDef Sequencia{47, 3};
constexpr CampoDef Descricao{60, 40};
constexpr CampoDef Valor{132, 11};
constexpr CampoDef Descontos{143, 11};
constexpr CampoDef Acrescimos{154, 11};
constexpr CampoDef ValorLiquido{132, 33};  // Valor, Descontos, Acrescimos
constexpr CampoDef BCICMS{165, 11};
constexpr CampoDef ICMS{176, 11};
constexpr CampoDef Isentas{187, 11};
constexpr CampoDef Outros{198, 11};
constexpr CampoDef Aliquota{209, 4};
constexpr CampoDef Situacao{213, 1};
}  // namespace Item

// Destinatário record (one per document, same position as its Mestre record).
namespace Destinatario {
constexpr CampoDef CnpjCpf{1, 14};
constexpr CampoDef IE{15, 14};
constexpr CampoDef RazaoSocial{29, 35};
constexpr CampoDef Logradouro{64, 45};
constexpr CampoDef NumeroLogradouro{109, 5};
constexpr CampoDef Complemento{114, 15};
constexpr CampoDef CEP{129, 8};
constexpr CampoDef Bairro{137, 15};
constexpr CampoDef Municipio{152, 30};
constexpr CampoDef UF{182, 2};
}  // namespace Destinatario

// Characters before CR LF: 254, or 258 for Mestre and Destinatário under "v_02"; under "2017"
// 425, 331 and 287.
int CaracteresLinha(TipoArquivo tipo, std::string_view versao);
// Bytes per record, CR LF included.
int TamanhoLinha(TipoArquivo tipo, std::string_view versao);
// The record's closing AutenticacaoRegistro field (last 32 characters before CR LF).
CampoDef CampoAutenticacaoRegistro(TipoArquivo tipo, std::string_view versao);

std::int64_t QuantidadeRegistros(std::int64_t tamanhoArquivo, TipoArquivo tipo,
                                 std::string_view versao);
std::int64_t QuantidadeRegistros(const ArquivoLeitura& arquivo, TipoArquivo tipo,
                                 std::string_view versao);
// The line at byte indice × TamanhoLinha, CR LF included; shorter (or empty) past the end.
std::string LeRegistro(const ArquivoLeitura& arquivo, TipoArquivo tipo, std::string_view versao,
                       std::int64_t indice);

// MD5 of CnpjCpf + Numero + ValorTotal + BCICMS + ICMS of a Mestre line.
std::string CalculaAutenticacaoDocumento(std::string_view linhaMestre);
// MD5 of a line's content without its last 32 characters and CR LF.
std::string CalculaAutenticacaoRegistro(std::string_view conteudo);
// The same digest of a whole line (CR LF and the digest field itself may be present): MD5 of the
// columns before the layout's AutenticacaoRegistro field.
std::string CalculaAutenticacaoRegistroDaLinha(std::string_view linha, TipoArquivo tipo,
                                               std::string_view versao);

// Cancelled only when the status column holds the upper-case "S".
inline bool Cancelado(std::string_view linha, CampoDef situacao) {
    return Campo(linha, situacao) == "S";
}

}  // namespace triador
