#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

#include "diagnosis/ResultadoDiagnostico.h"

namespace triador {

// Findings by check and by file: exact counts, the first kOcorrenciasGuardadas of each kept.
// A block of records fills its own collector, merged in file order afterwards into the run's
// one (`principal`), whose full lists spare the blocks building findings no one keeps.
class Coletor {
  public:
    explicit Coletor(const Coletor* principal = nullptr) : principal_(principal) {}
    Coletor(const Coletor&) = delete;
    Coletor& operator=(const Coletor&) = delete;

    // Counts a finding; `monta` builds it only while there is room to keep it.
    template <typename Monta>
    void Registra(Verificacao v, ArquivoDiagnostico a, Monta&& monta) {
        Balde& b = balde(v, a);
        ++b.quantidade;
        if (b.lista.size() >= kOcorrenciasGuardadas) return;
        if (principal_ && principal_->Cheio(v, a)) return;
        b.lista.push_back(std::forward<Monta>(monta)());
        if (b.lista.size() == kOcorrenciasGuardadas) cheio_[Indice(v, a)] = true;
    }
    // No more findings of this check in this file will be kept; read from any thread.
    bool Cheio(Verificacao v, ArquivoDiagnostico a) const {
        return cheio_[Indice(v, a)].load(std::memory_order_relaxed);
    }
    // Appends another collector's findings after these.
    void Absorve(Coletor&& outro);
    void Limpa();
    // Forgets the findings of one file for one check.
    void Descarta(Verificacao v, ArquivoDiagnostico a) {
        balde(v, a) = {};
        cheio_[Indice(v, a)] = false;
    }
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

    const Coletor* principal_;
    std::array<Balde, kVerificacoes * kArquivosDiagnostico> baldes_;
    std::array<std::atomic<bool>, kVerificacoes * kArquivosDiagnostico> cheio_{};
};

}  // namespace triador
