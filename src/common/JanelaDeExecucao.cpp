/*
 * Keeps the dialog open while the callback given at construction reports a run in progress: a
 * close request is ignored then, and reject does nothing.
 */
#include "common/JanelaDeExecucao.h"

#include <QCloseEvent>

namespace triador {

JanelaDeExecucao::JanelaDeExecucao(QWidget* pai, std::function<bool()> emExecucao)
    : QDialog(pai), emExecucao_(std::move(emExecucao)) {}

void JanelaDeExecucao::closeEvent(QCloseEvent* evento) {
    if (emExecucao_())
        evento->ignore();
    else
        QDialog::closeEvent(evento);
}

void JanelaDeExecucao::reject() {
    if (!emExecucao_()) QDialog::reject();
}

}  // namespace triador
