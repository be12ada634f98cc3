#pragma once

#include <QDialog>
#include <QPrinter>
#include <QString>
#include <filesystem>
#include <optional>
#include <vector>

#include "page/DocumentoPagina.h"
#include "page/ImpressaoPagina.h"
#include "page/ZoomPagina.h"

class QComboBox;
class QHBoxLayout;
class QSize;

namespace triador {

class VisualizacaoPagina;

// A page preview window: a tool bar with the zoom list, "&Configurar", "&Imprimir" and "&Sair"
// over the preview of a page document. A window adds its own commands to the bar between the
// steps that build it; the printer is kept between prints so that its set-up holds.
class JanelaPagina : public QDialog {
    Q_OBJECT
  public:
    VisualizacaoPagina* PrintPreview1() const { return preview_; }

    // The zoom list: the window's model takes the item, the preview its zoom and the focus.
    void ComboBox1Change(int indice);
    // "&Configurar": the printer set-up dialog.
    void BitBtn1Click();
    // "&Imprimir": the print dialog over the document, when the model allows it.
    void Button2Click();

  protected:
    // What a print asks of the dialog.
    using Impressao = TrabalhoImpressao;

    // A modal window with its object name, UTF-8 title and size on the screen; the bar's panel
    // is in place, empty.
    JanelaPagina(const char* nome, const char* titulo, QSize tamanho, QWidget* pai);

    QWidget* Painel() const { return painel_; }
    QHBoxLayout* Barra() const { return barra_; }
    QComboBox* Zoom() const { return zoom_; }

    // "Zoom:" and its list showing item `indice`, then a gap.
    void MontaZoom(int indice);
    // The printer commands and "&Sair" at the end of the bar, then the preview of `doc` under
    // it. `dicaImprimir` is the print button's hint (UTF-8).
    void MontaComandos(DocumentoPagina& doc, const char* dicaImprimir);

    // The zoom of item `indice`, once the window's model has kept it.
    virtual ZoomPagina ZoomEscolhido(int indice) = 0;
    // The print to make; none when the model refuses (it has said why).
    virtual std::optional<Impressao> PedeImpressao() = 0;

  private:
    QWidget* painel_ = nullptr;
    QHBoxLayout* barra_ = nullptr;
    QComboBox* zoom_ = nullptr;
    VisualizacaoPagina* preview_ = nullptr;
    QPrinter impressora_{QPrinter::HighResolution};
};

}  // namespace triador
