#pragma once

#include <QDialog>
#include <array>

#include "extraction/ModeloExtrair.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace triador {

// The extraction window: a view over ModeloExtrair, and the progress panel BarradeProgresso
// of the run. Controls carry the model's names (CBSP, EdNomeDiretorio, BtExtrair, Gauge2...)
// as their object names.
class TFrmExtrair final : public QDialog, public PainelExtracao {
    Q_OBJECT
  public:
    explicit TFrmExtrair(ModeloExtrair& modelo, QWidget* pai = nullptr);

    // Repaints the boxes, the destination and the enabled states from the model.
    void Atualiza();

    // PainelExtracao: the panel, Label1 and the four bars.
    void Mostra(const std::string& titulo) override;
    void Geracao(std::int64_t maximo, std::int64_t feito) override;
    void Esconde() override;
    void Inicia(CanalProgresso canal, std::int64_t maximo) override;
    void Avanca(CanalProgresso canal, std::int64_t feito) override;
    void ProcessaEventos() override;

  protected:
    void showEvent(QShowEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void reject() override;

  private:
    QWidget* MontaUFs();
    QWidget* MontaDestino();
    void MontaProgresso();
    void PosicionaProgresso();
    QProgressBar* Barra(CanalProgresso canal) const;

    ModeloExtrair& modelo_;
    std::array<QCheckBox*, kQuantidadeUF> caixas_{};
    QWidget* grupoUFs_ = nullptr;
    QWidget* grupoDestino_ = nullptr;
    QLineEdit* edNomeDiretorio_ = nullptr;
    QPushButton *btEscolhe_ = nullptr, *btExtrair_ = nullptr, *btSelTudo_ = nullptr,
                *btDesmacar_ = nullptr, *btSair_ = nullptr;
    QFrame* barradeProgresso_ = nullptr;
    QLabel* label1_ = nullptr;
    QProgressBar *gauge2_ = nullptr, *gauge3_ = nullptr, *gauge4_ = nullptr, *gauge5_ = nullptr;
    std::int64_t escala_[4] = {1, 1, 1, 1};  // divisor that keeps each bar within int
};

}  // namespace triador
