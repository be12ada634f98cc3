#include "common/JanelaNaTela.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace triador {

void DimensionaNaTela(QWidget* janela, QSize projetado) {
    const QScreen* tela = janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
    if (!tela) {
        janela->resize(projetado);
        return;
    }
    const QRect area = tela->availableGeometry();
    // Leave room for the frame the window manager draws around the window.
    const QSize folga(16, 40);
    const QSize tamanho = projetado.boundedTo(area.size() - folga);
    janela->resize(tamanho);
    janela->move(area.center() -
                 QPoint(tamanho.width() / 2, tamanho.height() / 2 + folga.height() / 4));
}

}  // namespace triador
