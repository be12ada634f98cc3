#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/TemporariosAnotados.h"

namespace triador {

// The record of a set being written into a destination folder, a hidden text file named after
// the new control file (".RJ0011207NC.001.triador-troca"). It lists the temporary files the
// run created and, once the new files are complete and flushed, the final step: each final
// name with its temporary name, the name the earlier file is kept under meanwhile, the sizes
// and the new file's inode number. A run that stops leaves it behind; the next run into the folder
// learns from it which files are ours and how far the renames went. Nothing else in the folder is
// ever removed.
//
//   triador-troca 1
//   conjunto RJ0011207NC.001
//   temporario .RJ0011207NM.001.4242-0.tmp
//   troca 1
//   arquivo RJ0011207NM.001 .RJ0011207NM.001.4242-0.tmp .RJ0011207NM.001.4242-0.anterior 520 520 81
//   fim
//
// Names are bytes with the blank, control and non-ASCII bytes and "%" written as %XX; "-"
// stands for no earlier file.

// One file of the final step.
struct ArquivoTroca {
    std::string final, temporario;
    std::string guardado;               // where the earlier file is kept; empty: there was none
    std::int64_t tamanho = 0;           // of the new file
    std::int64_t tamanhoAnterior = -1;  // of the earlier file; -1 when there was none
    // Of the new file: what tells it from an earlier file of the same size under the final name.
    std::uint64_t inode = 0;
    bool operator==(const ArquivoTroca&) const = default;
};

// What a record says.
struct Troca {
    std::string conjunto;                  // the new control file's name
    std::vector<std::string> temporarios;  // created by the run, in order
    std::vector<ArquivoTroca> arquivos;    // the final step; empty until its list was complete
    bool operator==(const Troca&) const = default;
};

inline constexpr std::string_view kFimRegistroTroca = ".triador-troca";

// The record's name for a set; whether a folder entry's name is one.
std::string NomeRegistroTroca(std::string_view conjunto);
bool EhRegistroTroca(std::string_view nome);

// The lines of a record, whole.
std::string TextoTroca(const Troca& troca);
// A record read back. A last line without its line break was being written when the run
// stopped and is left out, as is a final step whose list is cut short (no rename began before
// it was complete). Raises ErroArquivo naming the record and the line for anything else that
// is not as written here.
Troca LeTroca(std::string_view texto, const std::filesystem::path& registro);

// Flushes a folder's entries to the disk; raises ErroArquivo naming the folder.
void DescarregaPasta(const std::filesystem::path& pasta);

// The record of this run's set: created (never over a file already there) before the first
// temporary file, grown as the run goes, removed when the set is in place or the run failed
// and left the folder as it was.
class RegistroTroca {
  public:
    RegistroTroca(std::filesystem::path pasta, std::string conjunto);
    ~RegistroTroca();  // removes the record unless Mantem was called
    RegistroTroca(const RegistroTroca&) = delete;
    RegistroTroca& operator=(const RegistroTroca&) = delete;

    // A temporary file the run has just created.
    void Temporario(const std::filesystem::path& temporario);
    // The final step's list, flushed to the disk: only then may the renames begin.
    void Trocando(std::vector<ArquivoTroca> arquivos);
    // The record goes: the step done or undone.
    void Remove();
    // An undo that failed: the record stays for the next run.
    void Mantem() {
        mantido_ = true;
        anotado_.reset();
    }

    const Troca& Conteudo() const { return troca_; }
    const std::filesystem::path& Pasta() const { return pasta_; }
    const std::filesystem::path& Caminho() const { return caminho_; }

  private:
    void Acrescenta(const std::string& linhas);

    std::filesystem::path pasta_, caminho_;
    Troca troca_;
    int fd_ = -1;
    bool removido_ = false, mantido_ = false;
    // Until the final step's list is written, a program ended by a signal removes the record
    // with the temporary files it lists.
    std::optional<TemporarioAnotado> anotado_;
};

}  // namespace triador
