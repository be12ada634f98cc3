/*
 * Shows the document's current page inside a scroll area at a chosen zoom. A private sheet widget
 * paints white paper with a border, then draws the page through PintaPagina, scaled by a factor
 * the view gives it. Reajusta recomputes that factor and the sheet's size whenever the zoom mode,
 * the paper size or, in the fitting modes, the window size changes. Each document notification
 * repaints the sheet, scrolls back to the top when the page changed, and re-emits mudou.
 */
#include "page/VisualizacaoPagina.h"

#include <QKeyEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>

#include "page/PintorPagina.h"

namespace triador {

// The sheet: white paper with a thin border, the current page drawn at the view's scale.
class FolhaPagina final : public QWidget {
  public:
    FolhaPagina(DocumentoPagina& doc, QWidget* pai) : QWidget(pai), doc_(doc) {}
    // Device pixels per page unit; the view's constructor replaces this value at once through
    // Reajusta.
    double escala = 0.3;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.fillRect(rect(), Qt::white);
        p.setPen(QColor(128, 128, 128));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        const int n = doc_.PaginaAtual();
        // With no valid current page, such as page 0 of an empty document, only the blank paper is
        // shown.
        if (n < 1 || n > doc_.QuantidadePaginas()) return;
        // The border is drawn before scaling, so it stays in device pixels while the page is drawn
        // in page units.
        p.scale(escala, escala);
        PintaPagina(p, doc_.PaginaNumero(n));
    }

  private:
    DocumentoPagina& doc_;
};

VisualizacaoPagina::VisualizacaoPagina(DocumentoPagina& doc, QWidget* pai)
    : QScrollArea(pai), doc_(doc), folha_(new FolhaPagina(doc, this)) {
    setObjectName(QStringLiteral("PrintPreview1"));
    setBackgroundRole(QPalette::Dark);
    setAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::StrongFocus);
    setWidget(folha_);
    setWidgetResizable(false);
    // The document centres text with widths from the same Qt fonts the page is drawn with.
    doc_.Medidor(std::make_shared<MedidorQt>());
    inscricao_ = doc_.Observa([this] { DocumentoMudou(); });
    // Sizes the sheet for the default whole-page mode before any notification arrives.
    Reajusta();
}

VisualizacaoPagina::~VisualizacaoPagina() = default;

void VisualizacaoPagina::DocumentoMudou() {
    // Only a change of paper size needs a new scale and sheet size; other changes just repaint.
    if (QSize(doc_.LarguraPapel(), doc_.AlturaPapel()) != papel_) Reajusta();
    // The scroll returns to the top only when the page number changes, so changes to the same page
    // keep the scroll position.
    if (doc_.PaginaAtual() != paginaMostrada_) {
        paginaMostrada_ = doc_.PaginaAtual();
        verticalScrollBar()->setValue(0);
    }
    folha_->update();
    emit mudou();
}

void VisualizacaoPagina::Primeira() { doc_.IrParaPagina(1); }
// From page 1 this asks for page 0, and from the last page Proxima asks for one past it;
// IrParaPagina gets the number as it is.
void VisualizacaoPagina::Anterior() { doc_.IrParaPagina(doc_.PaginaAtual() - 1); }
void VisualizacaoPagina::Proxima() { doc_.IrParaPagina(doc_.PaginaAtual() + 1); }
void VisualizacaoPagina::Ultima() { doc_.IrParaPagina(doc_.QuantidadePaginas()); }

void VisualizacaoPagina::keyPressEvent(QKeyEvent* e) {
    // Only Ctrl combinations change pages; plain Home, End, PgUp and PgDown still scroll the area.
    if (e->modifiers() & Qt::ControlModifier) {
        switch (e->key()) {
            case Qt::Key_Home:
                Primeira();
                return;
            case Qt::Key_PageUp:
                Anterior();
                return;
            case Qt::Key_PageDown:
                Proxima();
                return;
            case Qt::Key_End:
                Ultima();
                return;
            default:
                break;
        }
    }
    QScrollArea::keyPressEvent(e);
}

double VisualizacaoPagina::Escala() const { return folha_->escala; }

void VisualizacaoPagina::DefinePercentual(int percentual) {
    modo_ = Modo::Percentual;
    percentual_ = percentual;
    Reajusta();
}

void VisualizacaoPagina::AjustaLargura() {
    modo_ = Modo::LarguraPagina;
    Reajusta();
}

void VisualizacaoPagina::AjustaPaginaInteira() {
    modo_ = Modo::PaginaInteira;
    Reajusta();
}

void VisualizacaoPagina::AplicaZoom(ZoomPagina zoom) {
    switch (zoom.modo) {
        case ZoomPagina::Modo::Percentual:
            DefinePercentual(zoom.percentual);
            break;
        case ZoomPagina::Modo::LarguraPagina:
            AjustaLargura();
            break;
        case ZoomPagina::Modo::PaginaInteira:
            AjustaPaginaInteira();
            break;
    }
}

void VisualizacaoPagina::resizeEvent(QResizeEvent* e) {
    QScrollArea::resizeEvent(e);
    // A fixed percentage does not depend on the viewport, so only the fitting modes refit on a
    // resize.
    if (modo_ != Modo::Percentual) Reajusta();
}

void VisualizacaoPagina::Reajusta() {
    constexpr int kBorda = 10;  // grey around the sheet
    papel_ = QSize(doc_.LarguraPapel(), doc_.AlturaPapel());
    const double largura = papel_.width(), altura = papel_.height();
    // The viewport's size without scroll bars, less a 10-pixel margin on each side.
    const QSize area = maximumViewportSize() - QSize(2 * kBorda, 2 * kBorda);
    double escala = 0;
    switch (modo_) {
        case Modo::Percentual:
            // 100 %: the sheet at its real size on the screen.
            escala = logicalDpiX() / 254.0 * percentual_ / 100.0;
            break;
        case Modo::LarguraPagina: {
            // Leaves room for the vertical scroll bar that a sheet taller than the viewport will
            // show.
            const int barra = verticalScrollBar()->sizeHint().width();
            escala = (area.width() - barra) / largura;
            break;
        }
        case Modo::PaginaInteira:
            // The smaller ratio makes both sides fit; an area of 600 x 800 with paper of 2100 x
            // 2970 gives min(0.286, 0.269) = 0.269.
            escala = std::min(area.width() / largura, area.height() / altura);
            break;
    }
    // The same spot of the sheet stays in view across a zoom change.
    const auto fracao = [](const QScrollBar* b) {
        // The scroll position as a fraction of its range, or 0 when the bar cannot scroll, which
        // avoids dividing by zero.
        return b->maximum() > 0 ? double(b->value()) / b->maximum() : 0.0;
    };
    // Read before the sheet is resized, because the resize changes the bars' ranges.
    const double fx = fracao(horizontalScrollBar()), fy = fracao(verticalScrollBar());
    // The 0.02 floor keeps the sheet from getting zero or negative size when the viewport is
    // smaller than the margins.
    folha_->escala = std::max(escala, 0.02);
    folha_->resize(static_cast<int>(largura * folha_->escala),
                   static_cast<int>(altura * folha_->escala));
    // The same fraction is applied to the new range, so a view halfway down stays halfway down.
    horizontalScrollBar()->setValue(static_cast<int>(fx * horizontalScrollBar()->maximum()));
    verticalScrollBar()->setValue(static_cast<int>(fy * verticalScrollBar()->maximum()));
    folha_->update();
}

}  // namespace triador
