/*
 * Checks VisualizacaoPagina, the scrolling preview of a DocumentoPagina. It covers its three zoom
 * modes and the scale each gives, and how it follows the document's notifications for as long as
 * it exists. It also covers how the sheet widget is resized to new paper, and Ctrl-key page
 * navigation kept within the document. Widgets are shown so that viewport sizes are real.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QScrollBar>

#include "page/VisualizacaoPagina.h"
#include "support/AplicacaoQt.h"

namespace triador {
namespace {

class VisualizacaoPaginaTeste : public ::testing::Test {
  protected:
    void SetUp() override { teste::GaranteAplicacao(); }
};

void TresPaginas(DocumentoPagina& doc) {
    doc.IniciaDocumento();
    doc.NovaPagina();
    doc.NovaPagina();
    doc.FinalizaDocumento();
}

TEST_F(VisualizacaoPaginaTeste, ZoomPercentualLarguraEPaginaInteira) {
    DocumentoPagina doc;
    VisualizacaoPagina v(doc);
    v.resize(600, 500);
    v.show();
    EXPECT_EQ(v.ModoZoom(), VisualizacaoPagina::Modo::PaginaInteira) << "starts whole page";
    const QSize area = v.maximumViewportSize();
    // The whole sheet fits, and since its height is the limit it comes within 30 pixels of the
    // viewport's height.
    EXPECT_LE(2970 * v.Escala(), area.height());
    EXPECT_LE(2100 * v.Escala(), area.width());
    EXPECT_GT(2970 * v.Escala(), area.height() - 30) << "the height fills the view";

    v.DefinePercentual(100);
    const double cem = v.Escala();
    // At 100 % one unit is 1/254 inch: at 96 dpi that is 0.378 pixels, so 2100 units make about
    // 793 pixels.
    EXPECT_DOUBLE_EQ(cem, v.logicalDpiX() / 254.0);
    for (int pct : {50, 150, 200}) {
        v.DefinePercentual(pct);
        EXPECT_DOUBLE_EQ(v.Escala(), cem * pct / 100.0) << pct;
    }
    EXPECT_EQ(v.widget()->width(), static_cast<int>(2100 * v.Escala()));

    v.AjustaLargura();
    EXPECT_LE(2100 * v.Escala(), area.width());
    // Width fit leaves at most 60 pixels spare, and the A4 height then overflows, so the view
    // scrolls.
    EXPECT_GT(2100 * v.Escala(), area.width() - 60);
    EXPECT_GT(2970 * v.Escala(), area.height()) << "a page-wide sheet scrolls";

    // Fitting follows the window's size; a percentage does not.
    v.resize(900, 500);
    // Width fit is redone on resize, so the wider window raises the scale.
    EXPECT_GT(v.Escala(), 500.0 / 2100);
    v.DefinePercentual(50);
    const double meio = v.Escala();
    v.resize(400, 300);
    EXPECT_DOUBLE_EQ(v.Escala(), meio);
}

TEST_F(VisualizacaoPaginaTeste, SegueAsMudancasDoDocumento) {
    DocumentoPagina doc;
    int avisosJanela = 0;
    const Inscricao inscricao = doc.Observa([&] { ++avisosJanela; });
    {
        VisualizacaoPagina v(doc);
        int mudou = 0;
        QObject::connect(&v, &VisualizacaoPagina::mudou, [&] { ++mudou; });
        TresPaginas(doc);
        doc.IrParaPagina(3);
        doc.Limpa();
        // Finishing the three pages, moving to page 3 and clearing each emit mudou once, and the
        // window's own observer still receives all three.
        EXPECT_EQ(mudou, 3);
        EXPECT_EQ(avisosJanela, 3) << "the window's own hook still runs";
    }
    // The preview is gone: notifications no longer reach it.
    TresPaginas(doc);
    // Only the window's observer counts the rebuild, so the preview's subscription ended with the
    // preview.
    EXPECT_EQ(avisosJanela, 4);
}

// A figure whose paper grows with what it draws: the sheet takes the new proportions.
TEST_F(VisualizacaoPaginaTeste, PapelNovoRedimensionaAFolha) {
    DocumentoPagina doc;
    VisualizacaoPagina v(doc);
    v.resize(600, 500);
    v.show();
    for (const QSize papel : {QSize(1400, 700), QSize(1400, 2800)}) {
        doc.Papel(papel.width(), papel.height(), 30);
        TresPaginas(doc);
        const QSize area = v.maximumViewportSize();
        EXPECT_LE(papel.width() * v.Escala(), area.width());
        EXPECT_LE(papel.height() * v.Escala(), area.height());
        // The sheet widget takes the new paper at the current scale, truncated, first for a wide
        // paper and then for a tall one.
        EXPECT_EQ(v.widget()->height(), static_cast<int>(papel.height() * v.Escala()));
        EXPECT_EQ(v.widget()->width(), static_cast<int>(papel.width() * v.Escala()));
    }
}

TEST_F(VisualizacaoPaginaTeste, NavegacaoPorTeclasLimitadaAoDocumento) {
    DocumentoPagina doc;
    VisualizacaoPagina v(doc);
    // Sends Ctrl plus a key to the preview and reads back the document's current page.
    const auto tecla = [&](int k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::ControlModifier);
        QApplication::sendEvent(&v, &e);
        return doc.PaginaAtual();
    };
    EXPECT_EQ(tecla(Qt::Key_PageDown), 0) << "no document, no page";
    TresPaginas(doc);
    // PageDown moves one page and End goes to the last; at either end PageUp and PageDown stay
    // put, and Home returns to 1.
    EXPECT_EQ(tecla(Qt::Key_PageDown), 2);
    EXPECT_EQ(tecla(Qt::Key_End), 3);
    EXPECT_EQ(tecla(Qt::Key_PageDown), 3);
    EXPECT_EQ(tecla(Qt::Key_PageUp), 2);
    EXPECT_EQ(tecla(Qt::Key_Home), 1);
    EXPECT_EQ(tecla(Qt::Key_PageUp), 1);

    // A new page is shown from its top.
    v.resize(500, 400);
    v.show();
    v.DefinePercentual(200);
    v.verticalScrollBar()->setValue(v.verticalScrollBar()->maximum());
    ASSERT_GT(v.verticalScrollBar()->value(), 0);
    // At 200 % the sheet scrolls, and moving to the next page resets the vertical scroll to its
    // top.
    v.Proxima();
    EXPECT_EQ(doc.PaginaAtual(), 2);
    EXPECT_EQ(v.verticalScrollBar()->value(), 0);
}

}  // namespace
}  // namespace triador
