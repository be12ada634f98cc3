#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <functional>

namespace triador::teste {

// One QApplication for the whole test program, created on first use.
inline QApplication& GaranteAplicacao() {
    static int argc = 1;
    static char nome[] = "testes";
    static char* argv[] = {nome, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Lets the window's thread run while a run is going on (at most 60 s); true once it has ended.
inline bool AguardaExecucao(const std::function<bool()>& emExecucao) {
    QElapsedTimer relogio;
    relogio.start();
    while (emExecucao() && relogio.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return !emExecucao();
}

}  // namespace triador::teste
