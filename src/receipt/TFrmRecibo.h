#pragma once

#include <QDialog>
#include <QPrinter>

#include "receipt/ModeloRecibo.h"

class QComboBox;

namespace triador {

class VisualizacaoPagina;

// "Emissão do Recibo de Entrega": a tool bar over the page preview. Binds the widgets to
// ModeloRecibo; the printer is kept between prints so that its set-up holds.
class TFrmRecibo final : public QDialog {
    Q_OBJECT
  public:
    explicit TFrmRecibo(ModeloRecibo& modelo, QWidget* pai = nullptr);

    void Button1Click();
    void ComboBox1Change(int indice);
    void BitBtn1Click();
    void Button2Click();

    VisualizacaoPagina* PrintPreview1() const { return preview_; }

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    ModeloRecibo& modelo_;
    VisualizacaoPagina* preview_ = nullptr;
    QComboBox* zoom_ = nullptr;
    QPrinter impressora_{QPrinter::HighResolution};
};

}  // namespace triador
