#include "common/TratamentoErros.h"

#include <QMessageBox>
#include <exception>

#include "common/PonteQt.h"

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
    caixa.setTextFormat(Qt::PlainText);
    caixa.exec();
}

void ExecutaComando(const std::function<void()>& comando) {
    try {
        comando();
    } catch (const std::exception& e) {
        MostraFalha(TextoCaixa(e.what()));
    } catch (...) {
        MostraFalha(QStringLiteral("Falha inesperada."));
    }
}

AplicacaoTriador::AplicacaoTriador(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Fiscora"));
}

bool AplicacaoTriador::notify(QObject* destino, QEvent* evento) {
    try {
        return QApplication::notify(destino, evento);
    } catch (const std::exception& e) {
        MostraFalha(TextoCaixa(e.what()));
    } catch (...) {
        MostraFalha(QStringLiteral("Falha inesperada."));
    }
    return false;
}

}  // namespace triador
