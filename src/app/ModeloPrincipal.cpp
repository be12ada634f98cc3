#include "app/ModeloPrincipal.h"

#include "formats/Arquivo.h"

namespace triador {

ModeloPrincipal::ModeloPrincipal(Dialogos& dialogos, Separadores separadores)
    : dialogos_(dialogos), separadores_(separadores) {}

void ModeloPrincipal::BAbrirClick() {
    const std::string& pasta = volume.PastaVolume.empty() ? pastaRecente : volume.PastaVolume;
    const auto caminho = dialogos_.EscolheArquivoAbrir(
        "Seleciona Arquivo Volume de Documento Fiscal", "Arquivo Controle (*C.*)|*C.*", pasta);
    if (!caminho) return;
    AbreControle(*caminho);
}

void ModeloPrincipal::BFecharClick() {
    for (auto& [nome, campo] : campos.Lista()) campo->clear();
    estados = EstadosComando{};
    Notifica();
}

void ModeloPrincipal::RecebeValidacao(const ResultadoValidacao& r) {
    const std::pair<const ArquivoValidado*, std::string*> situacoes[] = {
        {&r.mestre, &campos.EdValMestre},
        {&r.item, &campos.EdValItem},
        {&r.cadastro, &campos.EdValCadastro}};
    for (const auto& [arquivo, campo] : situacoes)
        if (!arquivo->situacao.empty()) *campo = arquivo->situacao;
    estados.extrair = r.veredicto == Veredicto::VeredictoConfirmado;
    Notifica();
}

bool ModeloPrincipal::BValidarClick() {
    if (campos.EdFileMestre.empty()) {
        dialogos_.Erro("Nenhum arquivo selecionado!");
        return false;
    }
    return true;
}

bool ModeloPrincipal::NotaFiscal1Click() {
    if (!volume.mestreInformado) {
        dialogos_.Erro("Arquivo Mestre de Documento Fiscal não apresentado!");
        return false;
    }
    if (!ArquivoExiste(volume.Caminho(TipoArquivo::Mestre))) {
        dialogos_.Erro("Arquivo Mestre de Documento Fiscal não localizado!");
    } else if (volume.itemInformado && !ArquivoExiste(volume.Caminho(TipoArquivo::Item))) {
        dialogos_.Erro("Arquivo Item de Documento Fiscal não localizado!");
    }
    if (volume.cadastroInformado && !ArquivoExiste(volume.Caminho(TipoArquivo::Destinatario))) {
        dialogos_.Erro("Arquivo Cadastro de Documento Fiscal não localizado!");
    }
    return true;
}

}  // namespace triador
