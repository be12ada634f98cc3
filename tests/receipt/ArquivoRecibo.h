#pragma once

#include <string>

#include "GeradorVolume.h"
#include "formats/ControleExtracao.h"
#include "formats/RegistroControle.h"
#include "support/PastaTemporaria.h"

namespace triador::teste {

// The 908 bytes of an extraction control file: a sealed control record of a generated set
// with known counts, totals and names, and the origin line of that same record for a UF.
inline std::string ArquivoRecibo(const PastaTemporaria& pasta, const std::string& uf = "SP") {
    gerador::OpcoesVolume o;
    o.pasta = pasta.Caminho();
    gerador::DocumentoGerado d;
    d.dataEmissao = "20120715";
    std::string r = gerador::GeraVolume(o, {d, d}).registro;
    using namespace Controle;
    gerador::Escreve(r, QtdeMestre, "0012345");
    gerador::Escreve(r, CanceladasMestre, "0000000");
    gerador::Escreve(r, NumeroPrimeira, "000123456");
    gerador::Escreve(r, MestreValorTotal, "00000000123456");
    gerador::Escreve(r, MestreOutros, "00000000000000");
    gerador::Escreve(r, QtdeItem, "001234567");
    gerador::Escreve(r, ItemOutros, "00000123456789");
    gerador::Escreve(r, ChaveMestre, "0123456789abcdef0123456789ABCDEF");
    gerador::SelaRegistro(r, true);
    return MontaControleExtracao(r, LinhaOrigem(r, uf));
}

}  // namespace triador::teste
