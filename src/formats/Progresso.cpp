/*
 * Implements the cancellation check and the thousandths scaling shared by progress bars. Inicia
 * stores a bar's maximum and shows 0. Avanca scales each count to 0-1000 and passes it to Mostra
 * only when it differs from the last shown value. Bar numbers outside the constructed range are
 * ignored.
 */
#include "formats/Progresso.h"

#include <algorithm>

namespace triador {

const char* ExecucaoCancelada::what() const noexcept { return "Operação cancelada."; }

void VerificaParada(const std::stop_token& parar) {
    if (parar.stop_requested()) throw ExecucaoCancelada{};
}

ProgressoEscalado::ProgressoEscalado(int barras)
    : barras_(barras),
      maximos_(std::make_unique<std::atomic<std::int64_t>[]>(static_cast<std::size_t>(barras))),
      mostrados_(std::make_unique<std::atomic<int>[]>(static_cast<std::size_t>(barras))) {
    // -1 lies outside the 0-1000 scale, so it never equals a scaled value.
    for (int i = 0; i < barras_; ++i) mostrados_[static_cast<std::size_t>(i)] = -1;
}

int ProgressoEscalado::Escala(std::int64_t feito, std::int64_t maximo) {
    // A maximum of zero or less reads as complete.
    if (maximo <= 0) return kEscala;
    const std::int64_t limitado = std::clamp<std::int64_t>(feito, 0, maximo);
    // Split so that the product stays within 64 bits whatever the maximum.
    const std::int64_t inteiro = limitado / maximo * kEscala;
    return static_cast<int>(inteiro + (limitado % maximo) * kEscala / maximo);
}

void ProgressoEscalado::Inicia(int barra, std::int64_t maximo) {
    if (barra < 0 || barra >= barras_) return;
    const auto i = static_cast<std::size_t>(barra);
    maximos_[i] = maximo;
    mostrados_[i] = 0;
    Mostra(barra, 0);
}

void ProgressoEscalado::Avanca(int barra, std::int64_t feito) {
    if (barra < 0 || barra >= barras_) return;
    const auto i = static_cast<std::size_t>(barra);
    const int valor = Escala(feito, maximos_[i].load(std::memory_order_relaxed));
    if (mostrados_[i].load(std::memory_order_relaxed) == valor) return;
    // exchange writes and compares in one step, so a given value reaches Mostra once.
    if (mostrados_[i].exchange(valor) != valor) Mostra(barra, valor);
}

}  // namespace triador
