/*
 * Builds a generated set in its own temporary folder and rewrites the control file on request.
 */
#include "support/ConjuntoAbertura.h"

namespace triador::teste {

ConjuntoAbertura::ConjuntoAbertura(std::string versao, std::string periodo,
                                   std::vector<gerador::DocumentoGerado> documentos) {
    gerador::OpcoesVolume o;
    o.pasta = pasta.Caminho();
    o.versao = std::move(versao);
    o.periodo = std::move(periodo);
    volume = gerador::GeraVolume(o, std::move(documentos));
}

// The field is written into the record before SelaRegistro runs, so the seal covers the new value.
// The sealed record is then written out with a CRLF ending and returned.
std::string ConjuntoAbertura::Altera(CampoDef campo, std::string_view valor, bool recalculaCodigo) {
    gerador::Escreve(volume.registro, campo, valor);
    gerador::SelaRegistro(volume.registro, recalculaCodigo);
    GravaControle(volume.registro + "\r\n");
    return volume.registro;
}

void ConjuntoAbertura::GravaControle(std::string_view bytes) {
    gerador::GravaArquivo(volume.controle, bytes);
}

}  // namespace triador::teste
