#pragma once

#include <cstdint>

#include "common/Dialogos.h"
#include "common/Observavel.h"
#include "common/VolumeAberto.h"
#include "formats/Campos.h"
#include "lookup/ConsultaNota.h"

namespace triador {

// The lookup window without widgets: one document of the open set at a time, read from the
// files on every display. The issuer lines are the open set's as the main window shows them.
class ModeloConsulta : public Observavel {
  public:
    ModeloConsulta(const VolumeAberto& volume, Dialogos& dialogos, Separadores separadores);

    CamposConsulta campos;
    std::int32_t posicaoAtual = 0;

    // Opening: Reinicia, then the first document.
    void FormActivate();
    // Position 0, fields emptied, the issuer lines of the open set.
    void Reinicia();
    // Leaving EdNotaFiscal: lookup by the typed number.
    void EdNotaFiscalExit();
    void BtnfirstClick();
    void BtnpreviousClick();
    void BtnnextClick();
    void BtnlastClick();

  private:
    // Shows a position; the window stays where it was when the document is not in the file.
    void Posiciona(std::int32_t posicao);
    bool Mostra(std::int32_t posicao);

    const VolumeAberto& volume_;
    Dialogos& dialogos_;
    Separadores sep_;
};

}  // namespace triador
