/*
 * Checks how page documents reach Qt. FonteQt maps page font names to Liberation families and
 * pixel sizes, and MedidorQt measures with those same fonts. EscalaParaFolha with PintaPagina
 * draws a page onto a device scaled to its size, and GravaPdf writes every page to an A4 PDF.
 * ImprimeDocumento prints only a finished document that is not already printing, and refuses
 * output paths that would overwrite its source files. Painting is checked by counting dark pixels
 * in millimetre rectangles of an image with four pixels per millimetre.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <fstream>

#include "formats/Erros.h"
#include "page/ImpressaoPagina.h"
#include "page/PintorPagina.h"
#include "support/AplicacaoQt.h"
#include "support/Arquivos.h"
#include "support/PastaTemporaria.h"

namespace triador {
namespace {

class PintorPagina : public ::testing::Test {
  protected:
    // Qt fonts and painters need an application object, so each test ensures one exists first.
    void SetUp() override { teste::GaranteAplicacao(); }
};

TEST_F(PintorPagina, FontesGemeasEAlturaDoCaractere) {
    const struct {
        const char* nome;
        const char* familia;
    } casos[] = {{"arial", "Liberation Sans"},
                 {"courier new", "Liberation Mono"},
                 {"courier", "Liberation Mono"}};
    for (const auto& c : casos) {
        const QFont f = FonteQt({c.nome, 27, false});
        EXPECT_EQ(QFontInfo(f).family(), c.familia) << c.nome;
        EXPECT_EQ(f.pixelSize(), 36) << c.nome;  // 27 * 96 / 72
    }
    EXPECT_TRUE(QFontInfo(FonteQt({"arial", 25, true})).bold());
    // The em height (the cell less its internal leading) is 44 units for 33: the Liberation
    // Sans cell is 2288 / 2048 em.
    const QFontMetricsF m(FonteQt({"arial", 33, false}));
    EXPECT_NEAR(m.ascent() + m.descent(), 44 * 2288.0 / 2048, 0.5);
}

TEST_F(PintorPagina, MedidorUsaAsMesmasFontes) {
    const MedidorQt medidor;
    const FontePagina arial{"arial", 33, false};
    const FontePagina mono{"courier new", 25, false};
    // Liberation Mono advances are 0.6 em: 13 characters of 33 units.
    EXPECT_NEAR(medidor.Largura(mono, "     1.234,56"), 13 * 0.6 * 33, 1);
    EXPECT_LT(medidor.Largura(arial, "iiii"), medidor.Largura(arial, "MMMM"));
    // UTF-8 text is measured by characters: Ã has the advance of A.
    EXPECT_EQ(medidor.Largura(arial, "ÃÃÃÃ"), medidor.Largura(arial, "AAAA"));
    EXPECT_GT(medidor.Largura({"arial", 33, true}, "governo"), medidor.Largura(arial, "governo"));
}

// Builds a finished two-page document: page 1 has a 1 mm rule drawn with pen 10, a rounded box and
// text inside that box; page 2 has one text.
DocumentoPagina DuasPaginas() {
    DocumentoPagina doc;
    doc.IniciaDocumento();
    doc.Caneta(10);
    doc.Linha(235, 191, 1838, 191);
    doc.Caneta(1);
    doc.RetanguloArredondado(235, 518, 1508, 604);
    doc.EscreveTexto(245, 556, "Razão Social");
    doc.NovaPagina();
    doc.EscreveTexto(245, 200, "segunda página");
    doc.FinalizaDocumento();
    return doc;
}

// Counts pixels darker than grey 160; QRect's bottom and right are inclusive, so the loops cover
// exactly the rectangle's height and width.
int PixelsEscuros(const QImage& img, QRect area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) n += qGray(img.pixel(x, y)) < 160;
    return n;
}

TEST_F(PintorPagina, PintaNasPosicoesEmUnidadesDaPagina) {
    const DocumentoPagina doc = DuasPaginas();
    // 840 by 1188 pixels is 210 by 297 mm at four pixels each, so EscalaParaFolha maps 10 page
    // units to 4 pixels.
    QImage img(840, 1188, QImage::Format_RGB32);  // four pixels per millimetre
    img.fill(Qt::white);
    {
        QPainter p(&img);
        EscalaParaFolha(p, doc, img.width(), img.height());
        PintaPagina(p, doc.PaginaNumero(1));
    }
    // Millimetres to pixels.
    const auto mm = [](double x, double y, double l, double a) {
        // Truncates to whole pixels: mm(30, 18.7, 140, 0.8) becomes a 560 by 3 strip at (120, 74).
        return QRect(int(x * 4), int(y * 4), int(l * 4), int(a * 4));
    };
    // The 1 mm rule at y 19.1 mm from x 23.5 to 183.8 mm.
    EXPECT_GT(PixelsEscuros(img, mm(30, 18.7, 140, 0.8)), 140 * 4 * 2);
    EXPECT_EQ(PixelsEscuros(img, mm(185, 18, 20, 3)), 0);
    // The box's left side at x 23.5 mm between y 53 and 59 mm, the text inside the box.
    EXPECT_GT(PixelsEscuros(img, mm(23.3, 53, 0.5, 6)), 20);
    EXPECT_GT(PixelsEscuros(img, mm(25, 55.6, 20, 3)), 40);
    // The text was placed at y 556, that is 55.6 mm, and the band from 52.5 to 55.3 mm stays
    // white, so text is drawn downward from its y.
    EXPECT_EQ(PixelsEscuros(img, mm(25, 52.5, 20, 2.8)), 0) << "no text above its cell";
    // Nothing above the rule.
    EXPECT_EQ(PixelsEscuros(img, mm(0, 0, 210, 18)), 0);
}

// A filled box is its grey inside, its outline in the pen; an empty box stays white inside.
TEST_F(PintorPagina, RetanguloCheioNoCinzaDado) {
    DocumentoPagina doc;
    // Zero margin and an image the paper's size give one pixel per unit.
    doc.Papel(400, 200, 0);
    doc.IniciaDocumento();
    doc.RetanguloCheio(20, 20, 180, 180, 128);
    doc.Retangulo(220, 20, 380, 180);
    doc.FinalizaDocumento();
    QImage img(400, 200, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        EscalaParaFolha(p, doc, img.width(), img.height());
        PintaPagina(p, doc.PaginaNumero(1));
    }
    // Along y 100: inside the filled box is the grey 128, its edge at x 20 is the black pen, the
    // empty box is white inside with its edge at 220 black, and the gap at 200 is untouched.
    EXPECT_EQ(qGray(img.pixel(100, 100)), 128);
    EXPECT_EQ(qGray(img.pixel(20, 100)), 0);
    EXPECT_EQ(qGray(img.pixel(300, 100)), 255);
    EXPECT_EQ(qGray(img.pixel(220, 100)), 0);
    EXPECT_EQ(qGray(img.pixel(200, 100)), 255);
}

TEST_F(PintorPagina, PdfA4ComTodasAsPaginas) {
    teste::PastaTemporaria pasta;
    const QString caminho = QString::fromStdString((pasta / "recibo.pdf").string());
    const DocumentoPagina doc = DuasPaginas();
    GravaPdf(doc, caminho, "Recibo de Entrega", {});
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    // The three endings keep "/Type /Pages" from being counted as a page.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "),
              2);
    // 595 points is the width of A4.
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 595"));
    EXPECT_TRUE(pdf.contains("LiberationSans")) << "the font is embedded";

    // The path treats the PDF just written as a folder, so it cannot be created and GravaPdf
    // throws ErroArquivo.
    EXPECT_THROW(GravaPdf(doc, caminho + "/nao/existe.pdf", "x", {}), ErroArquivo);
}

TEST_F(PintorPagina, ImpressaoIgnoradaSemPaginaOuDuranteAMontagem) {
    teste::PastaTemporaria pasta;
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(QString::fromStdString((pasta / "saida.pdf").string()));

    DocumentoPagina vazio;
    // An empty document prints nothing, and no output file is created.
    EXPECT_FALSE(ImprimeDocumento(vazio, impressora, "Recibo de Entrega", {}));
    EXPECT_FALSE(QFile::exists(impressora.outputFileName()));

    DocumentoPagina doc = DuasPaginas();
    // IniciaDocumento puts the document back into building and discards its pages, which is why it
    // is rebuilt further down.
    doc.IniciaDocumento();
    EXPECT_FALSE(ImprimeDocumento(doc, impressora, "Recibo de Entrega", {})) << "being built";
    doc.FinalizaDocumento();
    doc.MarcaImpressao(true);
    EXPECT_FALSE(ImprimeDocumento(doc, impressora, "Recibo de Entrega", {})) << "being printed";
    doc.MarcaImpressao(false);

    doc = DuasPaginas();
    EXPECT_TRUE(ImprimeDocumento(doc, impressora, "Recibo de Entrega", {}));
    // A successful print clears the printing mark and names the job with the title.
    EXPECT_FALSE(doc.Imprimindo());
    EXPECT_EQ(impressora.docName(), "Recibo de Entrega");
    EXPECT_EQ(impressora.pageLayout().pageSize().id(), QPageSize::A4);
    QFile f(impressora.outputFileName());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF-"));
}

// Printing to a file never replaces a file the document was made from, nor a folder.
TEST_F(PintorPagina, ImpressaoEmArquivoNaoSubstituiOrigem) {
    teste::PastaTemporaria pasta;
    // The source file, a folder named like a PDF and a symbolic link to the source are each tried
    // as output. Every attempt throws ErroArquivo and clears the printing mark, and the source's
    // bytes and the folder's emptiness survive.
    const auto origem = pasta / "SP0011207NI.001";
    { std::ofstream(origem) << "registros"; }
    std::filesystem::create_directory(pasta / "pasta.pdf");
    std::filesystem::create_symlink(origem, pasta / "atalho.pdf");
    for (const char* nome : {"SP0011207NI.001", "atalho.pdf", "pasta.pdf"}) {
        QPrinter impressora(QPrinter::HighResolution);
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(QString::fromStdString((pasta / nome).string()));
        DocumentoPagina doc = DuasPaginas();
        EXPECT_THROW(ImprimeDocumento(doc, impressora, "Espelho", {origem}), ErroArquivo) << nome;
        EXPECT_FALSE(doc.Imprimindo());
    }
    EXPECT_EQ(teste::LeArquivo(origem), "registros");
    EXPECT_TRUE(std::filesystem::is_empty(pasta / "pasta.pdf"));
}

}  // namespace
}  // namespace triador
