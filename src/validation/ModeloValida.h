#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/ModeloPrincipal.h"
#include "validation/ValidaVolume.h"

namespace triador {

// The validation window without widgets: the eighteen display fields, the findings list, the
// state of the progress panel and of the report commands, and the handlers. A run is split in
// Comeca / MostraSecao / Conclui (or Interrompe) so that a view can run the engine on another
// thread and bring each step back to its own; BValidarClick does the whole run in one call.
class ModeloValida {
  public:
    // The dialogs are the window's own (centred on it); the main window's model receives the
    // situation column and the Extract state.
    ModeloValida(ModeloPrincipal& principal, Dialogos& dialogos);

    CamposValidacao campos;
    std::vector<std::string> Mensagem;  // the findings list, one line each
    bool relatorios = false;            // &Imprimir, C&opiar and &Salvar Mensagens
    bool barraVisivel = false;          // BarradeProgresso
    bool executando = false;

    // Called whenever fields or states change; the view repaints from it.
    std::function<void()> aoMudar;

    // Reset: empty fields and list, report commands off, no progress panel.
    void Iniciar();

    // Start of a run: reset, Extract off in the main window. False (and nothing changes) while
    // a run is going on.
    bool Comeca();
    // The result so far: fields, findings and the main window's situation column.
    void MostraSecao(const ResultadoValidacao& parcial);
    // End of a run: the verdict dialog, the report commands, Extract only when confirmed.
    void Conclui(const ResultadoValidacao& r);
    // A run stopped by a failure: what it found so far stays; Extract stays off.
    void Interrompe(const ResultadoValidacao& parcial);
    // The same for a run on another thread: the failure's message in an error box.
    void Falha(const ResultadoValidacao& parcial, const std::string& mensagem);

    // "V&alidar" on the calling thread; a failure is raised after Interrompe.
    void BValidarClick(AcompanhaValidacao* progresso = nullptr);

    // The report of the findings.
    std::vector<std::string> LinhasImpressao() const;  // two single blanks, then each indented
    std::string TextoCopia() const;                    // lines joined by CR LF
    std::string NomeProposto() const;                  // "Erros " + Mestre file name + ".txt"
    void BSalvarClick();                               // save dialog, then GravaRelatorio

    ModeloPrincipal& principal() { return principal_; }

  private:
    void Avisa() const {
        if (aoMudar) aoMudar();
    }
    ModeloPrincipal& principal_;
    Dialogos& dialogos_;
};

// The findings as a Windows-1252 text file, each line ending in CR LF; an existing file is
// replaced. Raises ErroArquivo when the file cannot be written.
void GravaRelatorio(const std::filesystem::path& caminho, const std::vector<std::string>& linhas);

}  // namespace triador
