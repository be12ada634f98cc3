#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/CicloExecucao.h"
#include "common/Dialogos.h"
#include "common/ExecucaoLonga.h"
#include "common/Observavel.h"
#include "common/VolumeAberto.h"
#include "formats/Campos.h"
#include "formats/Progresso.h"
#include "summary/FigurasResumo.h"
#include "summary/ResumoConjunto.h"

namespace triador {

// The summary window without widgets: the run's state and status text, the table of files and
// that of the figures, with the control record's beside them for a set opened by it. A run goes
// on a worker thread; its end comes back to the owner's thread through `posta`, and a complete
// summary also goes to `recebe` (the main window's digests and totals).
class ModeloResumo : public Observavel {
  public:
    using Recebe = std::function<void(const ResumoConjunto&)>;

    ModeloResumo(const VolumeAberto& volume, Dialogos& dialogos, Separadores separadores,
                 ExecucaoLonga::Posta posta, Recebe recebe = {});

    // A new showing of the window: no result, the set's name.
    void Reinicia();
    // "Resumir": the run starts, reporting to `progresso` (BarraResumo); false while one is
    // going on.
    bool BResumirClick(Progresso* progresso = nullptr);
    // "Cancelar": the run stops and shows no result.
    void BCancelarClick();
    // Cancels a run and waits for its thread: before the progress it reports to goes away.
    void Encerra();

    bool executando = false;  // a run is going on; ciclo_ keeps it
    std::string EdConjunto;   // "Conjunto: SP0011207NC.001"
    std::string EdLeiaute;    // "Leiaute v_02, período 1207"
    std::string EdSituacao;   // what the run came to

    struct LinhaArquivo {
        std::string tipo, nome, registros, bytes, md5;
    };
    static const std::vector<std::string>& ColunasArquivos();
    // The files read by the last complete run, and its figures.
    const std::vector<LinhaArquivo>& Arquivos() const { return arquivos_; }
    const std::vector<Figura>& Figuras() const { return figuras_; }
    // Whether the figures have a control record's column.
    bool ComControle() const { return comControle_; }

  private:
    void Conclui(const ResumoConjunto& resumo);
    void Termina(ResumoConjunto& resumo, std::exception_ptr erro);

    const VolumeAberto& volume_;
    Dialogos& dialogos_;
    Separadores sep_;
    Recebe recebe_;
    std::vector<LinhaArquivo> arquivos_;
    std::vector<Figura> figuras_;
    bool comControle_ = false;
    CicloExecucao<ResumoConjunto> ciclo_;
};

}  // namespace triador
