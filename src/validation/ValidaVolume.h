#pragma once

#include "app/VolumeAberto.h"
#include "formats/Campos.h"
#include "validation/MedidaArquivo.h"
#include "validation/ResultadoValidacao.h"

namespace triador {

// Follows a run: the bars, and the result after each section.
class AcompanhaValidacao : public ProgressoValidacao {
  public:
    // After the Mestre, Item and Cadastro sections and after the cross-checks, on the thread
    // that called ValidaVolume.
    virtual void Secao(const ResultadoValidacao& parcial) { (void)parcial; }
};

// Validates the open set: counts, digests and sums of the three data files against the control
// record and across the files, then the receipt control number and the verdict. The Item file
// is read on a second thread while Mestre and Destinatário are read on this one; the findings
// come out in the order of the steps all the same. A field that is not a number or a file that
// cannot be read raises its error; `resultado` then keeps the findings made before it.
void ValidaVolume(const VolumeAberto& volume, const Separadores& sep, ResultadoValidacao& resultado,
                  AcompanhaValidacao* acompanha = nullptr);

ResultadoValidacao ValidaVolume(const VolumeAberto& volume, const Separadores& sep,
                                AcompanhaValidacao* acompanha = nullptr);

// Seconds since local midnight.
int HoraDoDia();

}  // namespace triador
