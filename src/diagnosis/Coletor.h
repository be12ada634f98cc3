#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "diagnosis/ResultadoDiagnostico.h"

namespace triador {

// Findings by check and by file: exact counts, the first kOcorrenciasGuardadas of each kept.
// A block of records fills its own collector, merged in file order afterwards.
class Coletor {
  public:
    // Counts a finding; `monta` builds it only while there is room to keep it.
    template <typename Monta>
    void Registra(Verificacao v, ArquivoDiagnostico a, Monta&& monta) {
        Balde& b = balde(v, a);
        ++b.quantidade;
        if (b.lista.size() < kOcorrenciasGuardadas) b.lista.push_back(std::forward<Monta>(monta)());
    }
    // Appends another collector's findings after these.
    void Absorve(Coletor&& outro);
    void Limpa();
    // Forgets the findings of one file for one check.
    void Descarta(Verificacao v, ArquivoDiagnostico a) { balde(v, a) = {}; }
    std::int64_t Quantidade(Verificacao v, ArquivoDiagnostico a) const {
        return baldes_[Indice(v, a)].quantidade;
    }

    // Control record first, then Mestre, Item and Destinatário; the first ones of each check.
    ResultadoVerificacao Resultado(Verificacao v) const;

  private:
    struct Balde {
        std::int64_t quantidade = 0;
        std::vector<Ocorrencia> lista;
    };
    static std::size_t Indice(Verificacao v, ArquivoDiagnostico a) {
        return static_cast<std::size_t>(v) * kArquivosDiagnostico + static_cast<std::size_t>(a);
    }
    Balde& balde(Verificacao v, ArquivoDiagnostico a) { return baldes_[Indice(v, a)]; }

    std::array<Balde, kVerificacoes * kArquivosDiagnostico> baldes_;
};

}  // namespace triador
