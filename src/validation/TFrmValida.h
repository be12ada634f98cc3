#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/JanelaDeExecucao.h"
#include "common/LigaCampos.h"
#include "common/ProgressoQt.h"
#include "validation/ModeloValida.h"

class QFont;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace triador {

// The validation window ("FrmValida"): a view over ModeloValida. The run goes on the model's
// worker thread; its bars and sections come back to this thread as queued calls, so the
// window repaints and the bars move meanwhile. Fields and buttons carry the model's names
// (EdMestreQtde, BValidar, BCancelar, ...) as their object names.
class TFrmValida final : public JanelaDeExecucao {
    Q_OBJECT
  public:
    explicit TFrmValida(ModeloValida& modelo, QWidget* pai = nullptr);
    ~TFrmValida() override;

    void BValidarClick();
    void BCancelarClick();
    void BImprimirClick();
    void BCopiarClick();
    void BSalvarClick();

    // Repaints fields, findings, panel and buttons from the model.
    void Atualiza();
    bool EmExecucao() const { return modelo_.executando; }
    QProgressBar* Barra(BarraValidacao barra) const;
    // The model's fields and the widgets they are shown in.
    const LigaCampos<CamposValidacao, CampoValidacao>& Ligacao() const { return *ligacao_; }

  protected:
    void showEvent(QShowEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

  private:
    QWidget* MontaGrade();
    void MontaProgresso();
    void PosicionaProgresso();
    void Termina();

    ModeloValida& modelo_;
    std::unique_ptr<ProgressoQt> progresso_;
    // The model outlives the window: its notifications stop reaching a window that is gone.
    Inscricao inscricao_;
    std::optional<LigaCampos<CamposValidacao, CampoValidacao>> ligacao_;
    QWidget* grade_ = nullptr;
    QPlainTextEdit* mensagem_ = nullptr;
    QPushButton *bValidar_ = nullptr, *bImprimir_ = nullptr, *bCopiar_ = nullptr,
                *bSalvar_ = nullptr, *bSair_ = nullptr, *bCancelar_ = nullptr;
    QFrame* barradeProgresso_ = nullptr;
    std::array<QProgressBar*, 5> barras_{};
};

}  // namespace triador
