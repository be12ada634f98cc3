/*
 * Draws one status line on standard error, with a percentage for each labelled bar, and only when
 * standard error is a terminal. Titulo and Mostra take a mutex, so calls from several threads do
 * not interleave their output. The bar count is passed to ProgressoEscalado. The destructor erases
 * the last line drawn.
 */
#include "cli/BarraTerminal.h"

#include <unistd.h>

#include <cstdio>

namespace triador::cli {

BarraTerminal::BarraTerminal(std::vector<std::string> rotulos)
    : ProgressoEscalado(static_cast<int>(rotulos.size())),
      terminal_(::isatty(STDERR_FILENO) != 0),
      rotulos_(std::move(rotulos)),
      porcentos_(rotulos_.size(), 0) {}

BarraTerminal::~BarraTerminal() {
    // "\r\033[K" returns to the start of the line and erases it, so later output starts clean.
    if (desenhou_) std::fputs("\r\033[K", stderr);
}

void BarraTerminal::Titulo(const std::string& texto) {
    if (!terminal_) return;
    std::lock_guard<std::mutex> trava(trava_);
    // A new title starts a new line, leaving the previous line as it last stood.
    if (desenhou_) std::fputs("\n", stderr);
    titulo_ = texto;
    Desenha();
}

void BarraTerminal::Mostra(int barra, int milesimos) {
    if (!terminal_) return;
    std::lock_guard<std::mutex> trava(trava_);
    // For example, 537 thousandths gives 53 percent. The line is redrawn only when a bar's whole
    // percentage changes, or before the first drawing.
    const int porcento = milesimos / 10;
    int& atual = porcentos_[static_cast<std::size_t>(barra)];
    if (atual == porcento && desenhou_) return;
    atual = porcento;
    Desenha();
}

void BarraTerminal::Desenha() {
    std::string linha = "\r" + titulo_;
    for (std::size_t i = 0; i < rotulos_.size(); ++i) {
        char pc[8];
        std::snprintf(pc, sizeof pc, "%3d%%", porcentos_[i]);
        linha += (i == 0 ? (titulo_.empty() ? "" : " ") : " | ") + rotulos_[i] + " " + pc;
    }
    std::fputs(linha.c_str(), stderr);
    std::fflush(stderr);
    desenhou_ = true;
}

}  // namespace triador::cli
