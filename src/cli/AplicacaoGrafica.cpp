#include "cli/AplicacaoGrafica.h"

#include <cstdio>
#include <cstdlib>

namespace triador::cli {
namespace {

// Standard error carries only the command's own messages: Qt's notes about its set-up (no
// runtime folder, a painter that did not begin) are not for the user, and every failure they
// lead to reaches the user as one of ours. Only a fatal one is shown, as Qt would, and ends
// the program.
void MensagemQt(QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
    if (tipo != QtFatalMsg) return;
    std::fprintf(stderr, "%s\n", texto.toLocal8Bit().constData());
    std::abort();
}

}  // namespace

std::unique_ptr<QGuiApplication> AplicacaoGrafica() {
    if (QGuiApplication::instance()) return nullptr;
    qInstallMessageHandler(MensagemQt);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char nome[] = "triador-cli";
    static char* argv[] = {nome, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace triador::cli
