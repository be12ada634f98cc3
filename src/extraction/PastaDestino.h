#pragma once

#include <filesystem>

namespace triador {

// An advisory lock on a destination folder for one extraction run, so that two runs into one
// folder, from two windows or two commands, never mix their files, and so that the records of
// a final step that a run finds there are those of runs that have ended. Released when
// destroyed.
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

}  // namespace triador
