#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <stop_token>
#include <string>

namespace triador {

// The progress of a long run (validation, extraction, diagnosis): numbered bars, each counting up
// to its maximum, and the title of the stage under way. Called from the run's threads, each bar
// from one thread at a time. An implementation never waits on a window: a window posts what it
// receives to its own thread.
class Progresso {
  public:
    virtual ~Progresso() = default;
    virtual void Inicia(int barra, std::int64_t maximo) = 0;
    virtual void Avanca(int barra, std::int64_t feito) = 0;
    virtual void Titulo(const std::string& texto) { (void)texto; }
};

// A run stopped through its stop_token. Raised by the run, caught by whoever started it; the
// run leaves no half-written file behind.
class ExecucaoCancelada : public std::exception {
  public:
    const char* what() const noexcept override;
};

// Raises ExecucaoCancelada once a stop was requested.
void VerificaParada(const std::stop_token& parar);

// The one scaling of a count to a bar: thousandths of the maximum, passed on only when the shown
// value changes, so a run of millions of records makes a few thousand reports. A maximum of 0
// shows a full bar.
class ProgressoEscalado : public Progresso {
  public:
    static constexpr int kEscala = 1000;

    explicit ProgressoEscalado(int barras);
    void Inicia(int barra, std::int64_t maximo) final;
    void Avanca(int barra, std::int64_t feito) final;

    static int Escala(std::int64_t feito, std::int64_t maximo);

  protected:
    // A bar's shown value changed: 0 to kEscala.
    virtual void Mostra(int barra, int milesimos) = 0;

  private:
    int barras_;
    std::unique_ptr<std::atomic<std::int64_t>[]> maximos_;
    std::unique_ptr<std::atomic<int>[]> mostrados_;
};

}  // namespace triador
