#pragma once

#include <cstdint>
#include <stop_token>

#include "app/VolumeAberto.h"
#include "diagnosis/ResultadoDiagnostico.h"
#include "formats/Campos.h"

namespace triador {

// Receives the progress of a diagnosis: bytes of the three data files checked so far.
class ProgressoDiagnostico {
  public:
    virtual ~ProgressoDiagnostico() = default;
    virtual void Avanca(std::int64_t feito, std::int64_t total) = 0;
};

// Reads each data file of the open set once and lists, record by record, what breaks the record
// layouts and the positional relation between the files. Record checks run on both cores;
// memory stays flat whatever the file sizes. A stop request ends the run between blocks with
// `cancelado` set and no findings. A file that cannot be read raises its error.
ResultadoDiagnostico DiagnosticaVolume(const VolumeAberto& volume, const Separadores& sep,
                                       ProgressoDiagnostico* progresso = nullptr,
                                       std::stop_token parada = {});

}  // namespace triador
