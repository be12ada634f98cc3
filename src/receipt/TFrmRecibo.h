#pragma once

#include "page/JanelaPagina.h"
#include "receipt/ModeloRecibo.h"

namespace triador {

// "Emissão do Recibo de Entrega": the page preview with "&Abrir" at the head of its bar, bound
// to ModeloRecibo.
class TFrmRecibo final : public JanelaPagina {
    Q_OBJECT
  public:
    explicit TFrmRecibo(ModeloRecibo& modelo, QWidget* pai = nullptr);

    void Button1Click();

  protected:
    void showEvent(QShowEvent* e) override;
    ZoomPagina ZoomEscolhido(int indice) override;
    std::optional<Impressao> PedeImpressao() override;

  private:
    void MostraImprimir();

    ModeloRecibo& modelo_;
};

}  // namespace triador
