#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "formats/Progresso.h"

namespace triador::cli {

// A long run's bars as percentages on one line of standard error, redrawn when one of them
// moves: "<title> <label> 42% | <label> 7%". Draws only when standard error is a terminal;
// a title then also starts a new line.
class BarraTerminal final : public ProgressoEscalado {
  public:
    explicit BarraTerminal(std::vector<std::string> rotulos);
    ~BarraTerminal() override;
    void Titulo(const std::string& texto) override;

  protected:
    void Mostra(int barra, int milesimos) override;

  private:
    void Desenha();
    const bool terminal_;
    std::mutex trava_;
    std::vector<std::string> rotulos_;
    std::vector<int> porcentos_;
    std::string titulo_;
    bool desenhou_ = false;
};

}  // namespace triador::cli
