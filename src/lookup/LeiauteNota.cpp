/*
 * Holds the two field tables the lookup and the mirror read through: one for the older layouts and
 * one for the 2017 layout, each with its own function computing AutenticacaoDocumento from a
 * Mestre line. Every column comes from the Registros or Registros2017 definitions, and
 * LeiauteDaNota picks a table from the set's VersaoLayout text. Because both tables share the same
 * shape, the reading and drawing code runs unchanged for either layout.
 */
#include "lookup/LeiauteNota.h"

#include "formats/Registros.h"
#include "formats/Registros2017.h"

namespace triador {
namespace {

// Serves every VersaoLayout other than kVersao2017.
constexpr LeiauteNota kAnterior{
    .mestre = {.CnpjCpf = Mestre::CnpjCpf,
               .IE = Mestre::IE,
               .RazaoSocial = Mestre::RazaoSocial,
               .UF = Mestre::UF,
               .NumeroReferencia = Mestre::NumeroReferencia,
               .DataEmissao = Mestre::DataEmissao,
               .Modelo = Mestre::Modelo,
               .Serie = Mestre::Serie,
               .Numero = Mestre::Numero,
               .AutenticacaoDocumento = Mestre::AutenticacaoDocumento,
               .ValorTotal = Mestre::ValorTotal,
               .BCICMS = Mestre::BCICMS,
               .ICMS = Mestre::ICMS,
               .Isentas = Mestre::Isentas,
               .Outros = Mestre::Outros,
               .Situacao = Mestre::Situacao,
               .ReferenciaItem = Mestre::ReferenciaItem},
    .item = {.Numero = Item::Numero,
             .Sequencia = Item::Sequencia,
             .Descricao = Item::Descricao,
             .ValorLiquido = Item::ValorLiquido,
             .BCICMS = Item::BCICMS,
             .Aliquota = Item::Aliquota},
    .destinatario = {.Logradouro = Destinatario::Logradouro,
                     .NumeroLogradouro = Destinatario::NumeroLogradouro,
                     .Complemento = Destinatario::Complemento,
                     .CEP = Destinatario::CEP,
                     .Bairro = Destinatario::Bairro,
                     .Municipio = Destinatario::Municipio,
                     .UF = Destinatario::UF},
    .autenticacaoDocumento = CalculaAutenticacaoDocumento,
};

// Same shape as kAnterior with each member from the 2017 definitions; a member added to the
// structs must be set in both tables, since a member left out of designated initializers is
// value-initialized rather than flagged.
constexpr LeiauteNota k2017{
    .mestre = {.CnpjCpf = Mestre2017::CnpjCpf,
               .IE = Mestre2017::IE,
               .RazaoSocial = Mestre2017::RazaoSocial,
               .UF = Mestre2017::UF,
               .NumeroReferencia = Mestre2017::NumeroReferencia,
               .DataEmissao = Mestre2017::DataEmissao,
               .Modelo = Mestre2017::Modelo,
               .Serie = Mestre2017::Serie,
               .Numero = Mestre2017::Numero,
               .AutenticacaoDocumento = Mestre2017::AutenticacaoDocumento,
               .ValorTotal = Mestre2017::ValorTotal,
               .BCICMS = Mestre2017::BCICMS,
               .ICMS = Mestre2017::ICMS,
               .Isentas = Mestre2017::Isentas,
               .Outros = Mestre2017::Outros,
               .Situacao = Mestre2017::Situacao,
               .ReferenciaItem = Mestre2017::ReferenciaItem},
    .item = {.Numero = Item2017::Numero,
             .Sequencia = Item2017::Sequencia,
             .Descricao = Item2017::Descricao,
             .ValorLiquido = Item2017::ValorLiquido,
             .BCICMS = Item2017::BCICMS,
             .Aliquota = Item2017::Aliquota},
    .destinatario = {.Logradouro = Destinatario2017::Logradouro,
                     .NumeroLogradouro = Destinatario2017::NumeroLogradouro,
                     .Complemento = Destinatario2017::Complemento,
                     .CEP = Destinatario2017::CEP,
                     .Bairro = Destinatario2017::Bairro,
                     .Municipio = Destinatario2017::Municipio,
                     .UF = Destinatario2017::UF},
    .autenticacaoDocumento = CalculaAutenticacaoDocumento2017,
};

}  // namespace

// The comparison is exact: only a text equal to kVersao2017 selects the 2017 table, and any other,
// such as "v_01", selects kAnterior. Both tables are namespace-scope constants, so the returned
// reference stays valid for the whole program.
const LeiauteNota& LeiauteDaNota(std::string_view versao) {
    return versao == kVersao2017 ? k2017 : kAnterior;
}

}  // namespace triador
