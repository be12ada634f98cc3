#pragma once

#include <string>
#include <vector>

#include "common/Dialogos.h"
#include "common/Observavel.h"
#include "common/VolumeAberto.h"
#include "formats/Campos.h"
#include "page/DocumentoPagina.h"
#include "page/ZoomPagina.h"

namespace triador {

// The mirror window without widgets: the page document it previews and prints, the zoom
// list's selection, the page label and the page navigation.
class ModeloImprime : public Observavel {
  public:
    ModeloImprime(const VolumeAberto& volume, Dialogos& dialogos, Separadores separadores);

    DocumentoPagina documento;
    std::string tituloImpressao;
    int ComboBox1ItemIndex = kZoomPaginaInteira;
    std::string Label3;

    // Each activation rebuilds the mirror of the number in the lookup window (EdNotaFiscal);
    // false after a message when there is nothing to show.
    bool FormActivate(const std::string& numeroNota);

    void BtnfirstClick();
    void BtnpreviousClick();
    void BtnnextClick();
    void BtnlastClick();
    // The page label from the document's current page and page count.
    void PrintPreview1Change();
    // Printing is refused while the document is being built or printed, or has no page.
    bool PodeImprimir() const;
    // The mirror printed to a file: the invoice, then the set.
    std::string PdfProposto() const;

    const VolumeAberto& volume() const { return volume_; }

  private:
    const VolumeAberto& volume_;
    Dialogos& dialogos_;
    Separadores sep_;
};

}  // namespace triador
