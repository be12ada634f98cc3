#pragma once

#include <memory>

#include "common/JanelaDeExecucao.h"
#include "common/Observavel.h"
#include "workbench/ModeloExporta.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace triador {

class ProgressoQt;

// "Exportar": a view over ModeloExporta. The files are chosen through the dialogs; the run goes
// on a worker thread with its two bars and a "Cancelar" button. Widgets carry the model's names
// (EdBanco, CkAcrescentar, BExportar, ...) as their object names.
class TFrmExporta final : public JanelaDeExecucao {
    Q_OBJECT
  public:
    explicit TFrmExporta(ModeloExporta& modelo, QWidget* pai = nullptr);
    ~TFrmExporta() override;

    // The main window's command: a fresh showing, modally.
    void Abre();
    void BExportarClick();
    void Atualiza();

  private:
    QWidget* MontaDestinos();
    QWidget* MontaProgresso();
    void Liga();

    ModeloExporta& modelo_;
    std::unique_ptr<ProgressoQt> progresso_;
    QLabel *conjunto_ = nullptr, *situacao_ = nullptr, *etapa_ = nullptr;
    QLineEdit *banco_ = nullptr, *pastaCsv_ = nullptr;
    QCheckBox* acrescentar_ = nullptr;
    QWidget* painel_ = nullptr;
    QProgressBar *registros_ = nullptr, *indices_ = nullptr;
    QPushButton *bBanco_ = nullptr, *bPastaCsv_ = nullptr, *bSemCsv_ = nullptr,
                *bExportar_ = nullptr, *bCancelar_ = nullptr, *bSair_ = nullptr;
    Inscricao inscricao_;  // last: leaves before the members it repaints
};

}  // namespace triador
