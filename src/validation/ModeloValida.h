#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/CicloExecucao.h"
#include "common/Dialogos.h"
#include "common/ExecucaoLonga.h"
#include "common/Observavel.h"
#include "common/VolumeAberto.h"
#include "validation/ValidaVolume.h"

namespace triador {

// The information box after "Cancelar" stopped a validation.
inline constexpr const char* kValidacaoCancelada = "A validação foi cancelada.";

// The validation window without widgets: the eighteen display fields, the findings list, the
// state of the progress panel and of the report commands, and the handlers. A run goes on a
// worker thread; its sections and its end come back to the owner's thread, where the fields
// change and the verdict dialog is shown. Each partial and final result goes to `recebe` (the
// main window's situation column and Extract state).
class ModeloValida : public Observavel {
  public:
    using Recebe = std::function<void(const ResultadoValidacao&)>;

    // The open set and the Mestre name shown in the main window are read when they are used;
    // the dialogs are the window's own (centred on it).
    ModeloValida(const VolumeAberto& volume, const std::string& nomeMestre, Separadores sep,
                 Dialogos& dialogos, Recebe recebe, ExecucaoLonga::Posta posta);

    CamposValidacao campos;
    std::vector<std::string> Mensagem;  // the findings list, one line each
    bool relatorios = false;            // &Imprimir, C&opiar and &Salvar Mensagens
    bool barraVisivel = false;          // BarradeProgresso, with its "Cancelar" button
    bool executando = false;            // a run is going on; ciclo_ keeps it

    // On the owner's thread once a run has ended, after its dialog: the view restores the
    // cursor and the focus.
    std::function<void()> aoTerminar;

    // Local time of the run's start and end; tests replace it.
    Relogio relogio = [] { return std::chrono::system_clock::now(); };

    // Reset: empty fields and list, report commands off, no progress panel.
    void Iniciar();

    // "V&alidar": reset, Extract off, and the run starts on the worker thread reporting to
    // `progresso`. False (and nothing changes) while a run is going on.
    bool BValidarClick(Progresso* progresso = nullptr);
    // "Cancelar": the run stops; no verdict but a box saying it was cancelled, Extract stays
    // off, the fields keep what was shown and the main window's situation column is emptied.
    void BCancelarClick();
    // Cancels a run and waits for its thread: before the progress it reports to goes away.
    void Encerra();

    // The report of the findings.
    std::vector<std::string> LinhasImpressao() const;  // two single blanks, then each indented
    std::string TextoCopia() const;                    // lines joined by CR LF
    std::string NomeProposto() const;                  // "Erros " + Mestre file name + ".txt"
    std::string PdfProposto() const;                   // the report printed to a file
    void BSalvarClick();                               // save dialog, then GravaRelatorio

    const VolumeAberto& volume() const { return volume_; }  // no report replaces its files

  private:
    void MostraSecao(const ResultadoValidacao& parcial);
    void Conclui(const ResultadoValidacao& r);
    void Termina(const ResultadoValidacao& parcial, std::exception_ptr erro);

    const VolumeAberto& volume_;
    const std::string& nomeMestre_;
    Separadores sep_;
    Dialogos& dialogos_;
    Recebe recebe_;
    CicloExecucao<ResultadoValidacao> ciclo_;
};

}  // namespace triador
