/*
 * Keeps the totals window's state: the grouping por_, the charted amount valor_, and totais_, a
 * cache of finished totals per grouping. Agrupa either shows a cached grouping at once or runs
 * TotalizaGrupos on a worker thread through ciclo_. Termina stores the result under its grouping.
 * Mostra rebuilds the check text, the divergence flag and the chart from the current totals, then
 * notifies. The table, copy, export and print accessors all read through Atual and give nothing
 * while the grouping has no totals.
 */
#include "workbench/ModeloTotais.h"

#include <algorithm>

#include "common/NomeProposto.h"
#include "formats/GravacaoSegura.h"
#include "workbench/TotaisGrupoGrafico.h"
#include "workbench/TotaisGrupoTexto.h"

namespace triador {

ModeloTotais::ModeloTotais(const VolumeAberto& volume, Dialogos& dialogos, Separadores separadores,
                           ExecucaoLonga::Posta posta)
    : volume_(volume),
      dialogos_(dialogos),
      sep_(separadores),
      ciclo_(executando, std::move(posta)) {}

void ModeloTotais::Reinicia() {
    // Each showing drops the cached totals, so a new set or reopened window totals again.
    totais_.clear();
    por_ = Agrupamento::UF;
    valor_ = 0;
    EdConjunto = "Conjunto: " + volume_.NomeConjunto();
    EdSituacao.clear();
    Mostra();
}

bool ModeloTotais::Agrupa(Agrupamento por, Progresso* progresso) {
    if (executando) return false;
    // The charted amount is kept by label across groupings. If its label exists in the new list,
    // valor_ moves to that index; otherwise it falls back to 0. Reading antes[valor_] relies on
    // valor_ staying below the list size, which EscolheValor and this line keep.
    const std::vector<std::string> antes = Valores();
    const Agrupamento anterior = por_;
    // por_ changes before the run starts, so labels and columns follow the new grouping while it
    // runs.
    por_ = por;
    const std::vector<std::string> depois = Valores();
    const auto mesmo = std::ranges::find(depois, antes[valor_]);
    valor_ = mesmo == depois.end() ? 0 : static_cast<std::size_t>(mesmo - depois.begin());
    if (Concluido()) {
        EdSituacao.clear();
        Mostra();
        return true;
    }
    // The task captures the volume by reference, not this.
    const VolumeAberto& volume = volume_;
    const auto trabalho = [&volume, por, progresso](std::stop_token parar,
                                                    Resultado<TotaisGrupos>& r) {
        r = TotalizaGrupos(volume, por, progresso, std::move(parar));
    };
    const auto fim = [this, anterior](Resultado<TotaisGrupos>& r, std::exception_ptr erro) {
        // Only a cancellation returns to the previous grouping, and only if that grouping has
        // totals. Otherwise por_ stays on the new, still empty one.
        if (erro && LeDesfecho(erro).cancelado && totais_.contains(anterior)) por_ = anterior;
        Termina(r, erro);
    };
    if (!ciclo_.Inicia(trabalho, fim)) return false;
    EdSituacao = std::string("Totalizando por ") + Definicao(por).titulo + "...";
    Mostra();
    return true;
}

void ModeloTotais::BCancelarClick() { ciclo_.Cancela(); }

void ModeloTotais::Encerra() { ciclo_.Encerra(); }

void ModeloTotais::EscolheValor(std::size_t valor) {
    // An index beyond the list, or the one already charted, changes nothing.
    if (valor >= Valores().size() || valor == valor_) return;
    valor_ = valor;
    Mostra();
}

// A cancelled run shows what was shown before; a refusal and a failure say why in a box.
void ModeloTotais::Termina(Resultado<TotaisGrupos>& r, std::exception_ptr erro) {
    ciclo_.Libera();
    // A thrown end leaves the cache untouched, so Mostra redraws whatever grouping por_ now names.
    if (erro) {
        const Desfecho desfecho = LeDesfecho(erro);
        EdSituacao =
            desfecho.cancelado ? "Totalização cancelada." : "Totalização interrompida por falha.";
        Mostra();
        if (desfecho.Falhou()) dialogos_.Erro(desfecho.falha);
        return;
    }
    if (!r.Feito()) {
        // A refusal's own text becomes the situation, and its box follows.
        EdSituacao = r.Recusado() ? r.Texto() : "Totalização interrompida por falha.";
        Mostra();
        if (const Recusa* recusa = r.Recusado()) MostraRecusa(dialogos_, *recusa);
        if (r.Falhou()) dialogos_.Erro(r.Texto());
        return;
    }
    // The group count is read before the result is moved into the cache.
    const std::size_t grupos = r.valor.grupos.size();
    totais_[r.valor.por] = std::move(r.valor);
    EdSituacao = std::string("Totais por ") + Definicao(por_).titulo + ": " +
                 FormataNumero(static_cast<std::int64_t>(grupos), 0, sep_) +
                 (grupos == 1 ? " grupo." : " grupos.");
    Mostra();
}

const TotaisGrupos* ModeloTotais::Atual() const {
    const auto t = totais_.find(por_);
    return t == totais_.end() ? nullptr : &t->second;
}

void ModeloTotais::Mostra() {
    const TotaisGrupos* t = Atual();
    EdConferencia.clear();
    divergente = false;
    if (t) {
        // When there are cancelled groups, the note on them goes before the check text.
        if (t->TemCancelados()) EdConferencia = std::string(kNotaCancelados) + " ";
        EdConferencia += TextoConferencia(*t, sep_);
        divergente = !t->Confere();
        MontaGraficoTotais(grafico, *t, valor_, sep_);
    } else {
        grafico.Limpa();
    }
    Notifica();
}

std::vector<std::string> ModeloTotais::Valores() const {
    std::vector<std::string> v;
    for (const ValorTotalizado& valor : ValoresTotalizados(Definicao(por_).arquivo))
        v.push_back(valor.rotulo);
    return v;
}

std::vector<std::string> ModeloTotais::Colunas() const { return CabecalhoTotais(por_); }

std::vector<std::vector<std::string>> ModeloTotais::Linhas() const {
    const TotaisGrupos* t = Atual();
    if (!t) return {};
    auto linhas = LinhasTotais(*t, sep_);
    // Only the group rows get their label in the first column. The last row, the total, keeps what
    // LinhasTotais gave.
    for (std::size_t i = 0; i < t->grupos.size(); ++i) linhas[i][0] = RotuloGrupo(t->grupos[i]);
    return linhas;
}

bool ModeloTotais::LinhaCancelada(std::size_t linha) const {
    const TotaisGrupos* t = Atual();
    return t && linha < t->grupos.size() && t->grupos[linha].cancelados;
}

std::string ModeloTotais::TextoCopia() const {
    const TotaisGrupos* t = Atual();
    return t ? CopiaTotais(*t, sep_) : std::string();
}

void ModeloTotais::BExportarClick() {
    const TotaisGrupos* t = Atual();
    if (!t) return;
    const auto caminho = dialogos_.EscolheArquivoSalvar(
        "Exportar totais", "Arquivos CSV (*.csv)|*.csv", NomeArquivo("csv"), volume_.PastaVolume);
    if (!caminho) return;
    // CsvTotais gets the current grouping's totals alone, as pointer t with count 1.
    GravaArquivoSeguro(*caminho, CsvTotais({t, 1}), volume_.Arquivos());
}

void ModeloTotais::MontaImpressao(DocumentoPagina& doc) const {
    if (const TotaisGrupos* t = Atual()) MontaPaginasTotais(doc, *t, valor_, sep_);
}

std::string ModeloTotais::TituloImpressao() const {
    return std::string("Totais por ") + Definicao(por_).titulo + " " + volume_.NomeConjunto();
}

std::string ModeloTotais::NomeArquivo(std::string_view extensao) const {
    return NomeProposto(std::string("Totais por ") + Definicao(por_).titulo, volume_.NomeConjunto(),
                        extensao);
}

}  // namespace triador
