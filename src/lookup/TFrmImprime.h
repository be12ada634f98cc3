#pragma once

#include <QDialog>
#include <QPrinter>

#include "lookup/ModeloImprime.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace triador {

class VisualizacaoPagina;

// "Impressão do Espelho da Nota Fiscal": a tool bar over the page preview, bound to
// ModeloImprime. The printer is kept between prints so that its set-up holds.
class TFrmImprime final : public QDialog {
    Q_OBJECT
  public:
    explicit TFrmImprime(ModeloImprime& modelo, QWidget* pai = nullptr);
    ~TFrmImprime() override;

    // Btnprint of the lookup window: the mirror is rebuilt, then shown modally; nothing is
    // shown when the build stopped with a message.
    void Abre(const std::string& numeroNota);

    void ComboBox1Change(int indice);
    void Button2Click();
    void Atualiza();

    VisualizacaoPagina* PrintPreview1() const { return preview_; }

  private:
    QPushButton* Botao(const char* nome, const QString& texto, const char* dica, int icone = -1);

    ModeloImprime& modelo_;
    VisualizacaoPagina* preview_ = nullptr;
    QComboBox* zoom_ = nullptr;
    QLabel* pagina_ = nullptr;
    QPrinter impressora_{QPrinter::HighResolution};
    Inscricao inscricaoDocumento_;
    Inscricao inscricao_;  // last: leaves before the members it repaints
};

}  // namespace triador
