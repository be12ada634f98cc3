#pragma once

#include <QMainWindow>
#include <functional>
#include <optional>
#include <string>

#include "app/ListaRecentes.h"
#include "app/ModeloPrincipal.h"
#include "common/LigaCampos.h"

class QAction;
class QDragEnterEvent;
class QDropEvent;
class QLineEdit;
class QMenu;

namespace triador {

// The main window ("principal"): a view over ModeloPrincipal. Display fields and actions
// carry the names of the model (EdEEmitente, BAbrir, ...) as their object names.
class Tprincipal final : public QMainWindow {
    Q_OBJECT
  public:
    // With a list of recent sets, "Origem" offers them and every successful Open joins it.
    explicit Tprincipal(ModeloPrincipal& modelo, ListaRecentes* recentes = nullptr,
                        QWidget* pai = nullptr);

    // The secondary windows, set where the windows are created.
    std::function<void()> abreValidacao, abreExtracao, abreRecibo, abreConsulta, abreSobre,
        abreDiagnostico, abreResumo, abreTotais, abreExportacao;

    ModeloPrincipal& modelo() { return modelo_; }
    // The model's fields and the widgets they are shown in.
    const LigaCampos<CamposPrincipal>& Ligacao() const { return *ligacao_; }

    void BAbrirClick();
    void BAbrirDadosClick();
    void BValidarClick();
    void BDiagnosticoClick();
    void BExportarClick();
    void BFecharClick();
    void BdividirClick();
    void BReciboClick();
    void NotaFiscal1Click();
    void BResumoClick();
    void BTotaisClick();
    void Sair1Click();
    void Sobre1Click();

    // Repaints the fields and command states from the model.
    void Atualiza();

  protected:
    // A control or data file dropped on the window is opened like one chosen in a dialog.
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

  private:
    void MontaRecentes();
    QAction* Acao(const char* nome, const QString& texto, const QString& dica,
                  void (Tprincipal::*manipulador)());
    void MontaAcoes();
    QWidget* MontaCampos();

    ModeloPrincipal& modelo_;
    ListaRecentes* recentes_ = nullptr;
    QMenu* origem_ = nullptr;
    QAction* separadorRecentes_ = nullptr;
    QList<QAction*> acoesRecentes_;
    std::optional<LigaCampos<CamposPrincipal>> ligacao_;
    QAction *bAbrir_ = nullptr, *bAbrirDados_ = nullptr, *bValidar_ = nullptr, *bFechar_ = nullptr,
            *bDividir_ = nullptr, *bRecibo_ = nullptr, *bConsulta_ = nullptr,
            *bDiagnostico_ = nullptr, *bResumo_ = nullptr, *bTotais_ = nullptr,
            *bExportar_ = nullptr;
    Inscricao inscricao_;  // last: leaves before the members it repaints
};

}  // namespace triador
