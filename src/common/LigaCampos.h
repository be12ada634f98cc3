#pragma once

#include <QLineEdit>
#include <QWidget>
#include <string>

namespace triador {

// A display field's UTF-8 text into its widget, shown from its first character.
void EscreveCampo(QLineEdit& campo, const std::string& texto);

// Every named field of a model into the QLineEdit under the window that carries its name.
template <class Campos>
void MostraCampos(const QWidget& janela, const Campos& campos) {
    for (const auto& c : Campos::Nomeados())
        if (auto* ed = janela.findChild<QLineEdit*>(QLatin1String(c.nome)))
            EscreveCampo(*ed, campos.*c.membro);
}

}  // namespace triador
