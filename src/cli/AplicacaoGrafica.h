#pragma once

#include <QGuiApplication>
#include <memory>

namespace triador::cli {

// The page fonts need a GUI application; without a display it runs offscreen. Qt's own
// messages are kept off standard error.
// Returns nullptr when one already exists.
std::unique_ptr<QGuiApplication> AplicacaoGrafica();

}  // namespace triador::cli
