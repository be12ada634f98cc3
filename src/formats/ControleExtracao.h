#pragma once

#include <string>
#include <string_view>

#include "formats/Campos.h"

namespace triador {

// The 908-byte control file of an extracted set: the new control record, CR LF, the origin
// line, CR LF.
namespace Extracao {
constexpr int kTamanhoArquivo = 908;
constexpr CampoDef Origem{800, 3};  // "208"
constexpr CampoDef ChaveMestreOrigem{803, 32};
constexpr CampoDef ChaveItemOrigem{835, 32};
constexpr CampoDef ChaveCadastroOrigem{867, 32};
constexpr CampoDef CodigoOrigem{899, 6};
constexpr CampoDef UF{905, 2};
}  // namespace Extracao

// "208", the source digests and control code, the UF: 107 characters, no line ending.
std::string LinhaOrigem(std::string_view registroOrigem, std::string_view uf);
// The whole 908-byte file from the new 797-character record and the origin line.
std::string MontaControleExtracao(std::string_view registroNovo, std::string_view linhaOrigem);

// Names of an extracted set: a data file is the UF followed by characters 3-15 of the source
// name; the control file is the UF, source columns 427-434, "C." and source columns 437-439.
std::string NomeArquivoExtraido(std::string_view nomeOrigem, std::string_view uf);
std::string NomeControleExtraido(std::string_view registroOrigem, std::string_view uf);

}  // namespace triador
