#pragma once

#include <QKeySequence>

class QAbstractButton;

namespace triador {

// A key that presses the button while its window is active, besides the Alt letter of its
// caption; a disabled button stays unpressed.
void AtalhoDoBotao(QAbstractButton* botao, const QKeySequence& tecla);

}  // namespace triador
