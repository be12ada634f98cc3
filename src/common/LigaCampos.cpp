#include "common/LigaCampos.h"

#include "common/PonteQt.h"

namespace triador {

void EscreveCampo(QLineEdit& campo, const std::string& texto) {
    const QString t = ParaQString(texto);
    if (campo.text() == t) return;
    campo.setText(t);
    campo.setCursorPosition(0);
}

}  // namespace triador
