#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Dialogos.h"
#include "app/Observavel.h"
#include "app/VolumeAberto.h"
#include "diagnosis/ResultadoDiagnostico.h"
#include "formats/Campos.h"

namespace triador {

// The diagnosis window without widgets: the run's state and status text, the summary, the
// findings filtered by check, and the export and print commands.
class ModeloDiagnostico : public Observavel {
  public:
    ModeloDiagnostico(const VolumeAberto& volume, Dialogos& dialogos, Separadores separadores);

    // A new showing of the window: no result, the set's name.
    void Reinicia();
    // A run starts (false when one is going on) and ends.
    bool Comeca();
    void Conclui(ResultadoDiagnostico resultado);
    void Falha(const std::string& mensagem);

    bool executando = false;
    std::string EdConjunto;  // "Conjunto: SP0011207NC.001"
    std::string EdSituacao;  // what the run came to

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
    static const std::vector<std::string>& Colunas();
    std::string Celula(std::size_t linha, int coluna) const;
    // The document a finding names, for the invoice lookup.
    std::optional<std::string> NotaDaLinha(std::size_t linha) const;

    void BExportarClick();
    std::vector<std::string> LinhasImpressao() const;
    const ResultadoDiagnostico& Resultado() const { return resultado_; }
    const VolumeAberto& Volume() const { return volume_; }
    const Separadores& separadores() const { return sep_; }

  private:
    const Ocorrencia& Achado(std::size_t linha) const;

    const VolumeAberto& volume_;
    Dialogos& dialogos_;
    Separadores sep_;
    ResultadoDiagnostico resultado_;
    bool concluido_ = false;
    int filtro_ = -1;
    std::vector<std::pair<std::uint8_t, std::uint32_t>> linhas_;  // check, finding
};

}  // namespace triador
