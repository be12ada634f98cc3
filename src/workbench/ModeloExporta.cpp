/*
 * Holds the export window's choices and drives one export run. The browse buttons fill EdBanco and
 * EdPastaCsv through Dialogos. BExportarClick packs them with the open set into a PedidoExportacao
 * and hands Exporta to ciclo_ for a worker thread. Termina, called on the owner's thread, turns
 * the outcome into EdSituacao and one dialog. Each change ends in Notifica so observers redraw.
 */
#include "workbench/ModeloExporta.h"

#include <filesystem>

#include "common/NomeProposto.h"

namespace triador {

ModeloExporta::ModeloExporta(const VolumeAberto& volume, Dialogos& dialogos,
                             Separadores separadores, ExecucaoLonga::Posta posta)
    : volume_(volume),
      dialogos_(dialogos),
      sep_(separadores),
      ciclo_(executando, std::move(posta)) {}

void ModeloExporta::Reinicia() {
    EdConjunto = "Conjunto: " + volume_.NomeConjunto();
    EdSituacao.clear();
    Notifica();
}

void ModeloExporta::BBancoClick() {
    // The dialog opens in the folder of the database chosen before, or in the set's folder the
    // first time.
    const std::string pasta = EdBanco.empty()
                                  ? volume_.PastaVolume
                                  : std::filesystem::path(EdBanco).parent_path().string();
    const auto caminho = dialogos_.EscolheArquivoSalvar(
        "Exportar para banco SQLite", "Banco SQLite (*.db)|*.db",
        NomeProposto("Exportação", volume_.NomeConjunto(), "db"), pasta);
    if (!caminho) return;
    EdBanco = *caminho;
    Notifica();
}

void ModeloExporta::BPastaCsvClick() {
    const auto pasta =
        dialogos_.EscolhePasta(EdPastaCsv.empty() ? volume_.PastaVolume : EdPastaCsv);
    if (!pasta) return;
    EdPastaCsv = *pasta;
    Notifica();
}

void ModeloExporta::BSemCsvClick() {
    EdPastaCsv.clear();
    Notifica();
}

bool ModeloExporta::BExportarClick(Progresso* progresso) {
    // Exportavel also refuses while a run is going on.
    if (!Exportavel()) return false;
    PedidoExportacao pedido;
    pedido.conjuntos = {volume_};
    pedido.banco = EdBanco;
    pedido.modo = acrescentar ? ModoBanco::Acrescenta : ModoBanco::Substitui;
    pedido.pastaCsv = EdPastaCsv;
    // The request is moved into the task. The worker reads its own copy, so later edits to EdBanco
    // or acrescentar do not reach a run already started.
    const auto trabalho = [pedido = std::move(pedido), progresso](std::stop_token parar,
                                                                  ResultadoExportacao& r) {
        r = Exporta(pedido, progresso, std::move(parar));
    };
    const auto fim = [this](ResultadoExportacao& r, std::exception_ptr erro) { Termina(r, erro); };
    // When ciclo_ refuses to start, EdSituacao and observers are left as they were.
    if (!ciclo_.Inicia(trabalho, fim)) return false;
    EdSituacao = "Exportação em andamento...";
    Notifica();
    return true;
}

void ModeloExporta::BCancelarClick() { ciclo_.Cancela(); }

void ModeloExporta::Encerra() { ciclo_.Encerra(); }

void ModeloExporta::Termina(const ResultadoExportacao& r, std::exception_ptr erro) {
    ciclo_.Libera();
    const Desfecho desfecho = LeDesfecho(erro);
    // Precedence: cancellation first, then a failure (thrown or returned), then a refusal, and
    // only then success with its summary.
    if (desfecho.cancelado)
        EdSituacao = "Exportação cancelada: nada foi gravado.";
    else if (desfecho.Falhou() || r.Falhou())
        EdSituacao = "Exportação interrompida por falha: nada foi gravado.";
    else if (r.Recusado())
        EdSituacao = "Exportação recusada: nada foi gravado.";
    else
        EdSituacao = "Exportados " + TextoResumo(r.valor, sep_) + ".";
    Notifica();
    // The dialog comes after Notifica, so the window already shows the final situation behind it.
    if (desfecho.Falhou()) {
        dialogos_.Erro(desfecho.falha);
    } else if (const Falha* falha = r.Falhou()) {
        dialogos_.Erro(falha->texto);
    } else if (const Recusa* recusa = r.Recusado()) {
        MostraRecusa(dialogos_, *recusa);
    } else if (!desfecho.cancelado) {
        std::string texto = "Exportação concluída: " + TextoResumo(r.valor, sep_) + ".";
        if (!EdBanco.empty()) texto += "\rBanco SQLite: " + EdBanco;
        if (!EdPastaCsv.empty()) texto += "\rArquivos CSV: " + EdPastaCsv;
        // The folder offered with the message is the database's folder when there is one,
        // otherwise the CSV folder.
        const std::string pasta =
            !EdBanco.empty() ? std::filesystem::path(EdBanco).parent_path().string() : EdPastaCsv;
        dialogos_.InformacaoPasta(texto, pasta);
    }
    if (aoTerminar) aoTerminar();
}

}  // namespace triador
