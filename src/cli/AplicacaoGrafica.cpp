#include "AplicacaoGrafica.h"

namespace triador::cli {

std::unique_ptr<QGuiApplication> AplicacaoGrafica() {
    if (QGuiApplication::instance()) return nullptr;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char nome[] = "triador-cli";
    static char* argv[] = {nome, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace triador::cli
