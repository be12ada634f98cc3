#pragma once

#include <string>

#include "GeradorVolume.h"
#include "opening/AbreVolume.h"
#include "app/ModeloPrincipal.h"
#include "support/DialogosFalsos.h"
#include "support/PastaTemporaria.h"

namespace triador::teste {

// A small consistent set in a fresh folder and a main-window model over scripted dialogs.
struct ConjuntoTeste {
    explicit ConjuntoTeste(std::string versao = "v_02", std::string periodo = "",
                           std::vector<gerador::DocumentoGerado> documentos = {{}, {}, {}});

    // Rewrites the control record (field, then the closing digest; the control code too when
    // asked) and returns it.
    std::string Altera(CampoDef campo, std::string_view valor, bool recalculaCodigo = false);
    // Writes the control file with these bytes.
    void GravaControle(std::string_view bytes);
    bool Abre() { return modelo.AbreControle(volume.controle.string()); }
    // The Open itself, without the model, over the fields shown before.
    ResultadoAbertura Abertura(const CamposPrincipal& antes = {}) const {
        return AbreVolume(volume.controle.string(), SeparadoresBrasileiros(), antes);
    }

    PastaTemporaria pasta;
    gerador::VolumeGerado volume;
    DialogosFalsos dialogos;
    ModeloPrincipal modelo{dialogos, SeparadoresBrasileiros()};
};

}  // namespace triador::teste
