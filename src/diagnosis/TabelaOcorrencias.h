#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <string>

#include "diagnosis/ModeloDiagnostico.h"

namespace triador {

// The findings of ModeloDiagnostico for a QTableView. Rows are asked for only when shown, so
// the table stays quick however many findings there are.
class TabelaOcorrencias final : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit TabelaOcorrencias(const ModeloDiagnostico& modelo, QObject* pai = nullptr);

    // The model's rows changed (a new result or another filter).
    void Recarrega();

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;

  private:
    const ModeloDiagnostico& modelo_;
};

// A check's description as a tooltip: lines of up to 80 characters, broken between words.
QString DicaDescricao(const std::string& descricao);

}  // namespace triador
