/*
 * Builds a generated set in a temporary folder, opens it through the main window's model and
 * drives the validation window's model through its posted work.
 */
#include "VolumeTeste.h"

#include <gtest/gtest.h>

namespace triador::teste {

VolumeTeste::VolumeTeste(std::vector<gerador::DocumentoGerado> documentos, std::string versao) {
    gerador::OpcoesVolume o;
    o.pasta = pasta.Caminho();
    o.versao = std::move(versao);
    volume = gerador::GeraVolume(o, std::move(documentos));
}

void VolumeTeste::Abre() {
    ASSERT_TRUE(principal.Abre(volume.controle.string()))
        << ::testing::PrintToString(dialogos.Textos());
    // Drops the boxes shown while opening, so a test sees only the boxes of later steps.
    dialogos.caixas.clear();
}

void VolumeTeste::AlteraControle(CampoDef campo, std::string_view valor) {
    gerador::Escreve(volume.registro, campo, valor);
    gerador::SelaRegistro(volume.registro, true);
    gerador::GravaArquivo(volume.controle, volume.registro + "\r\n");
}

void VolumeTeste::Valida(Progresso* progresso) {
    ASSERT_TRUE(valida.BValidarClick(progresso));
    // BValidarClick only starts the run; the loop then executes posted work until the model clears
    // executando.
    laco.ExecutaAte([this] { return !valida.executando; });
}

std::vector<std::string> VolumeTeste::Vermelhos() const { return teste::Vermelhos(valida.campos); }

}  // namespace triador::teste
