/*
 * Turns clock readings into the times and durations of a run's end message: an optional injected
 * clock, seconds since local midnight, and HH:MM:SS text.
 */
#include "common/HorarioExecucao.h"

#include <cstdio>
#include <ctime>

namespace triador {

std::chrono::system_clock::time_point Agora(const Relogio& relogio) {
    return relogio ? relogio() : std::chrono::system_clock::now();
}

int SegundosDoDia(std::chrono::system_clock::time_point instante) {
    const std::time_t t = std::chrono::system_clock::to_time_t(instante);
    std::tm local{};
    // localtime_r converts in the local time zone, e.g. 14:05:09 local gives 50709.
    localtime_r(&t, &local);
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

std::string TextoHora(int segundos) {
    char texto[16];
    std::snprintf(texto, sizeof texto, "%02d:%02d:%02d", segundos / 3600 % 24, segundos / 60 % 60,
                  segundos % 60);
    return texto;
}

std::string TextoDuracaoSegundos(std::int64_t segundos) {
    constexpr std::int64_t kDia = 24 * 3600;
    // Adding a day before the second modulo keeps negative values in range: -60 gives 86340, shown
    // as 23:59:00; 90000 gives 3600, shown as 01:00:00.
    return TextoHora(static_cast<int>((segundos % kDia + kDia) % kDia));
}

std::string TextoHorario(std::string_view processo, const HorarioExecucao& horario) {
    return "Processo de " + std::string(processo) + " iniciado às : " + TextoHora(horario.inicio) +
           " e concluído às : " + TextoHora(horario.fim) +
           " duração: " + TextoDuracaoSegundos(horario.duracao);
}

}  // namespace triador
