#pragma once

#include <string>
#include <string_view>

#include "formats/Campos.h"

namespace triador {

// The fields the lookup and the mirror read, by layout: one table for "v_01" and "v_02", whose
// fields sit at the same columns, and one for "2017". Record lengths come from the set's
// VersaoLayout through TamanhoLinha.
struct MestreNota {
    CampoDef CnpjCpf, IE, RazaoSocial, UF, NumeroReferencia, DataEmissao, Modelo, Serie, Numero;
    CampoDef AutenticacaoDocumento, ValorTotal, BCICMS, ICMS, Isentas, Outros, Situacao;
    CampoDef ReferenciaItem;
};

struct ItemNota {
    CampoDef Numero, Sequencia, Descricao;
    CampoDef ValorLiquido;  // Valor, Descontos, Acrescimos: three adjacent 11-column amounts
    CampoDef BCICMS, Aliquota;
};

struct DestinatarioNota {
    CampoDef Logradouro, NumeroLogradouro, Complemento, CEP, Bairro, Municipio, UF;
};

struct LeiauteNota {
    MestreNota mestre;
    ItemNota item;
    DestinatarioNota destinatario;
    // The document's AutenticacaoDocumento as the layout computes it from a Mestre line.
    std::string (*autenticacaoDocumento)(std::string_view linhaMestre);
};

// The table of a set's VersaoLayout; any other value reads as "v_02".
const LeiauteNota& LeiauteDaNota(std::string_view versao);

}  // namespace triador
