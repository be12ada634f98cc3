/*
 * Implements the validation model. BValidarClick gives ciclo_ a job that runs ValidaVolume on a
 * worker thread. Each section the job finishes is sent back to the owner's thread through
 * ciclo_.Entrega, where the fields and findings are copied and recebe_ and the observers are told.
 * When the job ends, Termina separates a finished run (Conclui, with its verdict dialog) from a
 * failed or cancelled one. Both paths call ciclo_.Libera before hiding the panel, and Termina then
 * calls aoTerminar. The report methods read only Mensagem and the volume.
 */
#include "validation/ModeloValida.h"

#include <cerrno>
#include <cstdio>

#include "common/NomeProposto.h"
#include "formats/Arquivo.h"
#include "formats/Erros.h"
#include "validation/RelatorioValidacao.h"

namespace triador {

ModeloValida::ModeloValida(const VolumeAberto& volume, const std::string& nomeMestre,
                           Separadores sep, Dialogos& dialogos, Recebe recebe,
                           ExecucaoLonga::Posta posta)
    : volume_(volume),
      nomeMestre_(nomeMestre),
      sep_(sep),
      dialogos_(dialogos),
      recebe_(std::move(recebe)),
      ciclo_(executando, std::move(posta)) {}

void ModeloValida::Iniciar() {
    campos = CamposValidacao{};
    Mensagem.clear();
    relatorios = false;
    barraVisivel = false;
    Notifica();
}

bool ModeloValida::BValidarClick(Progresso* progresso) {
    // relogio is copied into the job, so the worker keeps the clock that was set when the run
    // started even if the member is later replaced.
    const auto trabalho = [this, progresso, relogio_ = relogio](std::stop_token parar,
                                                                ResultadoValidacao& parcial) {
        AcompanhaValidacao acompanha;
        acompanha.progresso = progresso;
        acompanha.parar = parar;
        acompanha.relogio = relogio_;
        // This is called on the worker thread. r is copied into the posted lambda, so MostraSecao
        // later reads its own copy rather than the worker's changing result.
        acompanha.secao = [this](const ResultadoValidacao& r) {
            ciclo_.Entrega([this, r] { MostraSecao(r); });
        };
        ValidaVolume(volume_, sep_, parcial, acompanha);
    };
    const auto fim = [this](ResultadoValidacao& parcial, std::exception_ptr erro) {
        Termina(parcial, erro);
    };
    // Iniciar is handed to ciclo_ as the reset for this run. A false return means a run is already
    // going.
    if (!ciclo_.Inicia(trabalho, fim, [this] { Iniciar(); })) return false;
    barraVisivel = true;
    recebe_(ResultadoValidacao{});  // Extract off until this run confirms the set
    Notifica();
    return true;
}

void ModeloValida::BCancelarClick() { ciclo_.Cancela(); }

void ModeloValida::Encerra() { ciclo_.Encerra(); }

// Runs on the owner's thread. The fields, the findings and the main window's situation column all
// take the same section at once.
void ModeloValida::MostraSecao(const ResultadoValidacao& parcial) {
    campos = parcial.campos;
    Mensagem = parcial.ocorrencias;
    recebe_(parcial);
    Notifica();
}

// The verdict dialog comes while the panel is still up; Extract comes on after it.
void ModeloValida::Conclui(const ResultadoValidacao& r) {
    // The verdict is stripped for this first delivery, so recebe_ sees the situations but not the
    // verdict until the dialog has been closed.
    ResultadoValidacao semVeredicto = r;
    semVeredicto.veredicto = Veredicto::Nenhum;
    MostraSecao(semVeredicto);
    // The report commands are enabled only for an inconsistent verdict; a confirmed or divergent
    // run leaves them off.
    relatorios = r.veredicto == Veredicto::VeredictoInconsistente;
    Notifica();
    switch (r.veredicto) {
        case Veredicto::VeredictoInconsistente:
        case Veredicto::VeredictoControleDivergente:
            dialogos_.Erro(TextoVeredicto(r));
            break;
        case Veredicto::VeredictoConfirmado:
            dialogos_.Informacao(TextoVeredicto(r));
            break;
        case Veredicto::Nenhum:
            break;
    }
    // The full result, verdict included, is delivered only after the dialog returns.
    recebe_(r);
    ciclo_.Libera();
    barraVisivel = false;
    Notifica();
}

// A run that failed keeps what it found before the failure and shows the failure's message;
// a cancelled one keeps what was shown and says that it was cancelled. Extract stays off
// either way, and the main window shows no situation word this run did not find.
void ModeloValida::Termina(const ResultadoValidacao& parcial, std::exception_ptr erro) {
    const Desfecho desfecho = LeDesfecho(erro);
    // A null erro means the job finished, so its verdict stands.
    if (!erro) {
        Conclui(parcial);
    } else {
        if (!desfecho.cancelado) {
            campos = parcial.campos;
            Mensagem = parcial.ocorrencias;
        }
        // A cancelled run sends an empty result so the situation column is emptied; a failed one
        // sends what it had found. Either way the verdict is cleared so Extract stays off.
        ResultadoValidacao situacoes = desfecho.cancelado ? ResultadoValidacao{} : parcial;
        situacoes.veredicto = Veredicto::Nenhum;
        recebe_(situacoes);
        ciclo_.Libera();
        barraVisivel = false;
        Notifica();
        // The boxes come after Notifica, so the progress panel is already hidden when they appear.
        if (desfecho.cancelado) dialogos_.Informacao(kValidacaoCancelada);
        if (desfecho.Falhou()) dialogos_.Erro(desfecho.falha);
    }
    // aoTerminar is called on both paths, after every dialog.
    if (aoTerminar) aoTerminar();
}

// For example, the finding "X" becomes ten spaces followed by "X", after two lines holding one
// blank each.
std::vector<std::string> ModeloValida::LinhasImpressao() const {
    std::vector<std::string> linhas{" ", " "};
    for (const std::string& m : Mensagem) linhas.push_back(std::string(10, ' ') + m);
    return linhas;
}

// CR LF goes between lines, never after the last one. For example, "a" and "b" give "a\r\nb"; an
// empty list gives an empty string.
std::string ModeloValida::TextoCopia() const {
    std::string texto;
    for (std::size_t i = 0; i < Mensagem.size(); ++i) {
        if (i > 0) texto += "\r\n";
        texto += Mensagem[i];
    }
    return texto;
}

// nomeMestre_ is a reference, so the current name is read at each call. For example, "M.dat" gives
// "Erros M.dat.txt".
std::string ModeloValida::NomeProposto() const { return "Erros " + nomeMestre_ + ".txt"; }

std::string ModeloValida::PdfProposto() const {
    return triador::NomeProposto("Validação", volume_.NomeControle, "pdf");
}

void ModeloValida::BSalvarClick() {
    const auto caminho = dialogos_.EscolheArquivoSalvar(
        "Salvar Mensagens", "Arquivo Texto (*.txt)|*.txt|Qualquer Arquivo (*.*)|*.*",
        NomeProposto(), volume_.PastaVolume);
    // An empty result means the dialog was dismissed, and nothing is written.
    if (!caminho) return;
    GravaRelatorio(*caminho, Mensagem, volume_.Arquivos());
}

}  // namespace triador
