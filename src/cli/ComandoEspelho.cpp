/*
 * Implements the espelho command, which opens a set, finds one invoice through ConsultaOuRecusa,
 * builds its mirror into a DocumentoPagina and writes every page to a PDF. It then prints the
 * mirror's name, the page count and the file name. All messages are plain text because json is
 * fixed to false.
 */
#include <iostream>
#include <memory>

#include "cli/AplicacaoGrafica.h"
#include "cli/Comandos.h"
#include "cli/Terminal.h"
#include "lookup/Espelho.h"
#include "page/PintorPagina.h"

namespace triador::cli {
namespace {

// Opens the set, looks the number up as the lookup window does, then builds its mirror and
// writes every page to the PDF file.
Termino Espelho(const std::string& controle, const std::string& nota, const std::string& pdf) {
    const auto aberto = AbreOuRecusa(controle, false);
    if (!aberto) return Termino::Recusado;
    const auto consulta = ConsultaOuRecusa(aberto->volume, nota, false);
    if (!consulta) return Termino::Recusado;
    // The graphical application object is held until the function returns, so it stays alive while
    // the pages are measured, built and written to the PDF.
    const auto app = AplicacaoGrafica();
    DocumentoPagina doc;
    doc.Medidor(std::make_shared<MedidorQt>());  // amounts right-aligned with the fonts drawn
    const ResultadoEspelho r =
        MontaEspelho(doc, aberto->volume, {consulta->EdNotaFiscal, Emitente(aberto->volume)},
                     SeparadoresDoLocal());
    // A refused or failed mirror returns the status that ImprimeFim chose after printing its
    // message.
    if (auto fim = ImprimeFim(r, false)) return *fim;
    GravaPdf(doc, QString::fromStdString(pdf), QString::fromStdString(r.valor),
             aberto->volume.Arquivos());
    const int paginas = doc.QuantidadePaginas();
    // The word is singular only for exactly one page: 1 gives "1 página", and 3 gives "3 páginas".
    std::cout << r.valor << ": " << paginas << (paginas == 1 ? " página" : " páginas") << " em "
              << NomeNoTerminal(pdf) << "\n";
    return Termino::Feito;
}

}  // namespace

void RegistraEspelho(LinhaDeComando& linha) {
    auto controle = std::make_shared<std::string>();
    auto nota = std::make_shared<std::string>();
    auto pdf = std::make_shared<std::string>();
    auto* cmd = linha.Registra("espelho", "Grava o espelho de uma nota fiscal em PDF",
                               [controle, nota, pdf] { return Espelho(*controle, *nota, *pdf); });
    cmd->add_option("controle", *controle,
                    "Arquivo de controle (*C.*), ou Mestre, Item ou Destinatário")
        ->required();
    cmd->add_option("--nota", *nota, "Número da nota fiscal")->required();
    OpcaoDeSaida(cmd, "--pdf", *pdf, "Arquivo PDF a gravar")->required();
}

}  // namespace triador::cli
