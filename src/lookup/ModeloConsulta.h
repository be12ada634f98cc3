#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/CamposPrincipal.h"
#include "app/Dialogos.h"
#include "app/VolumeAberto.h"
#include "formats/Campos.h"

namespace triador {

// The lookup window's display fields, by their names (UTF-8).
struct CamposConsulta {
    std::string EdEEmitente, EdEEndereco, EdEIE;
    std::string EdModelo, EdSerie, EdNumero, Edemissao;
    std::string EdDestinatario, EdLogradouro1, EdLogradouro2;
    std::string EdNumeroReferencia, EdCNPJ, EdIE;
    std::vector<std::string> Detalhe;
    std::string EdBCICMS, EdICMS, EdIsentas, EdOutras, EdTotal;
    std::string EdHash, EdSituacao;
    std::string EdNotaFiscal;  // editable: the number typed or shown
};

// The lookup window without widgets: one document of the open set at a time, read from the
// files on every display.
class ModeloConsulta {
  public:
    ModeloConsulta(const VolumeAberto& volume, const CamposPrincipal& principal, Dialogos& dialogos,
                   Separadores separadores);

    CamposConsulta campos;
    std::int32_t posicaoAtual = 0;

    // Opening: Reinicia, then the first document.
    void FormActivate();
    // Position 0, fields emptied, the issuer lines copied from the main window.
    void Reinicia();
    // Leaving EdNotaFiscal: lookup by the typed number.
    void EdNotaFiscalExit();
    void BtnfirstClick();
    void BtnpreviousClick();
    void BtnnextClick();
    void BtnlastClick();

    // Shows the document at a position; false (after a message) when its Mestre record is not
    // in the file, leaving the fields as they were.
    bool MostraNota(std::int32_t posicao);

    std::function<void()> aoMudar;

  private:
    void Posiciona(std::int32_t posicao);
    void Notifica() const {
        if (aoMudar) aoMudar();
    }

    const VolumeAberto& volume_;
    const CamposPrincipal& principal_;
    Dialogos& dialogos_;
    Separadores sep_;
};

}  // namespace triador
