#pragma once

#include <string>

#include "lookup/ModeloImprime.h"
#include "page/JanelaPagina.h"

class QLabel;
class QPushButton;

namespace triador {

// "Impressão do Espelho da Nota Fiscal": the page preview with the page count and the page
// buttons in its bar, bound to ModeloImprime.
class TFrmImprime final : public JanelaPagina {
    Q_OBJECT
  public:
    explicit TFrmImprime(ModeloImprime& modelo, QWidget* pai = nullptr);
    ~TFrmImprime() override;

    // Btnprint of the lookup window: the mirror is rebuilt, then shown modally; nothing is
    // shown when the build stopped with a message.
    void Abre(const std::string& numeroNota);

    void Atualiza();

  protected:
    ZoomPagina ZoomEscolhido(int indice) override;
    std::optional<Impressao> PedeImpressao() override;

  private:
    QPushButton* Botao(const char* nome, const char* dica, int icone);

    ModeloImprime& modelo_;
    QLabel* pagina_ = nullptr;
    Inscricao inscricaoDocumento_;
    Inscricao inscricao_;  // last: leaves before the members it repaints
};

}  // namespace triador
