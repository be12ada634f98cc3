#pragma once

#include <array>
#include <memory>

#include "common/JanelaDeExecucao.h"
#include "common/ProgressoQt.h"
#include "extraction/ModeloExtrair.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace triador {

// The extraction window: a view over ModeloExtrair, and the progress panel BarradeProgresso
// of the batch, which runs on the model's worker thread. Controls carry the model's names
// (CBSP, EdNomeDiretorio, BtExtrair, Gauge2, BtCancelar...) as their object names.
class TFrmExtrair final : public JanelaDeExecucao {
    Q_OBJECT
  public:
    explicit TFrmExtrair(ModeloExtrair& modelo, QWidget* pai = nullptr);
    ~TFrmExtrair() override;

    // Repaints the boxes, the destination, the enabled states and the panel from the model.
    void Atualiza();
    // Esc cancels a running batch; otherwise it closes the window.
    void reject() override;

  protected:
    void showEvent(QShowEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

  private:
    QWidget* MontaUFs();
    QWidget* MontaDestino();
    void MontaProgresso();
    void PosicionaProgresso();

    ModeloExtrair& modelo_;
    std::array<QCheckBox*, kQuantidadeUF> caixas_{};
    QWidget* grupoUFs_ = nullptr;
    QWidget* grupoDestino_ = nullptr;
    QLineEdit* edNomeDiretorio_ = nullptr;
    QPushButton *btEscolhe_ = nullptr, *btExtrair_ = nullptr, *btSelTudo_ = nullptr,
                *btDesmacar_ = nullptr, *btSair_ = nullptr, *btCancelar_ = nullptr;
    QFrame* barradeProgresso_ = nullptr;
    QLabel* label1_ = nullptr;
    QProgressBar *gauge2_ = nullptr, *gauge3_ = nullptr, *gauge4_ = nullptr, *gauge5_ = nullptr;
    std::unique_ptr<ProgressoQt> progresso_;
    bool ocupado_ = false;  // the busy cursor is ours
    // The model outlives the window: its notifications stop reaching a window that is gone.
    Inscricao inscricao_;
};

}  // namespace triador
