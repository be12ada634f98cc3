#pragma once

#include <string>
#include <vector>

#include "ConjuntoValidacao.h"
#include "GeradorVolume.h"
#include "app/ModeloPrincipal.h"
#include "support/DialogosFalsos.h"
#include "support/LacoTeste.h"
#include "support/PastaTemporaria.h"
#include "validation/ModeloValida.h"

namespace triador::teste {

// A consistent set in a fresh folder, the main window's model over scripted dialogs and the
// validation window's model.
struct VolumeTeste {
    explicit VolumeTeste(std::vector<gerador::DocumentoGerado> documentos = DocumentosPadrao(),
                         std::string versao = "v_02");

    // Opens the set as the Open command does; fails the test when it is refused.
    void Abre();
    // Rewrites a control-record field and reseals the record (control code included).
    void AlteraControle(CampoDef campo, std::string_view valor);
    // "V&alidar" run to its end, the posted sections and the end run as the window's event
    // loop would run them.
    void Valida(Progresso* progresso = nullptr);
    // Names of the validation window's red fields.
    std::vector<std::string> Vermelhos() const;

    PastaTemporaria pasta;
    gerador::VolumeGerado volume;
    DialogosFalsos dialogos;
    LacoTeste laco;
    ModeloPrincipal principal{dialogos, SeparadoresBrasileiros()};
    ModeloValida valida{principal.volume,
                        principal.campos.EdFileMestre,
                        SeparadoresBrasileiros(),
                        dialogos,
                        [this](const ResultadoValidacao& r) { principal.RecebeValidacao(r); },
                        laco.Posta()};
};

}  // namespace triador::teste
