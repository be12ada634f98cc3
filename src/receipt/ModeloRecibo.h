#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "common/Dialogos.h"
#include "formats/Campos.h"
#include "page/DocumentoPagina.h"
#include "page/ZoomPagina.h"

namespace triador {

// The receipt window ("Emissão do Recibo de Entrega") without widgets: its page document
// (PrintPreview1), the zoom list and the handlers.
class ModeloRecibo {
  public:
    ModeloRecibo(Dialogos& dialogos, Separadores separadores);

    static constexpr std::string_view kTituloImpressao = "Recibo de Entrega";
    static constexpr std::string_view kFiltro =
        "Arquivo Controle e Identificação (*C.*)|*C.*|Qualquer Arquivo (*.*)|*.*";

    DocumentoPagina PrintPreview1;
    std::filesystem::path controle;  // the file of the receipt shown; no output replaces it
    std::string conjunto;            // the name of its set, its UF first
    int ComboBox1ItemIndex = kZoomPaginaInteira;

    // Every activation starts with an empty preview.
    void FormActivate();
    // Open: choose an extraction control file, check it and build the receipt. A file that
    // cannot be read or a bad number raises; the page shown stays as it was.
    void Button1Click();
    // Where the Open dialog starts: the last extraction destination.
    std::function<std::string()> pastaAbrir;
    // The same without the dialog; false when the file was refused (the message was shown).
    bool AbreArquivo(const std::string& caminho);
    // The zoom of the chosen list item.
    ZoomPagina ComboBox1Change(int indice);
    // True when the preview is idle and holds a page: the view prints it.
    bool Button2Click() const;
    // The receipt printed to a file: one name per set, so per UF.
    std::string PdfProposto() const;

  private:
    Dialogos& dialogos_;
    Separadores separadores_;
};

}  // namespace triador
