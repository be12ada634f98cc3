#pragma once

#include <QApplication>
#include <functional>

namespace triador {

// Runs one command of a window. An unforeseen failure (an exception) ends the command: the
// cursor goes back to normal (a command that ends well restores its own cursor, which may be
// after a run it started has ended) and an error box shows the message, which names the file or the
// value; the application keeps running. Every window runs its handlers through it.
void ExecutaComando(const std::function<void()>& comando);

// The error box of an unforeseen failure.
void MostraFalha(const QString& texto);

// The application: its title is "Fiscora", and an exception that escapes a handler anyway is
// caught at the event dispatch and shown like the others.
class AplicacaoTriador final : public QApplication {
  public:
    AplicacaoTriador(int& argc, char** argv);
    bool notify(QObject* destino, QEvent* evento) override;
};

}  // namespace triador
