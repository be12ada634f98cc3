#pragma once

#include <functional>
#include <optional>
#include <string>

#include "common/Dialogos.h"
#include "common/Observavel.h"
#include "common/VolumeAberto.h"
#include "formats/Campos.h"
#include "opening/CamposPrincipal.h"
#include "summary/ResumoConjunto.h"
#include "validation/ResultadoValidacao.h"

namespace triador {

// Commands that change state; Open, Receipt, Exit and About are always on.
struct EstadosComando {
    bool validar = false;  // a set opened by its control file
    bool diagnosticar = false;
    bool totais = false;  // a set is open
    bool fechar = false;
    bool consultar = false;
    bool extrair = false;
    bool resumir = false;   // a set is open
    bool exportar = false;  // any set open, by its control file or its data files
};

// The main window without widgets: the open set, the display fields, the command states and
// the handlers. Views observe it; a validation run hands its result to RecebeValidacao, the
// one way into the situation column and the Extract state.
class ModeloPrincipal : public Observavel {
  public:
    ModeloPrincipal(Dialogos& dialogos, Separadores separadores);

    VolumeAberto volume;
    CamposPrincipal campos;
    EstadosComando estados;

    // The Open dialog starts in the open set's folder; before any set, in pastaRecente (the
    // folder of the last set opened in an earlier session).
    void BAbrirClick();
    std::string pastaRecente;
    // Origem › Abrir arquivos de dados…: a Mestre, Item or Destinatário file of either naming.
    void BAbrirDadosClick();
    void BFecharClick();
    // True when the validation window may open (a Mestre name is shown, Validate is on).
    bool BValidarClick();
    // True when the lookup window opens (Look up invoice is on; after any file messages).
    bool NotaFiscal1Click();

    // Opens the set of a control file, or of a data file, without the dialog (tests use it).
    // Returns false when the Open stopped: Validate, Extract and Look up invoice are then off
    // until an Open goes through. Validate and Extract stay off for a set opened by its data
    // files, whose summary is asked for (aoResumir) once the Open has gone through. An
    // unforeseen failure is raised after the fields and states are set.
    bool Abre(const std::string& caminho);

    // A validation result, partial or final: its situation words go to the situation column,
    // a word the run has not reached (or a cancelled run) as an empty field; Extract is on only
    // for a confirmed verdict.
    void RecebeValidacao(const ResultadoValidacao& r);

    // A complete summary of the open set: for a set opened by its data files, the digests and
    // totals that its Open left empty.
    void RecebeResumo(const ResumoConjunto& r);

    // Called after every Open that succeeds, with the path of the file opened.
    std::function<void(const std::string&)> aoAbrir;
    // Runs the summary of the set just opened, which ends in RecebeResumo.
    std::function<void()> aoResumir;
    // Busy cursor on (true) and back to normal (false) around the reading of a set.
    std::function<void(bool)> aoOcupar;

    Dialogos& dialogos() { return dialogos_; }
    const Separadores& separadores() const { return separadores_; }

  private:
    Dialogos& dialogos_;
    Separadores separadores_;
};

}  // namespace triador
