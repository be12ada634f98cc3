#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "formats/Arquivo.h"
#include "formats/Campos.h"
#include "formats/Progresso.h"
#include "formats/Registros.h"
#include "formats/Totais.h"

namespace triador {

// The amount fields a data file sums and its status column.
struct SomasArquivo {
    std::vector<CampoDef> valores;
    CampoDef situacao;
};
// The amounts of TotaisMestre and TotaisItem, in their order, where the layout puts them (the
// 2017 Item record has them two columns further on).
const SomasArquivo& SomasMestre();
const SomasArquivo& SomasItem(std::string_view versao);

// The bars a pass reports to on its Progresso; -1 for none. The digest bar counts bytes (tens
// of bytes for Item); the sums bar counts records, maximum = record count − 1, and receives each
// record's 0-based index before it is summed.
struct BarrasMedida {
    int chave = -1;
    int somas = -1;
};

// Where a pass stopped: opening the file (before the count), reading it (during the digest) or
// a field that is not a number (in the sums, after the whole digest).
enum class EtapaFalha { Nenhuma, Contagem, Chave, Somas };

// What one pass over a data file found.
struct MedidaArquivo {
    bool encontrado = false;
    std::int64_t quantidade = 0;
    MarcaArquivo marca;    // as opened
    std::string chave;     // MD5Hex of the whole file
    double somas[7] = {};  // in centavos, records not cancelled, in the order of the fields
    // With sums: the records cancelled, and the first and last record (CR LF included).
    std::int64_t cancelados = 0;
    std::string primeiro, ultimo;
    EtapaFalha etapaFalha = EtapaFalha::Nenhuma;
    std::exception_ptr falha;
};

// The sums of a measure taken with SomasMestre() or SomasItem(), by name.
template <class Totais>
Totais SomasNomeadas(const MedidaArquivo& m) {
    Totais t;
    for (std::size_t k = 0; k < Totais::kCampos.size(); ++k)
        t.*Totais::kCampos[k].membro = m.somas[k];
    return t;
}

// Reads the file once: count (size ÷ line length), digest and, with `somas`, the sums of the
// records that are not cancelled. Failures are kept in the result, not raised, so that the
// caller reports them in the order of its findings. Returns early, with nothing meaningful,
// once a stop is requested. A field that is not a number fails with where it was read.
MedidaArquivo MedeArquivo(const std::filesystem::path& caminho, int tamanhoLinha,
                          const SomasArquivo* somas, Progresso* progresso, BarrasMedida barras,
                          std::stop_token parar = {});

// An amount field as a number of centavos: digits directly; anything else through the
// currency conversion (sign, decimals), which raises ErroConversao for a text that is not a number.
double ValorCampo(const char* texto, int largura);

}  // namespace triador
