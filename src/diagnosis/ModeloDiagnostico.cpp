/*
 * Keeps the state behind the diagnosis window and sends changes to observers through Notifica.
 * BDiagnosticarClick starts DiagnosticaVolume on a worker through ciclo_. The result comes back to
 * Termina, which either shows the failure or passes the result to Conclui. Conclui stores the
 * result and builds linhas_, a flat index of (check, finding) pairs. The table, tooltip, note
 * lookup, export and print calls all read resultado_ through that index.
 */
#include "diagnosis/ModeloDiagnostico.h"

#include "common/NomeProposto.h"
#include "diagnosis/DiagnosticaVolume.h"
#include "diagnosis/RelatorioDiagnostico.h"

namespace triador {
namespace {

// Prefix of the proposed names for both the CSV export and the PDF.
constexpr std::string_view kTipoDiagnostico = "Diagnóstico";

}  // namespace

ModeloDiagnostico::ModeloDiagnostico(const VolumeAberto& volume, Dialogos& dialogos,
                                     Separadores separadores, ExecucaoLonga::Posta posta)
    : volume_(volume),
      dialogos_(dialogos),
      sep_(separadores),
      ciclo_(executando, std::move(posta)) {}

// linhas_ is cleared together with resultado_ because its pairs index into the result; stale pairs
// would point past the new, empty lists.
void ModeloDiagnostico::Reinicia() {
    resultado_ = {};
    concluido_ = false;
    linhas_.clear();
    filtro_ = -1;
    EdConjunto = "Conjunto: " + volume_.NomeConjunto();
    EdSituacao.clear();
    Notifica();
}

bool ModeloDiagnostico::BDiagnosticarClick(Progresso* progresso) {
    // The worker captures the volume by reference and a copy of the separators, and leaves `this`
    // out, so it reads no model member while the owner's thread runs.
    const VolumeAberto& volume = volume_;
    const Separadores sep = sep_;
    const auto trabalho = [&volume, sep, progresso](std::stop_token parar,
                                                    ResultadoDiagnostico& resultado) {
        resultado = DiagnosticaVolume(volume, sep, progresso, parar);
    };
    const auto fim = [this](ResultadoDiagnostico& resultado, std::exception_ptr erro) {
        Termina(resultado, erro);
    };
    // Inicia refuses while a run is going on; only then is the status left as it was and false
    // returned.
    if (!ciclo_.Inicia(trabalho, fim, [this] { Reinicia(); })) return false;
    EdSituacao = "Diagnóstico em andamento...";
    Notifica();
    return true;
}

void ModeloDiagnostico::BCancelarClick() { ciclo_.Cancela(); }

void ModeloDiagnostico::Encerra() { ciclo_.Encerra(); }

// A cancelled run shows nothing; a failed one shows its message.
void ModeloDiagnostico::Termina(ResultadoDiagnostico& resultado, std::exception_ptr erro) {
    // The cycle is released before the outcome is shown, so a new run can start from the dialog
    // that follows.
    ciclo_.Libera();
    // With no exception the result is moved into Conclui and nothing else here runs.
    if (!erro) return Conclui(std::move(resultado));
    const Desfecho desfecho = LeDesfecho(erro);
    EdSituacao =
        desfecho.cancelado ? "Diagnóstico cancelado." : "Diagnóstico interrompido por falha.";
    Notifica();
    // A cancellation only changes the status text; the error dialog comes up only when Falhou
    // holds.
    if (desfecho.Falhou()) dialogos_.Erro(desfecho.falha);
}

void ModeloDiagnostico::Conclui(ResultadoDiagnostico resultado) {
    resultado_ = std::move(resultado);
    // nomeControle is set from the open volume, whatever the worker left in it.
    resultado_.nomeControle = volume_.NomeConjunto();
    concluido_ = true;
    if (resultado_.Total() == 0)
        EdSituacao = "Nenhuma ocorrência encontrada.";
    else
        EdSituacao = "Total de ocorrências: " + FormataNumero(resultado_.Total(), 0, sep_);
    // Shows every check's findings; Filtra also notifies, so Conclui needs no Notifica of its own.
    Filtra(-1);
}

std::vector<ModeloDiagnostico::LinhaResumo> ModeloDiagnostico::Resumo() const {
    std::vector<LinhaResumo> r;
    for (const ResultadoVerificacao& v : resultado_.verificacoes) {
        const DefinicaoVerificacao& d = Definicao(v.verificacao);
        // Counts stay empty until a run has completed, so a reset window shows no stale zeros.
        r.push_back({d.codigo, d.titulo, concluido_ ? FormataNumero(v.quantidade, 0, sep_) : "",
                     v.observacao, d.descricao});
    }
    return r;
}

// With check 0 holding two findings and check 3 one, -1 gives (0,0), (0,1), (3,0), and 3 gives
// only (3,0).
void ModeloDiagnostico::Filtra(int verificacao) {
    filtro_ = verificacao;
    linhas_.clear();
    for (int i = 0; i < kVerificacoes; ++i) {
        if (verificacao >= 0 && verificacao != i) continue;
        const auto& lista = resultado_.verificacoes[static_cast<std::size_t>(i)].ocorrencias;
        for (std::size_t k = 0; k < lista.size(); ++k)
            linhas_.emplace_back(static_cast<std::uint8_t>(i), static_cast<std::uint32_t>(k));
    }
    Notifica();
}

const std::vector<std::string>& ModeloDiagnostico::Colunas() {
    static const std::vector<std::string> c = {"Código", "Verificação", "Arquivo",    "Registro",
                                               "Nota",   "Campo",       "Encontrado", "Esperado"};
    return c;
}

const Ocorrencia& ModeloDiagnostico::Achado(std::size_t linha) const {
    // at() throws std::out_of_range for a row past the table, before either list is indexed.
    const auto [v, k] = linhas_.at(linha);
    return resultado_.verificacoes[v].ocorrencias[k];
}

std::string ModeloDiagnostico::Celula(std::size_t linha, int coluna) const {
    const Ocorrencia& o = Achado(linha);
    // Unchecked indexing is fine here because Achado has already checked the row through at().
    const DefinicaoVerificacao& d = Definicao(static_cast<Verificacao>(linhas_[linha].first));
    switch (coluna) {
        case kCodigo:
            return d.codigo;
        case kTitulo:
            return d.titulo;
        case kArquivo:
            return NomeArquivoExibido(o.arquivo);
        case kRegistro:
            return FormataNumero(o.registro, 0, sep_);
        case kNota:
            // A finding with no document leaves the cell empty rather than formatting an empty
            // number.
            return o.nota.empty() ? "" : TextoNumeroNota(o.nota);
        case kCampo:
            return o.campo;
        case kEncontrado:
            return o.encontrado;
        case kEsperado:
            return o.esperado;
        default:
            return {};
    }
}

std::string ModeloDiagnostico::Dica(std::size_t linha, int coluna) const {
    if (coluna == kCodigo || coluna == kTitulo)
        return Definicao(static_cast<Verificacao>(linhas_.at(linha).first)).descricao;
    if (coluna == kCampo || coluna == kEncontrado || coluna == kEsperado)
        return Celula(linha, coluna);
    return {};
}

std::optional<std::string> ModeloDiagnostico::NotaDaLinha(std::size_t linha) const {
    // An out-of-range row gives nullopt here instead of the exception Achado would throw.
    if (linha >= linhas_.size() || Achado(linha).nota.empty()) return std::nullopt;
    return Achado(linha).nota;
}

void ModeloDiagnostico::BExportarClick() {
    // Nothing is exported before a run completes; a dismissed save dialog writes nothing either.
    if (!concluido_) return;
    const auto caminho = dialogos_.EscolheArquivoSalvar(
        "Exportar ocorrências", "Arquivos CSV (*.csv)|*.csv",
        NomeProposto(kTipoDiagnostico, volume_.NomeConjunto(), "csv"), volume_.PastaVolume);
    if (!caminho) return;
    GravaCsvDiagnostico(*caminho, resultado_, volume_.Arquivos());
}

std::string ModeloDiagnostico::PdfProposto() const {
    return NomeProposto(kTipoDiagnostico, volume_.NomeConjunto(), "pdf");
}

std::vector<std::string> ModeloDiagnostico::LinhasImpressao() const {
    return RelatorioImpresso(resultado_, sep_);
}

}  // namespace triador
