#pragma once

#include <QPointer>
#include <QProgressBar>
#include <vector>

#include "common/ExecucaoLonga.h"
#include "formats/Progresso.h"

class QLabel;

namespace triador {

// Hands functions to the event loop of the application's thread: how a run on a worker thread
// comes back to the windows.
ExecucaoLonga::Posta PostaNaJanela();

// A run's progress on a window's bars: each bar runs from 0 to ProgressoEscalado::kEscala and
// moves on the window's thread; the title, when there is a label for it, too.
class ProgressoQt final : public ProgressoEscalado {
  public:
    ProgressoQt(std::vector<QProgressBar*> barras, QLabel* titulo = nullptr);
    // Every bar back to 0, at once (on the window's thread).
    void Zera();
    void Titulo(const std::string& texto) override;

  protected:
    void Mostra(int barra, int milesimos) override;

  private:
    std::vector<QPointer<QProgressBar>> barras_;
    QPointer<QLabel> titulo_;
};

}  // namespace triador
