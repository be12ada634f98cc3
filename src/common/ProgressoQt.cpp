/*
 * Brings progress from a worker thread back to Qt widgets: PostaNaJanela queues functions on the
 * application object's event loop, and ProgressoQt posts each bar value and each title change the
 * same way. Widgets are held by QPointer, so an update that arrives after its widget was destroyed
 * is dropped.
 */
#include "common/ProgressoQt.h"

#include <QCoreApplication>
#include <QLabel>

#include "common/PonteQt.h"

namespace triador {

ExecucaoLonga::Posta PostaNaJanela() {
    return [](std::function<void()> f) {
        // A queued call on the application object runs f later on that object's thread, even when
        // posted from that same thread.
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(f), Qt::QueuedConnection);
    };
}

ProgressoQt::ProgressoQt(std::vector<QProgressBar*> barras, QLabel* titulo)
    : ProgressoEscalado(static_cast<int>(barras.size())), titulo_(titulo) {
    for (QProgressBar* b : barras) {
        b->setRange(0, kEscala);
        barras_.emplace_back(b);
    }
}

void ProgressoQt::Zera() {
    for (const auto& b : barras_)
        if (b) b->setValue(0);
}

void ProgressoQt::Mostra(int barra, int milesimos) {
    // The QPointer is copied into the lambda, so the check happens when the queued call runs, not
    // when it was posted.
    QPointer<QProgressBar> b = barras_[static_cast<std::size_t>(barra)];
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [b, milesimos] {
            if (b) b->setValue(milesimos);
        },
        Qt::QueuedConnection);
}

void ProgressoQt::Titulo(const std::string& texto) {
    QPointer<QLabel> rotulo = titulo_;
    const QString q = ParaQString(texto);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [rotulo, q] {
            if (rotulo) rotulo->setText(q);
        },
        Qt::QueuedConnection);
}

}  // namespace triador
