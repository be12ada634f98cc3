#pragma once

#include <string>

#include "app/ModeloPrincipal.h"
#include "support/ConjuntoAbertura.h"
#include "support/DialogosFalsos.h"

namespace triador::teste {

// A small consistent set in a fresh folder and a main-window model over scripted dialogs.
struct ConjuntoTeste : ConjuntoAbertura {
    using ConjuntoAbertura::ConjuntoAbertura;

    bool Abre() { return modelo.Abre(volume.controle.string()); }

    DialogosFalsos dialogos;
    ModeloPrincipal modelo{dialogos, SeparadoresBrasileiros()};
};

}  // namespace triador::teste
