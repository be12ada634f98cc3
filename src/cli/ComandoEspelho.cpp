#include <iostream>
#include <memory>

#include "AplicacaoGrafica.h"
#include "Comandos.h"
#include "ConsultaNota.h"
#include "app/ModeloPrincipal.h"
#include "lookup/ModeloConsulta.h"
#include "lookup/ModeloImprime.h"
#include "page/PintorPagina.h"

namespace triador::cli {
namespace {

// Opens the set, types the number in the lookup window, then builds its mirror and writes
// every page to the PDF file.
Resultado Espelho(const std::string& controle, const std::string& nota, const std::string& pdf) {
    DialogosTerminal dialogos;
    ModeloPrincipal principal(dialogos, SeparadoresDoLocal());
    const auto consulta = ConsultaNota(principal, dialogos, controle, nota, false);
    if (!consulta) return Resultado::Recusado;

    ModeloImprime espelho(principal.volume, principal.campos, consulta->campos, dialogos,
                          SeparadoresDoLocal());
    if (!espelho.FormActivate()) return ImprimeRecusa(dialogos.Primeira(), false);
    const auto app = AplicacaoGrafica();
    GravaPdf(espelho.documento, QString::fromStdString(pdf),
             QString::fromStdString(espelho.tituloImpressao));
    std::cout << espelho.tituloImpressao << ": " << espelho.documento.QuantidadePaginas()
              << (espelho.documento.QuantidadePaginas() == 1 ? " página" : " páginas") << " em "
              << pdf << "\n";
    return Resultado::Feito;
}

}  // namespace

void RegistraEspelho(LinhaDeComando& linha) {
    auto controle = std::make_shared<std::string>();
    auto nota = std::make_shared<std::string>();
    auto pdf = std::make_shared<std::string>();
    auto* cmd = linha.Registra("espelho", "Grava o espelho de uma nota fiscal em PDF",
                               [controle, nota, pdf] { return Espelho(*controle, *nota, *pdf); });
    cmd->add_option("controle", *controle, "Arquivo de controle e identificação (*C.*)")
        ->required();
    cmd->add_option("--nota", *nota, "Número da nota fiscal")->required();
    cmd->add_option("--pdf", *pdf, "Arquivo PDF a gravar")->required();
}

}  // namespace triador::cli
