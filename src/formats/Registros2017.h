#pragma once

#include <array>
#include <string>
#include <string_view>

#include "formats/Campos.h"
#include "formats/Registros.h"

namespace triador {

// The layout from reference period 1701: Mestre 425 characters, Item 331, Destinatário 287,
// each line ended by CR LF. Amounts are whole centavos; an amount may carry "-" in its first
// column, followed by digits.

// Mestre record (one per document).
namespace Mestre2017 {
// The fields of the older table keep their columns (Registros.h); the others:
using namespace Mestre;
constexpr CampoDef ClasseConsumo{66, 1};  // model 06 only; zero otherwise
constexpr CampoDef TipoUtilizacao{67, 1};
constexpr CampoDef GrupoTensao{68, 2};
constexpr CampoDef AnoMesReferencia{197, 4};
constexpr CampoDef NumeroTerminal{210, 12};
constexpr CampoDef IndicadorCnpjCpf{222, 1};  // 1 CNPJ, 2 CPF, 3 and 4 without either
constexpr CampoDef TipoCliente{223, 2};
constexpr CampoDef SubclasseConsumo{225, 2};
constexpr CampoDef NumeroTerminalPrincipal{227, 12};
constexpr CampoDef CnpjEmitente{239, 14};
constexpr CampoDef NumeroFatura{253, 20};
constexpr CampoDef ValorFatura{273, 12};
constexpr CampoDef DataLeituraAnterior{285, 8};
constexpr CampoDef DataLeituraAtual{293, 8};
constexpr CampoDef ChaveAcesso{301, 50};
constexpr CampoDef DataAutorizacao{351, 8};
constexpr CampoDef InformacoesAdicionais{359, 30};
constexpr CampoDef Brancos{389, 5};
constexpr CampoDef AutenticacaoRegistro{394, 32};
}  // namespace Mestre2017

// Item record (one per document line).
namespace Item2017 {
constexpr CampoDef CnpjCpf{1, 14};
constexpr CampoDef UF{15, 2};
constexpr CampoDef ClasseConsumo{17, 1};
constexpr CampoDef TipoUtilizacao{18, 1};
constexpr CampoDef GrupoTensao{19, 2};
constexpr CampoDef DataEmissao{21, 8};
constexpr CampoDef Modelo{29, 2};
constexpr CampoDef Serie{31, 3};
constexpr CampoDef Numero{34, 9};
constexpr CampoDef CFOP{43, 4};
constexpr CampoDef Sequencia{47, 3};
constexpr CampoDef CodigoItem{50, 10};
constexpr CampoDef Descricao{60, 40};
constexpr CampoDef ClassificacaoItem{100, 4};
constexpr CampoDef Unidade{104, 6};
constexpr CampoDef QuantidadeContratada{110, 12};  // 3 decimals
constexpr CampoDef QuantidadeMedida{122, 12};      // 3 decimals
constexpr CampoDef Valor{134, 11};
constexpr CampoDef Descontos{145, 11};
constexpr CampoDef Acrescimos{156, 11};
constexpr CampoDef ValorLiquido{134, 33};  // Valor, Descontos, Acrescimos
constexpr CampoDef BCICMS{167, 11};
constexpr CampoDef ICMS{178, 11};
constexpr CampoDef Isentas{189, 11};
constexpr CampoDef Outros{200, 11};
constexpr CampoDef Aliquota{211, 4};
constexpr CampoDef Situacao{215, 1};
constexpr CampoDef AnoMesReferencia{216, 4};
constexpr CampoDef NumeroContrato{220, 15};
constexpr CampoDef QuantidadeFaturada{235, 12};  // 3 decimals
constexpr CampoDef TarifaAplicada{247, 11};      // 6 decimals
constexpr CampoDef AliquotaPIS{258, 6};          // 4 decimals
constexpr CampoDef PIS{264, 11};
constexpr CampoDef AliquotaCOFINS{275, 6};  // 4 decimals
constexpr CampoDef COFINS{281, 11};
constexpr CampoDef IndicadorDescontoJudicial{292, 1};  // "J" or blank
constexpr CampoDef TipoIsencaoReducaoBC{293, 2};
constexpr CampoDef Brancos{295, 5};
constexpr CampoDef AutenticacaoRegistro{300, 32};
}  // namespace Item2017

// Destinatário record (one per document, same position as its Mestre record). Fields 15-18
// repeat the document's date, model, series and number.
namespace Destinatario2017 {
// The fields of the older table keep their columns (Registros.h); the others:
using namespace Destinatario;
constexpr CampoDef TelefoneContato{184, 12};
constexpr CampoDef CodigoConsumidor{196, 12};
constexpr CampoDef NumeroTerminal{208, 12};
constexpr CampoDef UFTerminal{220, 2};
constexpr CampoDef DataEmissao{222, 8};
constexpr CampoDef Modelo{230, 2};
constexpr CampoDef Serie{232, 3};
constexpr CampoDef Numero{235, 9};
constexpr CampoDef CodigoMunicipio{244, 7};
constexpr CampoDef Brancos{251, 5};
constexpr CampoDef AutenticacaoRegistro{256, 32};
}  // namespace Destinatario2017

// An amount field of a record and its name.
struct CampoValor {
    const char* nome;
    CampoDef campo;
};

// The amounts of the 2017 records, each read as centavos and possibly negative.
inline constexpr std::array<CampoValor, 6> kValoresMestre2017 = {{
    {"ValorTotal", Mestre2017::ValorTotal},
    {"BCICMS", Mestre2017::BCICMS},
    {"ICMS", Mestre2017::ICMS},
    {"Isentas", Mestre2017::Isentas},
    {"Outros", Mestre2017::Outros},
    {"ValorFatura", Mestre2017::ValorFatura},
}};
inline constexpr std::array<CampoValor, 9> kValoresItem2017 = {{
    {"Valor", Item2017::Valor},
    {"Descontos", Item2017::Descontos},
    {"Acrescimos", Item2017::Acrescimos},
    {"BCICMS", Item2017::BCICMS},
    {"ICMS", Item2017::ICMS},
    {"Isentas", Item2017::Isentas},
    {"Outros", Item2017::Outros},
    {"PIS", Item2017::PIS},
    {"COFINS", Item2017::COFINS},
}};

// MD5 of the 81 characters CnpjCpf + Numero + ValorTotal + BCICMS + ICMS + DataEmissao +
// CnpjEmitente of a 2017 Mestre line, each field as written (a "-" included).
std::string CalculaAutenticacaoDocumento2017(std::string_view linhaMestre);

}  // namespace triador
