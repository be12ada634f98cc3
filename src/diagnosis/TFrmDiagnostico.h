#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/JanelaDeExecucao.h"
#include "diagnosis/ModeloDiagnostico.h"

class QComboBox;
class QLayout;
class QLabel;
class QProgressBar;
class QSplitter;
class QPushButton;
class QTableView;
class QTableWidget;

namespace triador {

class ProgressoQt;
class TabelaOcorrencias;

// "Diagnóstico": a view over ModeloDiagnostico. The run goes on a worker thread with a
// progress bar and a "Cancelar" button; double-clicking a finding of a document opens the
// invoice lookup on it.
class TFrmDiagnostico final : public JanelaDeExecucao {
    Q_OBJECT
  public:
    explicit TFrmDiagnostico(ModeloDiagnostico& modelo, QWidget* pai = nullptr);
    ~TFrmDiagnostico() override;

    // The lookup window on a document number (9 digits), set where the windows are created.
    std::function<void(const std::string& nota)> abreConsulta;

    // The main window's command: a fresh window, modally.
    void Abre();
    void BDiagnosticarClick();
    void BCancelarClick();
    void BExportarClick();
    void BImprimirClick();
    // Double-click on a row of the findings table.
    void AbreNota(int linha);
    void Atualiza();

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

  private:
    QLayout* MontaCabecalho();
    QLayout* MontaComandos();
    QWidget* MontaResumo();
    QWidget* MontaOcorrencias();
    void Liga();
    void AtualizaResumo();
    void MedeColunas();
    void DistribuiColunas();

    ModeloDiagnostico& modelo_;
    std::unique_ptr<ProgressoQt> progresso_;
    int altura_ = 0;            // of a table row
    std::vector<int> precisa_;  // the width each column of findings needs
    TabelaOcorrencias* tabela_ = nullptr;
    QLabel *conjunto_ = nullptr, *situacao_ = nullptr;
    QSplitter* divisor_ = nullptr;
    QTableWidget* resumo_ = nullptr;
    QComboBox* filtro_ = nullptr;
    QTableView* ocorrencias_ = nullptr;
    QProgressBar* gauge_ = nullptr;
    QPushButton *bDiagnosticar_ = nullptr, *bCancelar_ = nullptr, *bExportar_ = nullptr,
                *bImprimir_ = nullptr, *bSair_ = nullptr;
    Inscricao inscricao_;  // last: leaves before the members it repaints
};

}  // namespace triador
