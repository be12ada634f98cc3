#pragma once

#include <memory>

#include "common/JanelaDeExecucao.h"
#include "summary/ModeloResumo.h"

class QLabel;
class QLayout;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace triador {

class ProgressoQt;

// "Resumo": a view over ModeloResumo. The run starts as the window opens and goes on a worker
// thread with one bar per file and a "Cancelar" button; then the files and the figures, those
// that differ from the control record marked.
class TFrmResumo final : public JanelaDeExecucao {
    Q_OBJECT
  public:
    explicit TFrmResumo(ModeloResumo& modelo, QWidget* pai = nullptr);
    ~TFrmResumo() override;

    // A fresh window, its run started, modally.
    void Abre();
    void BResumirClick();
    void BCancelarClick();
    void Atualiza();

  private:
    QLayout* MontaCabecalho();
    QLayout* MontaComandos();
    QTableWidget* Tabela(const char* nome, const QStringList& colunas);
    void MostraArquivos();
    void MostraFiguras();

    ModeloResumo& modelo_;
    std::unique_ptr<ProgressoQt> progresso_;
    QLabel *conjunto_ = nullptr, *leiaute_ = nullptr, *situacao_ = nullptr;
    QWidget* barras_ = nullptr;
    QTableWidget *arquivos_ = nullptr, *figuras_ = nullptr;
    QPushButton *bResumir_ = nullptr, *bCancelar_ = nullptr, *bSair_ = nullptr;
    Inscricao inscricao_;  // last: leaves before the members it repaints
};

}  // namespace triador
