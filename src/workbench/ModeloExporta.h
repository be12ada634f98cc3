#pragma once

#include <exception>
#include <functional>
#include <string>

#include "common/CicloExecucao.h"
#include "common/Dialogos.h"
#include "common/ExecucaoLonga.h"
#include "common/Observavel.h"
#include "common/VolumeAberto.h"
#include "formats/Campos.h"
#include "formats/Progresso.h"
#include "workbench/ExportaConjuntos.h"

namespace triador {

// The export window without widgets: where the open set goes (a SQLite database, a folder of
// CSV files, or both), whether the database takes the set beside those it has, the run's state
// and what it came to. A run goes on a worker thread; its end comes back to the owner's thread
// through `posta`.
class ModeloExporta : public Observavel {
  public:
    ModeloExporta(const VolumeAberto& volume, Dialogos& dialogos, Separadores separadores,
                  ExecucaoLonga::Posta posta);

    // A new showing of the window: the set's name, no situation. The files chosen before stay.
    void Reinicia();
    // "Banco SQLite…": the save dialog, which asks before an existing file is replaced.
    void BBancoClick();
    // "Pasta CSV…" and "Sem CSV".
    void BPastaCsvClick();
    void BSemCsvClick();
    // "Exportar": the run starts, reporting to `progresso` (kBarrasExportacao bars); false when
    // it cannot (a run going on, nowhere to write).
    bool BExportarClick(Progresso* progresso = nullptr);
    // "Cancelar": the run stops and nothing is written.
    void BCancelarClick();
    // Cancels a run and waits for its thread: before the progress it reports to goes away.
    void Encerra();

    std::string EdConjunto;  // "Conjunto: SP0011207NC.001"
    std::string EdBanco;     // the database chosen, or empty
    std::string EdPastaCsv;  // the CSV files' folder, or empty
    // CkAcrescentar: the set joins the database already there; otherwise the new database
    // replaces it.
    bool acrescentar = false;
    std::string EdSituacao;
    bool executando = false;  // ciclo_ keeps it

    bool Exportavel() const { return !executando && (!EdBanco.empty() || !EdPastaCsv.empty()); }
    // On the owner's thread once a run has ended, after its dialog.
    std::function<void()> aoTerminar;

  private:
    void Termina(const ResultadoExportacao& r, std::exception_ptr erro);

    const VolumeAberto& volume_;
    Dialogos& dialogos_;
    Separadores sep_;
    CicloExecucao<ResultadoExportacao> ciclo_;
};

}  // namespace triador
