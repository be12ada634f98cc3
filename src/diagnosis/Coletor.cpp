/*
 * Merges and reads out the per-check, per-file buckets: a block's collector is absorbed into the
 * run's in file order, each kept list capped at kOcorrenciasGuardadas, and one check's result
 * joins its buckets file by file.
 */
#include "diagnosis/Coletor.h"

namespace triador {

void Coletor::Absorve(Coletor&& outro) {
    for (std::size_t i = 0; i < baldes_.size(); ++i) {
        Balde& b = baldes_[i];
        Balde& o = outro.baldes_[i];
        // Counts add in full even when nothing more is kept, so totals stay exact.
        b.quantidade += o.quantidade;
        for (Ocorrencia& oc : o.lista) {
            if (b.lista.size() >= kOcorrenciasGuardadas) break;
            b.lista.push_back(std::move(oc));
        }
        if (b.lista.size() >= kOcorrenciasGuardadas) cheio_[i] = true;
    }
    // The absorbed collector is left with zero counts and cleared full flags, ready to be reused.
    outro.Limpa();
}

void Coletor::Limpa() {
    for (Balde& b : baldes_) {
        b.quantidade = 0;
        b.lista.clear();
    }
    for (std::atomic<bool>& c : cheio_) c = false;
}

ResultadoVerificacao Coletor::Resultado(Verificacao v) const {
    ResultadoVerificacao r;
    r.verificacao = v;
    for (int a = 0; a < kArquivosDiagnostico; ++a) {
        const Balde& b = baldes_[Indice(v, static_cast<ArquivoDiagnostico>(a))];
        r.quantidade += b.quantidade;
        for (const Ocorrencia& o : b.lista) {
            if (r.ocorrencias.size() >= kOcorrenciasGuardadas) break;
            r.ocorrencias.push_back(o);
        }
    }
    return r;
}

}  // namespace triador
