/*
 * Widget-free model of the summary window. Reinicia clears the results and sets the set's header
 * texts. BResumirClick runs ResumeConjunto on a worker through CicloExecucao, whose completion
 * callback, Termina, reaches Conclui. Conclui fills the file and figure tables and the status,
 * notifies observers and passes a complete summary to recebe_. Encerra cancels the run and waits
 * for it, so the volume and the progress object can go away safely afterwards.
 */
#include "summary/ModeloResumo.h"

namespace triador {

ModeloResumo::ModeloResumo(const VolumeAberto& volume, Dialogos& dialogos, Separadores separadores,
                           ExecucaoLonga::Posta posta, Recebe recebe)
    : volume_(volume),
      dialogos_(dialogos),
      sep_(separadores),
      recebe_(std::move(recebe)),
      ciclo_(executando, std::move(posta)) {}

void ModeloResumo::Reinicia() {
    arquivos_.clear();
    figuras_.clear();
    // Set from the volume right away, so the control column can be known before any run ends.
    comControle_ = volume_.TemControle();
    EdConjunto = "Conjunto: " + volume_.NomeConjunto();
    EdLeiaute = "Leiaute " + volume_.VersaoLayout + ", período " + volume_.PeriodoReferencia;
    EdSituacao.clear();
    Notifica();
}

bool ModeloResumo::BResumirClick(Progresso* progresso) {
    const VolumeAberto& volume = volume_;
    // Captures the volume and the progress object by reference; both must outlive the run, which
    // is what Encerra waits for.
    const auto trabalho = [&volume, progresso](std::stop_token parar, ResumoConjunto& resumo) {
        resumo = ResumeConjunto(volume, progresso, std::move(parar));
    };
    const auto fim = [this](ResumoConjunto& resumo, std::exception_ptr erro) {
        Termina(resumo, erro);
    };
    // Inicia returns false while a run is going on, and the status is then left unchanged.
    if (!ciclo_.Inicia(trabalho, fim, [this] { Reinicia(); })) return false;
    EdSituacao = "Resumo em andamento...";
    Notifica();
    return true;
}

void ModeloResumo::BCancelarClick() { ciclo_.Cancela(); }

void ModeloResumo::Encerra() { ciclo_.Encerra(); }

// A cancelled run shows nothing; a failed one shows its message.
void ModeloResumo::Termina(ResumoConjunto& resumo, std::exception_ptr erro) {
    // The cycle is released before the result is handled, so a new run can start from here on.
    ciclo_.Libera();
    if (!erro) return Conclui(resumo);
    const Desfecho desfecho = LeDesfecho(erro);
    EdSituacao = desfecho.cancelado ? "Resumo cancelado." : "Resumo interrompido por falha.";
    Notifica();
    // Only a real failure opens a dialog; a cancelled run just changes the status.
    if (desfecho.Falhou()) dialogos_.Erro(desfecho.falha);
}

void ModeloResumo::Conclui(const ResumoConjunto& resumo) {
    for (const ArquivoResumo& a : resumo.calculado.arquivos)
        arquivos_.push_back({NomeTipo(a.tipo), a.nome, FormataNumero(a.registros, 0, sep_),
                             FormataNumero(a.bytes, 0, sep_), a.md5});
    figuras_ = FigurasResumo(resumo, sep_);
    comControle_ = resumo.controle.has_value();
    const std::size_t divergentes = Divergencias(figuras_);
    // The status counts divergences: 1 gives "1 figura diverge" and 3 gives "3 figuras divergem".
    if (!comControle_)
        EdSituacao = "Resumo concluído.";
    else if (divergentes == 0)
        EdSituacao = "Resumo concluído: todas as figuras conferem com o arquivo de controle.";
    else
        EdSituacao = "Resumo concluído: " + std::to_string(divergentes) +
                     (divergentes == 1 ? " figura diverge" : " figuras divergem") +
                     " do arquivo de controle.";
    Notifica();
    // recebe_ is optional and is only called for a complete run.
    if (recebe_) recebe_(resumo);
}

const std::vector<std::string>& ModeloResumo::ColunasArquivos() {
    static const std::vector<std::string> c = {"Arquivo", "Nome", "Registros", "Bytes", "MD5"};
    return c;
}

}  // namespace triador
