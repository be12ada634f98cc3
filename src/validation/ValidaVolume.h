#pragma once

#include <functional>
#include <stop_token>

#include "common/HorarioExecucao.h"
#include "common/VolumeAberto.h"
#include "formats/Campos.h"
#include "formats/MedidaArquivo.h"
#include "validation/ResultadoValidacao.h"

namespace triador {

// The five bars of a validation run, as numbered on its Progresso. Digest bars count bytes
// (tens of bytes for Item); sum bars count records, maximum = record count − 1, and receive
// each record's 0-based index before it is summed.
enum class BarraValidacao { ChaveMestre, SomaMestre, ChaveItem, SomaItem, ChaveCadastro };
inline constexpr int kBarrasValidacao = 5;

// Follows a run: its five bars (BarraValidacao), the result after the Mestre, Item and Cadastro
// sections and after the cross-checks (on the thread that called ValidaVolume), and the stop.
// The start and end times come from `relogio` (the system's clock when empty).
struct AcompanhaValidacao {
    Progresso* progresso = nullptr;
    std::function<void(const ResultadoValidacao& parcial)> secao;
    std::stop_token parar;
    Relogio relogio;
};

// Validates the open set: counts, digests and sums of the three data files against the control
// record and across the files, then the receipt control number and the verdict. The Item file
// is read on a second thread while Mestre and Destinatário are read on this one; the findings
// come out in the same order all the same. A field that is not a number or a file that cannot
// be read raises its error; a stop request raises ExecucaoCancelada; `resultado` then keeps the
// findings made before.
void ValidaVolume(const VolumeAberto& volume, const Separadores& sep, ResultadoValidacao& resultado,
                  const AcompanhaValidacao& acompanha = {});

ResultadoValidacao ValidaVolume(const VolumeAberto& volume, const Separadores& sep,
                                const AcompanhaValidacao& acompanha = {});

// After a run: the size and time of each data file it read when the set was confirmed, so
// that the extraction reads those very files; nothing otherwise.
void GuardaValidados(VolumeAberto& volume, const ResultadoValidacao& r);

}  // namespace triador
