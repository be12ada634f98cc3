/*
 * Handlers of the main model. Both Open commands start their dialog in the open set's folder, or
 * in pastaRecente before any set, and pass the chosen path to Abre. Abre reads the set, replaces
 * the volume and the fields, and sets the command states from the outcome. It notifies the views,
 * and only then shows messages and calls aoAbrir and aoResumir. Validation and summary results
 * arrive through RecebeValidacao and RecebeResumo, which update the fields and notify.
 */
#include "app/ModeloPrincipal.h"

#include <filesystem>

#include "lookup/ConfereConsulta.h"
#include "opening/AbreDados.h"
#include "summary/CamposResumo.h"
#include "validation/ValidaVolume.h"

namespace triador {

ModeloPrincipal::ModeloPrincipal(Dialogos& dialogos, Separadores separadores)
    : dialogos_(dialogos), separadores_(separadores) {}

void ModeloPrincipal::BAbrirClick() {
    const std::string& pasta = volume.PastaVolume.empty() ? pastaRecente : volume.PastaVolume;
    const auto caminho = dialogos_.EscolheArquivoAbrir(
        "Seleciona Arquivo Volume de Documento Fiscal", "Arquivo Controle (*C.*)|*C.*", pasta);
    if (!caminho) return;
    Abre(*caminho);
}

void ModeloPrincipal::BAbrirDadosClick() {
    const std::string& pasta = volume.PastaVolume.empty() ? pastaRecente : volume.PastaVolume;
    const auto caminho = dialogos_.EscolheArquivoAbrir(
        "Seleciona Arquivo de Dados de Documento Fiscal",
        "Arquivos Mestre, Item e Destinatário (*M.* *I.* *D.*)|*M.*;*I.*;*D.*", pasta);
    if (!caminho) return;
    Abre(*caminho);
}

void ModeloPrincipal::BFecharClick() {
    // The volume is kept, so its PastaVolume still starts the next Open dialog in the closed set's
    // folder.
    campos = CamposPrincipal{};
    estados = EstadosComando{};
    Notifica();
}

void ModeloPrincipal::RecebeValidacao(const ResultadoValidacao& r) {
    const std::pair<const ArquivoValidado*, std::string*> situacoes[] = {
        {&r.mestre, &campos.EdValMestre},
        {&r.item, &campos.EdValItem},
        {&r.cadastro, &campos.EdValCadastro}};
    // Only this run's words: none of an earlier run stays beside Extract off.
    for (const auto& [arquivo, campo] : situacoes) *campo = arquivo->situacao;
    estados.extrair = r.veredicto == Veredicto::VeredictoConfirmado;
    GuardaValidados(volume, r);
    Notifica();
}

void ModeloPrincipal::RecebeResumo(const ResumoConjunto& r) {
    // A summary for another set, or one arriving while Summary is off, is dropped.
    if (!estados.resumir || r.conjunto != volume.NomeConjunto()) return;
    MostraResumo(r, separadores_, campos);
    Notifica();
}

bool ModeloPrincipal::BValidarClick() {
    if (campos.EdFileMestre.empty()) {
        dialogos_.Erro("Nenhum arquivo selecionado!");
        return false;
    }
    // With a Mestre name shown, the answer is the Validate state, and no box appears.
    return estados.validar;
}

bool ModeloPrincipal::NotaFiscal1Click() {
    if (!estados.consultar) return false;
    const ConferenciaConsulta c = ConfereConsulta(volume);
    for (const Recusa& aviso : c.avisos) MostraRecusa(dialogos_, aviso);
    return c.abre;
}

bool ModeloPrincipal::Abre(const std::string& caminho) {
    if (aoOcupar) aoOcupar(true);
    ResultadoAbertura r = AbreConjunto(caminho, separadores_, campos);
    // Volume and fields are replaced even when the Open fails, with whatever AbreConjunto
    // returned.
    volume = std::move(r.valor.volume);
    campos = std::move(r.valor.campos);
    estados.diagnosticar = estados.consultar = estados.resumir = estados.totais = estados.exportar =
        r.Feito();
    estados.validar = r.Feito() && volume.TemControle();
    // Close stays on once any Open has succeeded.
    estados.fechar = estados.fechar || r.Feito();
    estados.extrair = false;
    Notifica();
    // The cursor is restored before MostraFim, so its boxes appear with the normal cursor.
    if (aoOcupar) aoOcupar(false);
    MostraFim(dialogos_, r);
    if (r.Feito() && !r.valor.aviso.empty()) dialogos_.Informacao(r.valor.aviso);
    if (r.Feito() && aoAbrir)
        aoAbrir((std::filesystem::path(volume.PastaVolume) / volume.NomeConjunto()).string());
    if (r.Feito() && AberturaPedeResumo(volume) && aoResumir) aoResumir();
    return r.Feito();
}

}  // namespace triador
