#pragma once

#include <QMainWindow>
#include <functional>
#include <string>

#include "app/ModeloPrincipal.h"

class QAction;
class QLineEdit;

namespace triador {

// The main window ("principal"): a view over ModeloPrincipal. Display fields and actions
// carry the names of the model (EdEEmitente, BAbrir, ...) as their object names.
class Tprincipal final : public QMainWindow {
    Q_OBJECT
  public:
    explicit Tprincipal(ModeloPrincipal& modelo, QWidget* pai = nullptr);

    // The secondary windows, set where the windows are created.
    std::function<void()> abreValidacao, abreExtracao, abreRecibo, abreConsulta, abreSobre,
        abreDiagnostico;

    ModeloPrincipal& modelo() { return modelo_; }

    void BAbrirClick();
    void BValidarClick();
    void BDiagnosticoClick();
    void BFecharClick();
    void BdividirClick();
    void BReciboClick();
    void NotaFiscal1Click();
    void Sair1Click();
    void Sobre1Click();

    // Repaints the fields and command states from the model.
    void Atualiza();

  private:
    QAction* Acao(const char* nome, const QString& texto, const QString& dica,
                  void (Tprincipal::*manipulador)());
    void MontaAcoes();
    QWidget* MontaCampos();

    ModeloPrincipal& modelo_;
    QAction *bAbrir_ = nullptr, *bValidar_ = nullptr, *bFechar_ = nullptr, *bDividir_ = nullptr,
            *bRecibo_ = nullptr, *bConsulta_ = nullptr, *bDiagnostico_ = nullptr;
};

}  // namespace triador
