#pragma once

#include <QPrinter>
#include <memory>

#include "common/JanelaDeExecucao.h"
#include "page/DocumentoPagina.h"
#include "workbench/ModeloTotais.h"

class QComboBox;
class QLabel;
class QLayout;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTableWidget;

namespace triador {

class ProgressoQt;
class VisualizacaoPagina;

// "Totais por grupo": a view over ModeloTotais. The table of the grouping chosen beside the
// chart of the amount chosen (the page document the printed report also draws); a run goes on
// a worker thread with a progress bar and "Cancelar".
class TFrmTotais final : public JanelaDeExecucao {
    Q_OBJECT
  public:
    explicit TFrmTotais(ModeloTotais& modelo, QWidget* pai = nullptr);
    ~TFrmTotais() override;

    // The main window's command: a fresh window totalling by UF, modally.
    void Abre();
    void AgrupamentoChange(int indice);
    void ValorChange(int indice);
    void BCancelarClick();
    void BCopiarClick();
    void BExportarClick();
    void BImprimirClick();
    void Atualiza();

  protected:
    void showEvent(QShowEvent* evento) override;

  private:
    QLayout* MontaCabecalho();
    QLayout* MontaComandos();
    void Liga();
    void AtualizaTabela();
    void Divide();

    ModeloTotais& modelo_;
    std::unique_ptr<ProgressoQt> progresso_;
    DocumentoPagina impressao_;
    QPrinter impressora_{QPrinter::HighResolution};
    QLabel *conjunto_ = nullptr, *situacao_ = nullptr, *conferencia_ = nullptr;
    QComboBox *agrupamento_ = nullptr, *valor_ = nullptr;
    QSplitter* divisor_ = nullptr;
    QTableWidget* tabela_ = nullptr;
    VisualizacaoPagina* grafico_ = nullptr;
    QProgressBar* gauge_ = nullptr;
    QPushButton *bCopiar_ = nullptr, *bExportar_ = nullptr, *bImprimir_ = nullptr,
                *bCancelar_ = nullptr, *bSair_ = nullptr;
    Inscricao inscricao_;  // last: leaves before the members it repaints
};

}  // namespace triador
