#pragma once

#include <filesystem>

namespace triador {

// Temporary files of ours being written for the user, so that a program ended by a signal
// removes them before it goes. Noted while they exist, forgotten once renamed or removed.
class TemporarioAnotado {
  public:
    explicit TemporarioAnotado(std::filesystem::path caminho);
    ~TemporarioAnotado();
    TemporarioAnotado(const TemporarioAnotado&) = delete;
    TemporarioAnotado& operator=(const TemporarioAnotado&) = delete;

  private:
    std::filesystem::path caminho_;
};

// Removes every temporary file still noted. For the thread that ends the program on a signal:
// it takes no lock that output to the terminal may hold.
void RemoveTemporariosAnotados();

}  // namespace triador
