#pragma once

#include <QStringList>
#include <Qt>

class QGridLayout;

namespace triador {

// A yellow header strip laid in one row of the grid that holds the fields it heads: one bold
// navy caption per column, so that captions and values share their columns however wide the
// window grows.
void FaixaColunas(QGridLayout* grade, int linha, const QStringList& titulos,
                  Qt::Alignment alinhamento = Qt::AlignLeft);

}  // namespace triador
