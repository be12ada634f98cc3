#pragma once

#include <QApplication>

namespace triador::teste {

// One QApplication for the whole test program, created on first use.
inline QApplication& GaranteAplicacao() {
    static int argc = 1;
    static char nome[] = "testes";
    static char* argv[] = {nome, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace triador::teste
