#pragma once

#include <string>
#include <string_view>

#include "formats/Campos.h"

namespace triador {

// The control record: 797 characters, then CR LF.
namespace Controle {
constexpr int kTamanho = 797;
constexpr CampoDef Cnpj{1, 18};
constexpr CampoDef IE{19, 15};
constexpr CampoDef RazaoSocial{34, 50};
constexpr CampoDef Endereco{84, 50};
constexpr CampoDef Cep{134, 9};
constexpr CampoDef Bairro{143, 30};
constexpr CampoDef Municipio{173, 30};
constexpr CampoDef UF{203, 2};
constexpr CampoDef Responsavel{205, 30};
constexpr CampoDef Cargo{235, 20};
constexpr CampoDef Telefone{255, 12};
constexpr CampoDef Email{267, 40};
// Mestre section
constexpr CampoDef QtdeMestre{307, 7};
constexpr CampoDef CanceladasMestre{314, 7};
constexpr CampoDef DataPrimeira{321, 8};
constexpr CampoDef DataUltima{329, 8};
constexpr CampoDef NumeroPrimeira{337, 9};
constexpr CampoDef NumeroUltima{346, 9};
constexpr CampoDef MestreValorTotal{355, 14};
constexpr CampoDef MestreBCICMS{369, 14};
constexpr CampoDef MestreICMS{383, 14};
constexpr CampoDef MestreIsentas{397, 14};
constexpr CampoDef MestreOutros{411, 14};
constexpr CampoDef NomeMestre{425, 15};
constexpr CampoDef StatusMestre{440, 1};
constexpr CampoDef ChaveMestre{441, 32};
// Item section
constexpr CampoDef QtdeItem{473, 9};
constexpr CampoDef CanceladasItem{482, 7};
constexpr CampoDef ItemDataPrimeira{489, 8};
constexpr CampoDef ItemDataUltima{497, 8};
constexpr CampoDef ItemNumeroPrimeira{505, 9};
constexpr CampoDef ItemNumeroUltima{514, 9};
constexpr CampoDef ItemValor{523, 14};
constexpr CampoDef ItemDescontos{537, 14};
constexpr CampoDef ItemAcrescimos{551, 14};
constexpr CampoDef ItemBCICMS{565, 14};
constexpr CampoDef ItemICMS{579, 14};
constexpr CampoDef ItemIsentas{593, 14};
constexpr CampoDef ItemOutros{607, 14};
constexpr CampoDef NomeItem{621, 15};
constexpr CampoDef StatusItem{636, 1};
constexpr CampoDef ChaveItem{637, 32};
// Destinatário section
constexpr CampoDef QtdeCadastro{669, 7};
constexpr CampoDef NomeCadastro{676, 15};
constexpr CampoDef StatusCadastro{691, 1};
constexpr CampoDef ChaveCadastro{692, 32};
// Seals
constexpr CampoDef Versao{724, 3};
constexpr CampoDef CodigoControle{727, 6};
constexpr CampoDef Advertencias{733, 9};
constexpr CampoDef NaoInterpretado{742, 24};
constexpr CampoDef Autenticacao{766, 32};
constexpr int kColunasAutenticadas = 765;
}  // namespace Controle

struct ResultadoAutenticacao {
    bool autentico = false;
    std::string calculado;  // MD5 of columns 1-765, 32 upper-case hex digits
};

// Columns 766-797 upper-cased against the MD5 of columns 1-765.
ResultadoAutenticacao ConfereAutenticacao(std::string_view registro);
// The value columns 766-797 receive when a record is written.
std::string AutenticacaoRegistro(std::string_view registro);

// Six characters from the version characters (columns 724, 725, 726) and the three digests.
std::string CodigoControle(char c724, char c725, char c726, std::string_view chaveMestre,
                           std::string_view chaveItem, std::string_view chaveCadastro);
// CodigoControle over the record's own columns.
std::string CodigoControleDoRegistro(std::string_view registro);

// "ABC.DEF-2.09": code characters 1-3, ".", 4-6, "-", major digit, ".", minor digits.
std::string NumeroControleRecibo(std::string_view codigo, char c724, char c725, char c726);

// Upper-case copy of a text (ASCII letters only: digests are hexadecimal).
std::string Maiusculas(std::string_view texto);

// True when the 15-character name field is not all blanks.
bool NomeInformado(std::string_view nome);

}  // namespace triador
