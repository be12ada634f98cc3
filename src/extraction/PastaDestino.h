#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace triador {

// An advisory lock on a destination folder for one extraction run, so that two runs into one
// folder, from two windows or two commands, never mix their files. Released when destroyed.
class TravaDestino {
  public:
    explicit TravaDestino(const std::filesystem::path& pasta);
    ~TravaDestino();
    TravaDestino(const TravaDestino&) = delete;
    TravaDestino& operator=(const TravaDestino&) = delete;
    // False when another run holds the folder.
    bool Obtida() const { return obtida_; }

  private:
    int fd_ = -1;
    bool obtida_ = false;
};

// The process that wrote a temporary file of ours (".<name>.<pid>-<n>.tmp", the names the new
// files of an extraction have until they are complete), or 0 for any other name.
pid_t PidDoTemporario(std::string_view nome);

// Removes from the folder the temporary files of ours whose process no longer exists (a run
// that was killed); nothing else. Returns the names removed.
std::vector<std::string> RemoveTemporariosOrfaos(const std::filesystem::path& pasta);

}  // namespace triador
