#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace triador {

// A push button of a window's command row: named for the tests and the key bindings, with its
// tip, and never the default button (Enter stays with the field being typed).
QPushButton* BotaoComando(const char* nome, const QString& texto, const QString& dica,
                          QWidget* pai = nullptr);

}  // namespace triador
