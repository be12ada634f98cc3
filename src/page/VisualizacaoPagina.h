#pragma once

#include <QScrollArea>

#include "page/DocumentoPagina.h"
#include "page/ZoomPagina.h"

namespace triador {

class FolhaPagina;

// On-screen preview of the document's current page, with zoom. Follows the document's change
// notifications and gives the document the Qt text measurer, so that what it centres is
// centred with the fonts drawn; the document outlives the widget.
class VisualizacaoPagina final : public QScrollArea {
    Q_OBJECT
  public:
    enum class Modo { Percentual, LarguraPagina, PaginaInteira };

    explicit VisualizacaoPagina(DocumentoPagina& doc, QWidget* pai = nullptr);
    ~VisualizacaoPagina() override;

    void DefinePercentual(int percentual);  // 50, 100, 150, 200 ...
    void AjustaLargura();
    void AjustaPaginaInteira();
    void AplicaZoom(ZoomPagina zoom);
    Modo ModoZoom() const { return modo_; }
    int Percentual() const { return percentual_; }
    // Device pixels per page unit in force.
    double Escala() const;

    // Page navigation: Ctrl+Home, Ctrl+PgUp, Ctrl+PgDown and Ctrl+End do the same. A new page
    // is shown from its top.
    void Primeira();
    void Anterior();
    void Proxima();
    void Ultima();

    DocumentoPagina& Documento() { return doc_; }

  signals:
    void mudou();

  protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void Reajusta();
    void DocumentoMudou();

    DocumentoPagina& doc_;
    FolhaPagina* folha_;
    Modo modo_ = Modo::PaginaInteira;
    int percentual_ = 100;
    int paginaMostrada_ = 0;
    QSize papel_;  // the paper the sheet was sized for
    Inscricao inscricao_;
};

}  // namespace triador
