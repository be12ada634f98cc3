#pragma once

#include <QSize>

class QWidget;

namespace triador {

// Sizes a resizable window at its designed size or at the screen's available area, whichever
// is smaller, and centres it there. The designed size stays the window's preferred one.
void DimensionaNaTela(QWidget* janela, QSize projetado);

}  // namespace triador
