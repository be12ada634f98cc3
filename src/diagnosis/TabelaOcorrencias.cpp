/*
 * Serves the rows of a ModeloDiagnostico to Qt views as a flat table, reading each cell, tooltip
 * and header from the model whenever a view asks. Nothing is cached here, so Recarrega must follow
 * any change to the model's rows. DicaDescricao wraps the tooltips of the code and title columns.
 */
#include "diagnosis/TabelaOcorrencias.h"

#include "common/PonteQt.h"

namespace triador {

TabelaOcorrencias::TabelaOcorrencias(const ModeloDiagnostico& modelo, QObject* pai)
    : QAbstractTableModel(pai), modelo_(modelo) {}

void TabelaOcorrencias::Recarrega() {
    // An empty reset is enough: views drop what they hold and ask rowCount and data again.
    beginResetModel();
    endResetModel();
}

int TabelaOcorrencias::rowCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : static_cast<int>(modelo_.Linhas());
}

int TabelaOcorrencias::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : static_cast<int>(ModeloDiagnostico::Colunas().size());
}

QVariant TabelaOcorrencias::data(const QModelIndex& indice, int papel) const {
    // A row at or past Linhas() gives an empty value instead of reaching Celula.
    if (!indice.isValid() || static_cast<std::size_t>(indice.row()) >= modelo_.Linhas()) return {};
    const auto linha = static_cast<std::size_t>(indice.row());
    if (papel == Qt::DisplayRole) return ParaQString(modelo_.Celula(linha, indice.column()));
    if (papel == Qt::ToolTipRole) {
        const int c = indice.column();
        const std::string dica = modelo_.Dica(linha, c);
        if (dica.empty()) return {};
        const bool descricao = c == ModeloDiagnostico::kCodigo || c == ModeloDiagnostico::kTitulo;
        return descricao ? DicaDescricao(dica) : ParaQString(dica);
    }
    if (papel == Qt::TextAlignmentRole && indice.column() == ModeloDiagnostico::kRegistro)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant TabelaOcorrencias::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (papel != Qt::DisplayRole) return {};
    // Row headers count from 1, so section 0 shows 1.
    if (orientacao == Qt::Vertical) return secao + 1;
    const auto& colunas = ModeloDiagnostico::Colunas();
    if (secao < 0 || static_cast<std::size_t>(secao) >= colunas.size()) return {};
    return ParaQString(colunas[static_cast<std::size_t>(secao)]);
}

QString DicaDescricao(const std::string& descricao) {
    QString dica;
    qsizetype linha = 0;  // characters on the current line
    for (const QString& palavra : ParaQString(descricao).split(u' ', Qt::SkipEmptyParts)) {
        // Greedy wrapping: with 78 characters on the line, a 3-character word needs 78 + 1 + 3 =
        // 82 > 80 and starts a new line. A word longer than 80 still goes whole on a line of its
        // own.
        if (linha > 0 && linha + 1 + palavra.size() > 80) {
            dica += u'\n';
            linha = 0;
        } else if (linha > 0) {
            dica += u' ';
            ++linha;
        }
        dica += palavra;
        linha += palavra.size();
    }
    return dica;
}

}  // namespace triador
