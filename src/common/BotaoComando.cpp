/*
 * Builds a command-row push button with its object name and tooltip, auto-default off, owned by
 * pai when one is given.
 */
#include "common/BotaoComando.h"

#include <QPushButton>

namespace triador {

QPushButton* BotaoComando(const char* nome, const QString& texto, const QString& dica,
                          QWidget* pai) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(dica);
    b->setAutoDefault(false);
    return b;
}

}  // namespace triador
