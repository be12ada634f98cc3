// Report lines on paper: margins a printer can print, wrapped lines indented, page breaks.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <string>
#include <vector>

#include "page/LinhasImpressas.h"
#include "support/AplicacaoQt.h"

namespace triador {
namespace {

constexpr int kDpi = 600;
double Pixels(double mm) { return mm * kDpi / 25.4; }

// The text area stays 10 mm from every edge of the paper, whatever the printer's own margins;
// larger printer margins are kept as they are.
TEST(LinhasImpressas, AreaFicaADezMilimetrosDasBordasDoPapel) {
    const struct {
        double margemImpressora;  // mm, on every side
        bool paginaInteira;
        double esperadaDaBorda;  // mm from the paper's edge to the text
    } casos[] = {
        {3.6, false, 10.0},
        {0.0, false, 10.0},
        {0.0, true, 10.0},
        {25.0, false, 25.0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.margemImpressora);
        const QMarginsF margens(c.margemImpressora, c.margemImpressora, c.margemImpressora,
                                c.margemImpressora);
        QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, margens,
                           QPageLayout::Millimeter);
        if (c.paginaInteira) layout.setMode(QPageLayout::FullPageMode);
        const QRectF area = AreaDeTexto(layout, kDpi, c.paginaInteira);
        // Back to the paper's coordinates: the painter starts at the printable corner.
        const QPointF canto =
            c.paginaInteira ? QPointF(0, 0) : QPointF(layout.paintRectPixels(kDpi).topLeft());
        const QRectF papel = layout.fullRectPixels(kDpi);
        const QRectF naFolha = area.translated(canto);
        EXPECT_NEAR(naFolha.left(), Pixels(c.esperadaDaBorda), 2);
        EXPECT_NEAR(naFolha.top(), Pixels(c.esperadaDaBorda), 2);
        EXPECT_NEAR(papel.right() - naFolha.right(), Pixels(c.esperadaDaBorda), 2);
        EXPECT_NEAR(papel.bottom() - naFolha.bottom(), Pixels(c.esperadaDaBorda), 2);
    }
}

// A long line wraps within the width; its continuation lines are indented and together they
// hold the whole text. A short line stays whole at the left edge.
TEST(LinhasImpressas, LinhaLongaQuebraComRecuo) {
    teste::GaranteAplicacao();
    QImage folha(2000, 3000, QImage::Format_RGB32);
    const QFont fonte(QStringLiteral("Liberation Mono"), 10);
    std::string longa = "Valor Total do arquivo Mestre divergente:";
    for (int i = 0; i < 12; ++i) longa += " registro " + std::to_string(1000 + i) + " de 9999";
    const QSizeF area(800, 3000);
    const std::vector<PedacoImpresso> pedacos = DispoeLinhas({"curta", longa}, fonte, &folha, area);
    ASSERT_GT(pedacos.size(), 3u);
    EXPECT_EQ(pedacos[0].texto, QStringLiteral("curta"));
    EXPECT_EQ(pedacos[0].origem.x(), 0);
    EXPECT_EQ(pedacos[1].origem.x(), 0);  // the long line's first piece
    QString junto;
    const QFontMetricsF metricas(QFont(fonte, &folha));
    for (std::size_t i = 1; i < pedacos.size(); ++i) {
        const PedacoImpresso& p = pedacos[i];
        if (i > 1) {
            EXPECT_GT(p.origem.x(), 0) << i;  // continuation lines are indented
        }
        EXPECT_LE(p.origem.x() + metricas.horizontalAdvance(p.texto.trimmed()), area.width())
            << p.texto.toStdString();
        EXPECT_GT(p.origem.y(), pedacos[i - 1].origem.y());
        junto += p.texto;
    }
    EXPECT_EQ(junto, QString::fromStdString(longa));
}

// A line that starts with blanks keeps its continuation lines right of its own text, not of
// the page's edge; a line all of blanks wider than half the area keeps half for its text.
TEST(LinhasImpressas, RecuoContaOsBrancosDoInicio) {
    teste::GaranteAplicacao();
    QImage folha(2000, 3000, QImage::Format_RGB32);
    const QFont fonte(QStringLiteral("Liberation Mono"), 10);
    const QFontMetricsF metricas(QFont(fonte, &folha));
    std::string palavras;
    for (int i = 0; i < 30; ++i) palavras += " nota " + std::to_string(100 + i);
    const struct {
        int brancos;
        double area;
        double recuoMinimo;  // past the page's edge, for every continuation line
    } casos[] = {
        {10, 800, metricas.horizontalAdvance(QString(10, u' '))},
        {0, 800, 0},
        {200, 800, 399},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.brancos);
        const std::string linha = std::string(static_cast<std::size_t>(c.brancos), ' ') + palavras;
        const auto pedacos = DispoeLinhas({linha}, fonte, &folha, QSizeF(c.area, 3000));
        ASSERT_GT(pedacos.size(), 2u);
        EXPECT_EQ(pedacos[0].origem.x(), 0);
        QString junto = pedacos[0].texto;
        for (std::size_t i = 1; i < pedacos.size(); ++i) {
            EXPECT_GT(pedacos[i].origem.x(), c.recuoMinimo) << i;
            EXPECT_LE(pedacos[i].origem.x(), c.area / 2) << i;
            junto += pedacos[i].texto;
        }
        EXPECT_EQ(junto, QString::fromStdString(linha));
    }
}

// Lines that do not fit what is left of a page go to the next one, each page starting at its
// top; nothing is written below the area.
TEST(LinhasImpressas, QuebraDePaginaSemPassarDaArea) {
    teste::GaranteAplicacao();
    QImage folha(1000, 1000, QImage::Format_RGB32);
    const QFont fonte(QStringLiteral("Liberation Mono"), 10);
    std::vector<std::string> linhas;
    for (int i = 0; i < 40; ++i) linhas.push_back("linha " + std::to_string(i));
    const QSizeF area(600, 200);
    const std::vector<PedacoImpresso> pedacos = DispoeLinhas(linhas, fonte, &folha, area);
    ASSERT_EQ(pedacos.size(), linhas.size());
    EXPECT_GT(pedacos.back().pagina, 1);
    for (std::size_t i = 0; i < pedacos.size(); ++i) {
        EXPECT_LE(pedacos[i].origem.y(), area.height()) << i;
        if (i > 0 && pedacos[i].pagina != pedacos[i - 1].pagina) {
            EXPECT_EQ(pedacos[i].pagina, pedacos[i - 1].pagina + 1);
            EXPECT_LT(pedacos[i].origem.y(), pedacos[i - 1].origem.y());  // back at the top
        }
    }
}

}  // namespace
}  // namespace triador
