#pragma once

#include <QDialog>
#include <functional>

class QCloseEvent;

namespace triador {

// A window that runs a long command (validation, extraction, diagnosis): while the run goes
// on it stays open, whether closed from the title bar or with Esc; its "Cancelar" stops the run.
class JanelaDeExecucao : public QDialog {
  public:
    void reject() override;

  protected:
    // `emExecucao` tells whether a run is going on.
    JanelaDeExecucao(QWidget* pai, std::function<bool()> emExecucao);
    void closeEvent(QCloseEvent* evento) override;

  private:
    std::function<bool()> emExecucao_;
};

}  // namespace triador
