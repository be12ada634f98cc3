#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>

#include "common/CicloExecucao.h"
#include "common/Dialogos.h"
#include "common/ExecucaoLonga.h"
#include "common/Observavel.h"
#include "common/VolumeAberto.h"
#include "extraction/LoteExtracao.h"
#include "extraction/TabelaUF.h"

namespace triador {

// A UF check box: may it be chosen, is it chosen.
struct EstadoUF {
    bool habilitado = false;
    bool marcado = false;
};

// The extraction window without widgets: the 27 check boxes, the destination, the settings
// file and the batch, which runs on a worker thread. The destination held for the program's
// life belongs to whoever creates the window; the model keeps a reference to it.
class ModeloExtrair : public Observavel {
  public:
    ModeloExtrair(const VolumeAberto& volume, Dialogos& dialogos, std::string& destino,
                  std::filesystem::path arquivoIni, ExecucaoLonga::Posta posta);

    std::array<EstadoUF, kQuantidadeUF> ufs;  // in the order of TabelaUF
    std::string EdNomeDiretorio;
    std::string foco = "BtExtrair";  // the control that takes the keyboard focus
    // A batch is running: the window takes no input but "Cancelar", and shows its progress
    // panel (BarradeProgresso).
    bool emExecucao = false;  // ciclo_ keeps it
    // What the last batch did; the summary and the list of UFs written come from it.
    ResultadoLote ultimo;

    // On every activation: destination, enabled and checked flags from triador.ini.
    void FormLoad();
    void BtSelTudoClick();
    void BtDesmacarClick();
    // A directory chosen in the directory chooser (an absolute path).
    void DirectoryListBox1Change(const std::string& pasta);
    // The directory chooser that stands for the drive selector and directory list.
    void BtEscolheDiretorioClick();
    // Starts the batch of every checked UF on the worker thread, reporting to `progresso`;
    // at its end, each refusal and then the summary (or the failure) in a box. False when
    // nothing started: a batch is running, or no UF is checked (refused at once).
    bool BtExtrairClick(Progresso* progresso = nullptr);
    // "Cancelar": the UF under way leaves no file behind and the batch stops; a box then says
    // which UFs were written and which were not. A batch whose last UF is already in place
    // ends as it would have.
    void BtCancelarClick();
    // Esc: during a batch the same as "Cancelar" and the window stays; otherwise true, the
    // window closes.
    bool Esc();
    // Cancels a batch and waits for its thread: before the progress it reports to goes away.
    void Encerra();
    // Saves the settings; true when the window may close. A write failure raises
    // "Unable to write to <path>" and the window stays open.
    bool BtSairClick();

    EstadoUF& Estado(std::string_view codigo);
    std::vector<std::string> Marcadas() const;

    // Local time; tests replace it.
    Relogio relogio = [] { return std::chrono::system_clock::now(); };

    // The destination as typed; a relative one is the open set's folder's, whatever folder the
    // program was started from (the command line keeps the shell's).
    std::string DestinoNaPastaDoVolume() const;

  private:
    void Termina(const ResultadoLote& lote, std::exception_ptr erro);

    const VolumeAberto& volume_;
    Dialogos& dialogos_;
    std::string& destino_;
    std::filesystem::path arquivoIni_;
    CicloExecucao<ResultadoLote> ciclo_;
};

inline constexpr std::string_view kVersaoIni = "2.08 - 9º Dígito 26/03/2012";
inline constexpr std::string_view kDescricaoIni = "Triador de operações do Convênio ICMS 52/05";
inline constexpr std::string_view kDireitosIni =
    "Direitos reservados aos autores do Triador de operações do Convênio ICMS 52/05";

}  // namespace triador
