#pragma once

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "app/ModeloPrincipal.h"
#include "extraction/ExtraiUF.h"
#include "extraction/TabelaUF.h"

namespace triador {

// A UF check box: may it be chosen, is it chosen.
struct EstadoUF {
    bool habilitado = false;
    bool marcado = false;
};

// The extraction window without widgets: the 27 check boxes, the destination, the settings
// file and the batch. The destination held for the program's life belongs to whoever creates
// the window; the model keeps a reference to it.
class ModeloExtrair {
  public:
    ModeloExtrair(ModeloPrincipal& principal, std::string& destino,
                  std::filesystem::path arquivoIni);

    std::array<EstadoUF, kQuantidadeUF> ufs;  // in the order of TabelaUF
    std::string EdNomeDiretorio;
    std::string foco = "BtExtrair";  // the control that takes the keyboard focus
    bool emExecucao = false;         // a batch is running: the window takes no input

    // On every activation: destination, enabled and checked flags from triador.ini.
    void FormLoad();
    void BtSelTudoClick();
    void BtDesmacarClick();
    // A directory chosen in the directory chooser (an absolute path).
    void DirectoryListBox1Change(const std::string& pasta);
    // The directory chooser that stands for the drive selector and directory list.
    void BtEscolheDiretorioClick();
    // Every checked UF, enabled or not, in the extraction order; then the summary.
    void BtExtrairClick(PainelExtracao* painel);
    // Saves the settings; true when the window may close. A write failure raises
    // "Unable to write to <path>" and the window stays open.
    bool BtSairClick();

    EstadoUF& Estado(std::string_view codigo);

    // Local time; tests replace it.
    std::function<std::chrono::system_clock::time_point()> relogio = [] {
        return std::chrono::system_clock::now();
    };
    std::function<void()> aoMudar;
    void Notifica() const {
        if (aoMudar) aoMudar();
    }

  private:
    struct Execucao;
    ModeloPrincipal& principal_;
    std::string& destino_;
    std::filesystem::path arquivoIni_;
};

inline constexpr std::string_view kNenhumaUF =
    "Extração de arquivos não realizada, pois nenhuma UF foi selecionada!";
inline constexpr std::string_view kVersaoIni = "2.08 - 9º Dígito 26/03/2012";
inline constexpr std::string_view kDescricaoIni = "Triador de operações do Convênio ICMS 52/05";
inline constexpr std::string_view kDireitosIni =
    "Direitos reservados aos autores do Triador de operações do Convênio ICMS 52/05";

// "HH:MM:SS" of a time of day; a duration in seconds wraps past 24 hours.
std::string HoraLonga(std::chrono::system_clock::time_point instante);
std::string DuracaoLonga(std::chrono::system_clock::duration duracao);

}  // namespace triador
