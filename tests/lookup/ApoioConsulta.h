#pragma once

#include <string>

#include "GeradorVolume.h"
#include "common/VolumeAberto.h"
#include "opening/CamposPrincipal.h"

namespace triador::teste {

// The open-set state an Open leaves for a generated set (control record, flags, F and L,
// layout), without the main window.
VolumeAberto VolumeDe(const gerador::VolumeGerado& gerado, const std::string& versao);

// The open set of a data file, as the Open by data files leaves it; a refused Open throws.
VolumeAberto AbrePorDados(const std::filesystem::path& arquivo);

// The main window's issuer lines and Mestre file fields as an Open fills them.
CamposPrincipal PrincipalDe(const gerador::VolumeGerado& gerado);

// Replaces record `indice` of a data file with `linha` (same length).
void TrocaRegistro(const std::filesystem::path& arquivo, int tamanhoLinha, std::int64_t indice,
                   const std::string& linha);

}  // namespace triador::teste
