/*
 * Helpers behind the LigaCampos template: writing UTF-8 text into a line edit, finding a line edit
 * by object name under a window, and raising std::logic_error with the window's name and every
 * field name that no widget carries.
 */
#include "common/LigaCampos.h"

#include <stdexcept>

#include "common/PonteQt.h"

namespace triador {

void EscreveCampo(QLineEdit& campo, const std::string& texto) {
    const QString t = ParaQString(texto);
    // An unchanged text is left alone, so the widget's cursor position is not reset to the start.
    if (campo.text() == t) return;
    campo.setText(t);
    campo.setCursorPosition(0);
}

QLineEdit* CampoDaJanela(const QWidget& janela, const char* nome) {
    return janela.findChild<QLineEdit*>(QLatin1String(nome));
}

void ExigeCampos(const QWidget& janela, const std::vector<std::string>& faltam) {
    if (faltam.empty()) return;
    std::string texto = "Campos sem widget em " + janela.objectName().toStdString() + ":";
    for (const std::string& nome : faltam) texto += " " + nome;
    throw std::logic_error(texto);
}

}  // namespace triador
