/*
 * Binds a key to a button through a QShortcut that the button owns.
 */
#include "common/Atalhos.h"

#include <QAbstractButton>
#include <QShortcut>

namespace triador {

void AtalhoDoBotao(QAbstractButton* botao, const QKeySequence& tecla) {
    auto* atalho = new QShortcut(tecla, botao);
    atalho->setContext(Qt::WindowShortcut);
    QObject::connect(atalho, &QShortcut::activated, botao, [botao] {
        // click() emits the same signals as a mouse click, so handlers need no separate key path.
        if (botao->isEnabled()) botao->click();
    });
}

}  // namespace triador
