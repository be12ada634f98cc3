#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/CicloExecucao.h"
#include "common/Dialogos.h"
#include "common/ExecucaoLonga.h"
#include "common/Observavel.h"
#include "common/VolumeAberto.h"
#include "diagnosis/ResultadoDiagnostico.h"
#include "formats/Campos.h"
#include "formats/Progresso.h"

namespace triador {

// The diagnosis window without widgets: the run's state and status text, the summary, the
// findings filtered by check, and the export and print commands. A run goes on a worker
// thread; its end comes back to the owner's thread through `posta`.
class ModeloDiagnostico : public Observavel {
  public:
    ModeloDiagnostico(const VolumeAberto& volume, Dialogos& dialogos, Separadores separadores,
                      ExecucaoLonga::Posta posta);

    // A new showing of the window: no result, the set's name.
    void Reinicia();
    // "Diagnosticar": the run starts, reporting to `progresso`; false while one is going on.
    bool BDiagnosticarClick(Progresso* progresso = nullptr);
    // "Cancelar": the run stops and shows no result.
    void BCancelarClick();
    // Cancels a run and waits for its thread: before the progress it reports to goes away.
    void Encerra();

    bool executando = false;  // a run is going on; ciclo_ keeps it
    std::string EdConjunto;   // "Conjunto: SP0011207NC.001"
    std::string EdSituacao;   // what the run came to

    // Export and print need a completed run.
    bool Relatorios() const { return concluido_; }

    struct LinhaResumo {
        std::string codigo, titulo, quantidade, observacao, descricao;
    };
    std::vector<LinhaResumo> Resumo() const;

    // The findings table: every check (-1) or one of them.
    void Filtra(int verificacao);
    int Filtro() const { return filtro_; }
    std::size_t Linhas() const { return linhas_.size(); }
    // The columns of the findings table, in the order of Colunas().
    enum Coluna { kCodigo, kTitulo, kArquivo, kRegistro, kNota, kCampo, kEncontrado, kEsperado };
    static const std::vector<std::string>& Colunas();
    std::string Celula(std::size_t linha, int coluna) const;
    // The tooltip of a cell: what the check verifies, on its code and title; the whole text, on
    // the long texts a narrow column cuts.
    std::string Dica(std::size_t linha, int coluna) const;
    // The document a finding names, for the invoice lookup.
    std::optional<std::string> NotaDaLinha(std::size_t linha) const;

    // The save dialog, proposing "Diagnóstico <control file>.csv", then the CSV file.
    void BExportarClick();
    // "Imprimir": the summary and the kept findings.
    std::vector<std::string> LinhasImpressao() const;
    std::string PdfProposto() const;  // the report printed to a file
    const ResultadoDiagnostico& Resultado() const { return resultado_; }
    const VolumeAberto& Volume() const { return volume_; }
    const Separadores& separadores() const { return sep_; }

  private:
    const Ocorrencia& Achado(std::size_t linha) const;
    void Conclui(ResultadoDiagnostico resultado);
    void Termina(ResultadoDiagnostico& resultado, std::exception_ptr erro);

    const VolumeAberto& volume_;
    Dialogos& dialogos_;
    Separadores sep_;
    ResultadoDiagnostico resultado_;
    bool concluido_ = false;
    int filtro_ = -1;
    std::vector<std::pair<std::uint8_t, std::uint32_t>> linhas_;  // check, finding
    CicloExecucao<ResultadoDiagnostico> ciclo_;
};

}  // namespace triador
