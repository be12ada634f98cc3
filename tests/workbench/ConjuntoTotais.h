#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "GeradorVolume.h"
#include "common/VolumeAberto.h"
#include "formats/Progresso.h"
#include "support/PastaTemporaria.h"
#include "workbench/TotaisGrupo.h"

namespace triador::teste {

// Six documents in SP, RJ, MG and EX, of the three models: the first has lines of two CFOPs
// (one of them twice), the third is cancelled, the fifth has a cancelled line, the sixth a
// credit line of negative amounts.
std::vector<gerador::DocumentoGerado> DocumentosTotais();

// A generated set of one layout in a fresh folder, opened as the Open opens it: by its
// control file, or by its Mestre file (always for 2017, whose sets have no control file).
struct ConjuntoTotais {
    explicit ConjuntoTotais(std::string versao = "v_02", bool porDados = false,
                            std::vector<gerador::DocumentoGerado> documentos = DocumentosTotais());

    // Opens the set again, after its files changed.
    void Abre();
    Resultado<TotaisGrupos> Totaliza(Agrupamento por) const;
    // Writes `valor` over a field of a data record (1-based), its digests left as they were.
    void Planta(TipoArquivo tipo, std::int64_t registro, CampoDef campo, std::string_view valor);

    std::string versao;
    bool porDados;
    std::vector<gerador::DocumentoGerado> documentos;
    PastaTemporaria pasta;
    gerador::VolumeGerado gerado;
    VolumeAberto volume;
};

// One group as worked out from the documents themselves, in the order of the amounts of
// ValoresTotalizados.
struct GrupoEsperado {
    std::string grupo;
    bool cancelados = false;
    std::int64_t documentos = 0, itens = 0;
    std::array<std::int64_t, 7> valores{};
    bool operator==(const GrupoEsperado&) const = default;
};
std::vector<GrupoEsperado> GruposEsperados(const std::vector<gerador::DocumentoGerado>& documentos,
                                           Agrupamento por);
void PrintTo(const GrupoEsperado& g, std::ostream* os);
// The groups a run found, in the same form.
std::vector<GrupoEsperado> GruposDe(const TotaisGrupos& t);

// Holds a run at its start (its first report) until the test lets it go.
class Portao final : public Progresso {
  public:
    void Inicia(int, std::int64_t) override {
        std::unique_lock<std::mutex> trava(trava_);
        cv_.wait(trava, [this] { return aberto_; });
    }
    void Avanca(int, std::int64_t) override {}
    void Abre() {
        {
            std::lock_guard<std::mutex> trava(trava_);
            aberto_ = true;
        }
        cv_.notify_all();
    }

  private:
    std::mutex trava_;
    std::condition_variable cv_;
    bool aberto_ = false;
};

}  // namespace triador::teste
