#pragma once

#include <QStringList>
#include <Qt>

class QGridLayout;
class QLabel;

namespace triador {

// A yellow strip with one bold navy caption: the heading of an area of a window.
QLabel* Faixa(const QString& texto);

// A yellow header strip laid in one row of the grid that holds the fields it heads: one bold
// navy caption per column, so that captions and values share their columns however wide the
// window grows.
void FaixaColunas(QGridLayout* grade, int linha, const QStringList& titulos,
                  Qt::Alignment alinhamento = Qt::AlignLeft);

}  // namespace triador
