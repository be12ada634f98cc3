#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "GeradorVolume.h"
#include "opening/AbreVolume.h"
#include "support/PastaTemporaria.h"

namespace triador::teste {

// The issuer name of the generated sets, as the main window shows it.
inline const std::string kEmitente = "EMPRESA DE TELECOMUNICAÇÕES SÃO PAULO S.A.        ";

inline std::string Brancos(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// A small consistent set in a fresh folder, opened through the Open use case alone.
struct ConjuntoAbertura {
    explicit ConjuntoAbertura(std::string versao = "v_02", std::string periodo = "",
                              std::vector<gerador::DocumentoGerado> documentos = {{}, {}, {}});

    // Rewrites the control record (field, then the closing digest; the control code too when
    // asked) and returns it.
    std::string Altera(CampoDef campo, std::string_view valor, bool recalculaCodigo = false);
    // Writes the control file with these bytes.
    void GravaControle(std::string_view bytes);
    // The Open over the fields shown before.
    ResultadoAbertura Abertura(const CamposPrincipal& antes = {}) const {
        return AbreVolume(volume.controle.string(), SeparadoresBrasileiros(), antes);
    }

    PastaTemporaria pasta;
    gerador::VolumeGerado volume;
};

}  // namespace triador::teste
