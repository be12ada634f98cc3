#pragma once

#include <span>
#include <string>
#include <string_view>

#include "common/CampoNomeado.h"

namespace triador {

// The main window's 34 display fields, by their names.
struct CamposPrincipal {
    std::string EdEEmitente, EdEEndereco, EdEIE;
    std::string EdResponsavel, EdTel, EdEmail;
    std::string EdModelo, EdPeriodoEmissao, EdFaixaNumeracao, EdQtdeDoctosFiscais;
    std::string EdBCICMS, EdICMS, EdIsentas, EdOutras, EdTotal;
    std::string EdFuncaoControle, EdFileControle, EdHashControle, EdValControle;
    std::string EdFuncaoMestre, EdFileMestre, EdHashMestre, EdValMestre;
    std::string EdFuncaoItem, EdFileItem, EdHashItem, EdValItem;
    std::string EdFuncaoCadastro, EdFileCadastro, EdHashCadastro, EdValCadastro;
    std::string EdQtdeAdvertencia, EdControle, EdVersao;

    // Every field with its name, in reading order.
    static std::span<const CampoNomeado<CamposPrincipal>> Nomeados();
};

// "NotaFiscal/ContadeEnergiaElétrica,modelo06, Série 001" and its kin: the model and series
// of a Mestre line as EdModelo shows them.
std::string TextoModelo(std::string_view linhaMestre);

}  // namespace triador
