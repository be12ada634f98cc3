#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <string>

#include "common/LigaCampos.h"
#include "lookup/ModeloConsulta.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace triador {

// "Consulta Nota Fiscal": a view over ModeloConsulta. Fields and buttons carry the model's
// names as object names.
class TFrmConsulta final : public QDialog {
    Q_OBJECT
  public:
    explicit TFrmConsulta(ModeloConsulta& modelo, QWidget* pai = nullptr);
    ~TFrmConsulta() override;

    // Btnprint: the mirror window, set where the windows are created.
    std::function<void()> abreImprime;

    // The main window's command: the first document, then the window, modally.
    void Abre();
    // Repaints every field from the model.
    void Atualiza();

    void EdNotaFiscalExit();

    // The model's fields and the widgets they are shown in.
    const LigaCampos<CamposConsulta>& Ligacao() const { return *ligacao_; }

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    QLineEdit* Campo(QWidget* pai, const char* nome, bool negrito = false);
    void MostraInteiros();
    QPushButton* Botao(const char* nome, int icone, const char* dica);
    QWidget* Area(const char* titulo, QWidget* conteudo);
    QWidget* MontaCabecalho();
    QWidget* MontaDestinatario();
    QWidget* MontaDetalhe();
    QWidget* MontaTotais();
    QWidget* MontaRodape();
    QWidget* MontaComandos();

    ModeloConsulta& modelo_;
    QPlainTextEdit* detalhe_ = nullptr;
    QLineEdit* notaFiscal_ = nullptr;
    std::optional<LigaCampos<CamposConsulta>> ligacao_;
    Inscricao inscricao_;  // last: leaves before the members it repaints
};

}  // namespace triador
