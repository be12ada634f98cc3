#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace triador {

// The local clock of a run's start and end; tests give a fixed one.
using Relogio = std::function<std::chrono::system_clock::time_point()>;

// The clock's time, or the system's when there is no clock.
std::chrono::system_clock::time_point Agora(const Relogio& relogio);

// Seconds since local midnight of an instant.
int SegundosDoDia(std::chrono::system_clock::time_point instante);

// HH:MM:SS of a number of seconds since midnight.
std::string TextoHora(int segundos);
// HH:MM:SS of a duration in seconds; past 24 hours, or below 0, it wraps around the day.
std::string TextoDuracaoSegundos(std::int64_t segundos);

// What the end box of a run reports: start and end as times of day, and how long it took.
struct HorarioExecucao {
    int inicio = 0, fim = 0;   // seconds since local midnight
    std::int64_t duracao = 0;  // seconds
};

// "Processo de <processo> iniciado às : HH:MM:SS e concluído às : HH:MM:SS duração: HH:MM:SS"
std::string TextoHorario(std::string_view processo, const HorarioExecucao& horario);

}  // namespace triador
