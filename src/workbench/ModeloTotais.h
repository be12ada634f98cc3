#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/CicloExecucao.h"
#include "common/Dialogos.h"
#include "common/ExecucaoLonga.h"
#include "common/Observavel.h"
#include "common/VolumeAberto.h"
#include "formats/Campos.h"
#include "formats/Progresso.h"
#include "page/DocumentoPagina.h"
#include "workbench/TotaisGrupo.h"

namespace triador {

// The totals window without widgets: the grouping and the amount charted, the run's state, the
// table, the check, the chart and the copy, export and print commands. A run goes on a worker
// thread; its end comes back to the owner's thread through `posta`. The totals of each grouping
// are kept while the window is shown, so that going back to one shows it at once.
class ModeloTotais : public Observavel {
  public:
    ModeloTotais(const VolumeAberto& volume, Dialogos& dialogos, Separadores separadores,
                 ExecucaoLonga::Posta posta);

    // A new showing of the window: the set's name, nothing totalled, by UF.
    void Reinicia();
    // Shows the totals by `por`: at once when this showing has them, otherwise a run starts,
    // reporting to `progresso`. False (and nothing changes) while a run is going on.
    bool Agrupa(Agrupamento por, Progresso* progresso = nullptr);
    // "Cancelar": the run stops and the grouping shown before stays.
    void BCancelarClick();
    // Cancels a run and waits for its thread: before the progress it reports to goes away.
    void Encerra();
    // The amount charted, in the order of ValoresTotalizados of the grouping's file.
    void EscolheValor(std::size_t valor);

    bool executando = false;    // a run is going on; ciclo_ keeps it
    std::string EdConjunto;     // "Conjunto: SP0011207NC.001"
    std::string EdSituacao;     // the run under way, or how it ended
    std::string EdConferencia;  // whether the groups add up, with the note on the cancelled
    bool divergente = false;    // EdConferencia says they do not

    Agrupamento Agrupado() const { return por_; }
    std::size_t Valor() const { return valor_; }
    // The labels of the amounts the chart can show, for the grouping chosen.
    std::vector<std::string> Valores() const;
    // Table, copy, export and print need the totals of the grouping chosen.
    bool Concluido() const { return totais_.contains(por_); }
    std::vector<std::string> Colunas() const;
    // One row per group, then the total; empty before the totals.
    std::vector<std::vector<std::string>> Linhas() const;
    // The groups of the cancelled records, by row.
    bool LinhaCancelada(std::size_t linha) const;
    // The chart of the amount chosen, drawn as the printed report draws it.
    DocumentoPagina grafico;

    // "Copiar": the table with tabs, for a spreadsheet.
    std::string TextoCopia() const;
    // "Exportar CSV": the save dialog in the set's folder, then the file, never over one of the
    // set's files.
    void BExportarClick();
    // "Imprimir": the report's pages and its job title.
    void MontaImpressao(DocumentoPagina& doc) const;
    std::string TituloImpressao() const;
    // The name proposed for a file of the table or its pages.
    std::string NomeArquivo(std::string_view extensao) const;
    const VolumeAberto& Volume() const { return volume_; }

  private:
    const TotaisGrupos* Atual() const;
    void Mostra();
    void Termina(Resultado<TotaisGrupos>& r, std::exception_ptr erro);

    const VolumeAberto& volume_;
    Dialogos& dialogos_;
    Separadores sep_;
    Agrupamento por_ = Agrupamento::UF;
    std::size_t valor_ = 0;
    std::map<Agrupamento, TotaisGrupos> totais_;
    CicloExecucao<Resultado<TotaisGrupos>> ciclo_;
};

}  // namespace triador
