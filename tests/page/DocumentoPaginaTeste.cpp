/*
 * Checks DocumentoPagina, the page model the other page tests draw on. It covers paper size and
 * printable area, the point-size and millimetre conversions, and the items each drawing call
 * records with the pen and font current at that moment. It also covers page building and
 * navigation with observer notifications, and text width through a replaceable measurer. Pages are
 * only built between IniciaDocumento and FinalizaDocumento, and their count is published at the
 * end.
 */
#include <gtest/gtest.h>

#include "page/DocumentoPagina.h"

namespace triador {
namespace {

// The default paper is 2100 by 2970 units with 60 units of margin on each side, so 2100 - 120 =
// 1980 wide and 2970 - 120 = 2850 high are printable.
TEST(DocumentoPagina, AreaImprimivelDoA4) {
    DocumentoPagina doc;
    EXPECT_EQ(doc.LarguraPapel(), 2100);
    EXPECT_EQ(doc.AlturaPapel(), 2970);
    EXPECT_EQ(doc.Largura(), 1980);
    EXPECT_EQ(doc.Altura(), 2850);
}

// A figure's own paper: its size and margins give the printable area.
TEST(DocumentoPagina, PapelDeOutroTamanho) {
    DocumentoPagina doc;
    // The third argument is the margin on every side: 1200 - 2 * 40 = 1120 and 800 - 80 = 720.
    doc.Papel(1200, 800, 40);
    EXPECT_EQ(doc.LarguraPapel(), 1200);
    EXPECT_EQ(doc.AlturaPapel(), 800);
    EXPECT_EQ(doc.Largura(), 1120);
    EXPECT_EQ(doc.Altura(), 720);
}

TEST(DocumentoPagina, FatorDosTamanhosEmPontos) {
    DocumentoPagina doc;
    // The expected sizes rise by 3 per point, except from 9 to 10 where they rise by 2.
    const std::pair<int, int> casos[] = {{6, 16},  {7, 19},  {8, 22},  {9, 25},
                                         {10, 27}, {11, 30}, {12, 33}, {13, 36}};
    for (auto [pontos, esperado] : casos) EXPECT_EQ(Fator(doc, pontos), esperado) << pontos;
}

TEST(DocumentoPagina, MilimetrosTruncadosNaAreaImprimivel) {
    DocumentoPagina doc;
    // Millimetres span the whole sheet (210 across, 297 down) but land in the printable area,
    // truncated: 1980 * 195 / 210 = 1838.57 gives 1838, and 2850 * 45 / 297 = 431.8 gives 431.
    EXPECT_EQ(Colunamm(doc, 195), 1838);
    EXPECT_EQ(Linhamm(doc, 45), 431);
    EXPECT_EQ(Colunamm(doc, 25), 235);
    EXPECT_EQ(Colunamm(doc, 175), 1650);
    EXPECT_EQ(Linhamm(doc, 20), 191);
    EXPECT_EQ(Linhamm(doc, 291), 2792);
    // Whole multiples land exactly, never one unit short.
    EXPECT_EQ(Colunamm(doc, 210), 1980);
    EXPECT_EQ(Linhamm(doc, 297), 2850);
    EXPECT_EQ(Colunamm(doc, 105), 990);
    // The reference multiplies before it divides, in integers, so every millimetre from edge to
    // edge must match it exactly.
    for (int mm = 0; mm <= 297; ++mm) EXPECT_EQ(Linhamm(doc, mm), 2850 * mm / 297) << mm;
    for (int mm = 0; mm <= 210; ++mm) EXPECT_EQ(Colunamm(doc, mm), 1980 * mm / 210) << mm;
}

TEST(DocumentoPagina, ItensGuardamFonteECanetaDoMomento) {
    DocumentoPagina doc;
    doc.IniciaDocumento();
    doc.FonteTamanho(33);
    doc.Caneta(10);
    doc.Linha(235, 191, 1838, 191);
    doc.Caneta(1);
    doc.FonteNome("courier new");
    doc.FonteNegrito(true);
    doc.EscreveTexto(10, 20, "Somatório");
    doc.RetanguloArredondado(1, 2, 3, 4);
    doc.Retangulo(5, 6, 7, 8);
    doc.RetanguloCheio(9, 10, 11, 12, 300);
    doc.FinalizaDocumento();

    ASSERT_EQ(doc.QuantidadePaginas(), 1);
    const auto& itens = doc.PaginaNumero(1).itens;
    // Five drawing calls give five items, and each keeps the pen and font set before it, so the
    // line keeps pen 10 although the pen later becomes 1.
    ASSERT_EQ(itens.size(), 5u);
    EXPECT_EQ(itens[0].tipo, ItemPagina::Tipo::Linha);
    EXPECT_EQ(itens[0].caneta, 10);
    EXPECT_EQ(itens[0].x1, 235);
    EXPECT_EQ(itens[0].x2, 1838);
    EXPECT_EQ(itens[1].tipo, ItemPagina::Tipo::Texto);
    EXPECT_EQ(itens[1].texto, "Somatório");
    EXPECT_EQ(itens[1].fonte, (FontePagina{"courier new", 33, true}));
    EXPECT_EQ(itens[1].caneta, 1);
    EXPECT_EQ(itens[2].raioX, 30);
    EXPECT_EQ(itens[2].raioY, 30);
    EXPECT_EQ(itens[3].tipo, ItemPagina::Tipo::Retangulo);
    EXPECT_EQ(itens[4].tipo, ItemPagina::Tipo::RetanguloCheio);
    EXPECT_EQ(itens[4].cinza, 255) << "a grey past white is white";
}

TEST(DocumentoPagina, PaginasNavegacaoENotificacoes) {
    DocumentoPagina doc;
    int avisos = 0;
    const Inscricao inscricao = doc.Observa([&] { ++avisos; });
    EXPECT_EQ(doc.PaginaAtual(), 0);

    doc.IniciaDocumento();
    doc.EscreveTexto(0, 0, "1");
    doc.NovaPagina();
    doc.NovaPagina();
    doc.EscreveTexto(0, 0, "3");
    EXPECT_TRUE(doc.Ocupado());
    EXPECT_EQ(doc.QuantidadePaginas(), 0) << "the count is final only at the end";
    doc.FinalizaDocumento();
    EXPECT_FALSE(doc.Ocupado());
    // The observer was added before IniciaDocumento, yet only the finish notifies; writes and page
    // breaks do not.
    EXPECT_EQ(avisos, 1);
    EXPECT_EQ(doc.QuantidadePaginas(), 3);
    EXPECT_EQ(doc.PaginaAtual(), 1);
    EXPECT_EQ(doc.PaginaNumero(3).itens.at(0).texto, "3");
    EXPECT_TRUE(doc.PaginaNumero(2).itens.empty());

    // Pages out of range are clamped to 1..3, and each real change notifies once.
    doc.IrParaPagina(99);
    EXPECT_EQ(doc.PaginaAtual(), 3);
    doc.IrParaPagina(-4);
    EXPECT_EQ(doc.PaginaAtual(), 1);
    EXPECT_EQ(avisos, 3);
    doc.IrParaPagina(1);
    EXPECT_EQ(avisos, 3) << "no change, no notification";

    // A new document discards the old pages.
    doc.IniciaDocumento();
    doc.EscreveTexto(0, 0, "novo");
    doc.FinalizaDocumento();
    EXPECT_EQ(doc.QuantidadePaginas(), 1);
    EXPECT_EQ(doc.PaginaNumero(1).itens.at(0).texto, "novo");

    doc.Limpa();
    EXPECT_EQ(doc.QuantidadePaginas(), 0);
    EXPECT_EQ(doc.PaginaAtual(), 0);
    // Rebuilding and clearing add two notifications; with no pages left, navigation stays at 0 and
    // writing outside a document records nothing.
    EXPECT_EQ(avisos, 5);
    doc.IrParaPagina(1);
    EXPECT_EQ(doc.PaginaAtual(), 0);
    doc.EscreveTexto(0, 0, "fora de documento");
    EXPECT_EQ(doc.QuantidadePaginas(), 0);
}

struct MedidorContaBytes final : MedidorTexto {
    int Largura(const FontePagina& f, std::string_view t) const override {
        return static_cast<int>(t.size()) * f.tamanho;
    }
};

TEST(DocumentoPagina, LarguraDoTextoPeloMedidor) {
    DocumentoPagina doc;
    doc.FonteTamanho(27);  // 36 units high: 18 per character in the fallback
    EXPECT_EQ(AlturaCaractere(27), 36);
    EXPECT_EQ(AlturaCaractere(16), 21);
    // Without a measurer each character is half the character height wide, 36 / 2 = 18; ê counts
    // as one of the 8 characters.
    EXPECT_EQ(doc.LarguraTexto("Convênio"), 8 * 18);
    doc.Medidor(std::make_shared<MedidorContaBytes>());
    // The byte-counting measurer sees 9 bytes, since ê takes two in UTF-8, times size 27.
    EXPECT_EQ(doc.LarguraTexto("Convênio"), 9 * 27);
}

}  // namespace
}  // namespace triador
