/*
 * Any exception from a window command, or from event dispatch, becomes a critical box with the
 * Falha text. All override cursors are cleared first, and the application then goes on.
 */
#include "common/TratamentoErros.h"

#include <QMessageBox>
#include <exception>

#include "common/PonteQt.h"
#include "common/Resultado.h"

namespace triador {
namespace {

void NormalizaCursor() {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

}  // namespace

void MostraFalha(const QString& texto) {
    NormalizaCursor();
    QMessageBox caixa(QMessageBox::Critical, QStringLiteral("Erro"), texto, QMessageBox::Ok,
                      QApplication::activeWindow());
    // Plain text, so a "<" in a file name or value is not read as rich-text markup.
    caixa.setTextFormat(Qt::PlainText);
    caixa.exec();
}

void ExecutaComando(const std::function<void()>& comando) {
    try {
        comando();
    } catch (...) {
        MostraFalha(TextoCaixa(FalhaDe(std::current_exception()).texto));
    }
}

AplicacaoTriador::AplicacaoTriador(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Fiscora"));
}

bool AplicacaoTriador::notify(QObject* destino, QEvent* evento) {
    try {
        return QApplication::notify(destino, evento);
    } catch (...) {
        MostraFalha(TextoCaixa(FalhaDe(std::current_exception()).texto));
    }
    // After a caught failure, the event is reported as not handled.
    return false;
}

}  // namespace triador
