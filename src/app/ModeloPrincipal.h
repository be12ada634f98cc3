#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/CamposPrincipal.h"
#include "app/Dialogos.h"
#include "app/VolumeAberto.h"
#include "formats/Campos.h"

namespace triador {

// The main window without widgets: the open set, the display fields, the command states and
// the handlers. Views observe it through aoMudar; other windows receive it by reference
// (validation writes the situation column and enables Extract).
class ModeloPrincipal {
  public:
    ModeloPrincipal(Dialogos& dialogos, Separadores separadores);

    VolumeAberto volume;
    CamposPrincipal campos;
    EstadosComando estados;

    void BAbrirClick();
    void BFecharClick();
    // True when the validation window may open (a Mestre name is shown).
    bool BValidarClick();
    // True when the lookup window opens (after any file messages).
    bool NotaFiscal1Click();

    // Opens the set of a control file without the dialog (the CLI and tests use it).
    // Returns false when the Open stopped with a message.
    bool AbreControle(const std::string& caminho);

    // Called whenever fields or states change; views repaint from it.
    std::function<void()> aoMudar;
    // Busy cursor on (true) and back to normal (false) around the reading of a set.
    std::function<void(bool)> aoOcupar;
    void Notifica() const {
        if (aoMudar) aoMudar();
    }

    Dialogos& dialogos() { return dialogos_; }
    const Separadores& separadores() const { return separadores_; }

  private:
    // Steps of an Open; a returned text is the message that stops it.
    std::optional<std::string> LeControle(const std::string& caminho);
    void PreencheEmitente();
    void PreencheArquivos();
    std::optional<std::string> ConfereDados();
    bool Conclui();

    Dialogos& dialogos_;
    Separadores separadores_;
};

}  // namespace triador
