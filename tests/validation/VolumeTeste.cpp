#include "VolumeTeste.h"

#include <gtest/gtest.h>

namespace triador::teste {

std::vector<gerador::DocumentoGerado> DocumentosPadrao() {
    gerador::DocumentoGerado a, b;
    b.itens[0].valor = 20000;
    b.itens[0].descontos = 500;
    b.itens[0].acrescimos = 200;
    b.itens[0].bcicms = 20000;
    b.itens[0].icms = 3600;
    b.itens[0].isentas = 300;
    b.itens[0].outros = 100;
    return {a, b};
}

VolumeTeste::VolumeTeste(std::vector<gerador::DocumentoGerado> documentos, std::string versao) {
    gerador::OpcoesVolume o;
    o.pasta = pasta.Caminho();
    o.versao = std::move(versao);
    volume = gerador::GeraVolume(o, std::move(documentos));
}

void VolumeTeste::Abre() {
    ASSERT_TRUE(principal.AbreControle(volume.controle.string()))
        << ::testing::PrintToString(dialogos.Textos());
    dialogos.caixas.clear();
}

void VolumeTeste::AlteraControle(CampoDef campo, std::string_view valor) {
    gerador::Escreve(volume.registro, campo, valor);
    gerador::SelaRegistro(volume.registro, true);
    gerador::GravaArquivo(volume.controle, volume.registro + "\r\n");
}

void VolumeTeste::Valida(Progresso* progresso) {
    ASSERT_TRUE(valida.BValidarClick(progresso));
    laco.ExecutaAte([this] { return !valida.executando; });
}

std::vector<std::string> VolumeTeste::Vermelhos() const {
    std::vector<std::string> nomes;
    for (const auto& c : CamposValidacao::Nomeados())
        if ((valida.campos.*c.membro).vermelho) nomes.push_back(c.nome);
    return nomes;
}

}  // namespace triador::teste
