#include <gtest/gtest.h>

#include <algorithm>

#include "ConjuntoTotais.h"
#include "workbench/TotaisGrupoGrafico.h"
#include "workbench/TotaisGrupoTexto.h"

namespace triador {
namespace {

using teste::ConjuntoTotais;
using Tipo = ItemPagina::Tipo;

TotaisGrupos Totais(const ConjuntoTotais& c, Agrupamento por) {
    auto r = c.Totaliza(por);
    EXPECT_TRUE(r.Feito()) << r.Texto();
    return r.valor;
}

std::vector<const ItemPagina*> DoTipo(const Pagina& p, Tipo tipo) {
    std::vector<const ItemPagina*> itens;
    for (const ItemPagina& i : p.itens)
        if (i.tipo == tipo) itens.push_back(&i);
    return itens;
}

bool TemTexto(const Pagina& p, const std::string& texto) {
    return std::ranges::any_of(p.itens, [&](const ItemPagina& i) { return i.texto == texto; });
}

// What of a page passes outside the area from (x0, y0) to (x1, y1): texts by their measured
// width and character height.
std::vector<std::string> ForaDaArea(DocumentoPagina& doc, const Pagina& p, int x0, int y0, int x1,
                                    int y1) {
    std::vector<std::string> fora;
    for (const ItemPagina& i : p.itens) {
        const bool texto = i.tipo == Tipo::Texto;
        doc.FonteTamanho(i.fonte.tamanho);
        doc.FonteNegrito(i.fonte.negrito);
        const int direita = texto ? i.x1 + doc.LarguraTexto(i.texto) : std::max(i.x1, i.x2);
        const int baixo = texto ? i.y1 + AlturaCaractere(i.fonte.tamanho) : std::max(i.y1, i.y2);
        const int esquerda = texto ? i.x1 : std::min(i.x1, i.x2);
        const int topo = texto ? i.y1 : std::min(i.y1, i.y2);
        if (esquerda < x0 || topo < y0 || direita > x1 || baixo > y1)
            fora.push_back(texto ? i.texto : "linha ou retângulo");
    }
    return fora;
}

// The 27 UFs and "EX", a document each, the amounts growing with the position.
std::vector<gerador::DocumentoGerado> VinteEOitoUFs() {
    static const char* const kUFs[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA",
                                       "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR", "RJ", "RN",
                                       "RO", "RR", "RS", "SC", "SE", "SP", "TO", "EX"};
    std::vector<gerador::DocumentoGerado> docs;
    for (std::size_t k = 0; k < std::size(kUFs); ++k) {
        gerador::DocumentoGerado d;
        d.uf = kUFs[k];
        d.itens[0].valor = d.itens[0].bcicms = 1000000 * static_cast<std::int64_t>(k + 1);
        d.itens[0].icms = d.itens[0].bcicms * 18 / 100;
        docs.push_back(d);
    }
    return docs;
}

// A row per group: its label, a bar as long as its amount from the zero line, the amount; the
// page as tall as the chart.
TEST(TotaisGrupoGrafico, BarrasProporcionaisAosValores) {
    ConjuntoTotais c;
    DocumentoPagina doc;
    MontaGraficoTotais(doc, Totais(c, Agrupamento::UF), 0, SeparadoresBrasileiros());
    ASSERT_EQ(doc.QuantidadePaginas(), 1);
    const Pagina& p = doc.PaginaNumero(1);
    EXPECT_EQ(doc.LarguraPapel(), 1000);
    EXPECT_EQ(doc.AlturaPapel(), 1550) << "as tall as 28 groups need";
    EXPECT_TRUE(TemTexto(p, "Valor Total por UF"));
    for (const char* t : {"EX", "MG", "RJ", "SP", "30,00", "35,00", "57,00", "174,30"})
        EXPECT_TRUE(TemTexto(p, t)) << t;
    const auto barras = DoTipo(p, Tipo::RetanguloCheio);
    ASSERT_EQ(barras.size(), 4u);
    const int zero = barras[0]->x1;
    const std::int64_t valores[] = {3000, 3500, 5700, 17430};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(barras[i]->x1, zero);
        EXPECT_NEAR(static_cast<double>(barras[i]->x2 - zero) / (barras[3]->x2 - zero),
                    static_cast<double>(valores[i]) / 17430, 0.005)
            << i;
        EXPECT_GT(barras[i]->y1, i > 0 ? barras[i - 1]->y2 : 0);
    }
    EXPECT_EQ(ForaDaArea(doc, p, 30, 30, 970, doc.AlturaPapel() - 30), std::vector<std::string>{});
}

// A negative amount's bar runs to the left of the zero line; the cancelled records' bar is
// lighter and the note says they are outside the total.
TEST(TotaisGrupoGrafico, NegativosECancelados) {
    ConjuntoTotais c;
    c.Planta(TipoArquivo::Mestre, 3, Mestre::ValorTotal, "000000012345");
    DocumentoPagina doc;
    MontaGraficoTotais(doc, Totais(c, Agrupamento::Classificacao), 0, SeparadoresBrasileiros());
    const auto barras = DoTipo(doc.PaginaNumero(1), Tipo::RetanguloCheio);
    ASSERT_EQ(barras.size(), 4u);
    EXPECT_EQ(barras[3]->x2, barras[0]->x1) << "0901 ends at the zero line";
    EXPECT_LT(barras[3]->x1, barras[0]->x1);
    EXPECT_TRUE(TemTexto(doc.PaginaNumero(1), "-25,00"));

    MontaGraficoTotais(doc, Totais(c, Agrupamento::Situacao), 0, SeparadoresBrasileiros());
    const auto situacao = DoTipo(doc.PaginaNumero(1), Tipo::RetanguloCheio);
    ASSERT_EQ(situacao.size(), 2u);
    EXPECT_LT(situacao[0]->cinza, situacao[1]->cinza);
    EXPECT_TRUE(TemTexto(doc.PaginaNumero(1), kNotaCancelados));
}

// The printed report keeps 10 mm from every edge of A4, its table and chart on as many pages
// as they take, whatever the number of groups.
TEST(TotaisGrupoGrafico, PaginasImpressasDentroDasMargens) {
    struct Caso {
        Agrupamento por;
        int paginas;
    };
    ConjuntoTotais ufs("v_02", false, VinteEOitoUFs());
    DocumentoPagina tela;
    MontaGraficoTotais(tela, Totais(ufs, Agrupamento::UF), 0, SeparadoresBrasileiros());
    EXPECT_EQ(tela.AlturaPapel(), 1550) << "28 groups on the screen's page";
    EXPECT_EQ(ForaDaArea(tela, tela.PaginaNumero(1), 30, 30, 970, 1520),
              std::vector<std::string>{});
    for (const Caso caso : {Caso{Agrupamento::UF, 2}, Caso{Agrupamento::Modelo, 1}}) {
        SCOPED_TRACE(Definicao(caso.por).nome);
        DocumentoPagina doc;
        MontaPaginasTotais(doc, Totais(ufs, caso.por), 0, SeparadoresBrasileiros());
        EXPECT_EQ(doc.QuantidadePaginas(), caso.paginas);
        EXPECT_EQ(doc.LarguraPapel(), 2100);
        EXPECT_TRUE(
            TemTexto(doc.PaginaNumero(1), std::string("Totais por ") + Definicao(caso.por).titulo));
        int barras = 0;
        for (int n = 1; n <= doc.QuantidadePaginas(); ++n) {
            const Pagina& p = doc.PaginaNumero(n);
            EXPECT_EQ(ForaDaArea(doc, p, 100, 100, 2000, 2870), std::vector<std::string>{}) << n;
            barras += static_cast<int>(DoTipo(p, Tipo::RetanguloCheio).size());
        }
        EXPECT_EQ(barras, caso.por == Agrupamento::UF ? 28 : 1);
    }

    // More groups than a page holds: the chart's rows go on over the next pages.
    std::vector<gerador::DocumentoGerado> docs(150);
    for (std::size_t k = 0; k < docs.size(); ++k)
        docs[k].itens[0].classificacao = ZerosEsquerda(static_cast<std::int64_t>(k), 4);
    ConjuntoTotais muitos("v_02", false, docs);
    DocumentoPagina doc;
    MontaPaginasTotais(doc, Totais(muitos, Agrupamento::Classificacao), 0,
                       SeparadoresBrasileiros());
    EXPECT_GE(doc.QuantidadePaginas(), 5);
    std::size_t barras = 0;
    for (int n = 1; n <= doc.QuantidadePaginas(); ++n) {
        const Pagina& p = doc.PaginaNumero(n);
        EXPECT_EQ(ForaDaArea(doc, p, 100, 100, 2000, 2870), std::vector<std::string>{}) << n;
        barras += DoTipo(p, Tipo::RetanguloCheio).size();
    }
    EXPECT_EQ(barras, 150u);
}

}  // namespace
}  // namespace triador
