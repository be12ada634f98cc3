/*
 * Checks the page that MontaPaginaRecibo draws into a DocumentoPagina from the texts of a
 * generated control file. The tests cover where each item lands and in which font and pen, how the
 * two header lines are centred, what an absent Mestre block leaves out, and how a second receipt
 * replaces the first. Textos builds the texts the way the receipt reader does and throws when the
 * file is refused. TextoNaPagina and TemCaixa look items up on the finished page by text or by
 * exact corners.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ArquivoRecibo.h"
#include "receipt/PaginaRecibo.h"

namespace triador {
namespace {

using Tipo = ItemPagina::Tipo;

// Throws std::runtime_error carrying the refusal text, so a bad fixture fails the test with its
// message instead of handing on an unset value.
TextosRecibo Textos(const std::string& arquivo) {
    const LeituraRecibo l = MontaTextosRecibo(arquivo, "SP0011207NC.001", SeparadoresBrasileiros());
    if (!l.Feito()) throw std::runtime_error(l.Texto());
    return l.valor;
}

// Returns the first text item whose text matches exactly, or nullptr when there is none. It cannot
// tell apart labels that appear twice, which is why the date label is gathered by hand further
// down.
const ItemPagina* TextoNaPagina(const Pagina& p, const std::string& texto) {
    auto it = std::find_if(p.itens.begin(), p.itens.end(), [&](const ItemPagina& i) {
        return i.tipo == Tipo::Texto && i.texto == texto;
    });
    return it == p.itens.end() ? nullptr : &*it;
}

// Only an item with the same type and all four corners equal counts as a match; a shape one unit
// off is not found.
bool TemCaixa(const Pagina& p, Tipo tipo, int x1, int y1, int x2, int y2) {
    return std::any_of(p.itens.begin(), p.itens.end(), [&](const ItemPagina& i) {
        return i.tipo == tipo && i.x1 == x1 && i.y1 == y1 && i.x2 == x2 && i.y2 == y2;
    });
}

TEST(PaginaRecibo, ItensNasPosicoesEmUnidadesDaPagina) {
    teste::PastaTemporaria pasta;
    const TextosRecibo t = Textos(teste::ArquivoRecibo(pasta));
    DocumentoPagina doc;
    MontaPaginaRecibo(doc, t);
    ASSERT_EQ(doc.QuantidadePaginas(), 1);
    EXPECT_EQ(doc.PaginaAtual(), 1);
    const Pagina& p = doc.PaginaNumero(1);

    struct Caso {
        std::string texto;
        int x, y;
        FontePagina fonte;
    };
    const Caso casos[] = {
        // Section heading (26, 84), 9 pt bold.
        {"B. ARQUIVO MESTRE DE DOCUMENTO FISCAL", 245, 806, {"arial", 25, true}},
        // Box label 1 mm inside (93, 97); the special x 95 of section B.
        {"Chave de Codificação Digital do Arquivo", 886, 854, {"arial", 16, false}},
        // Mestre count at (26, 92), 10 pt.
        {"       12.345", 245, 882, {"arial", 27, false}},
        // First Mestre sum at (162, 107) in courier new, 9 pt.
        {"     1.234,56", 1527, 1026, {"courier new", 25, false}},
        // Sixth sum row of section C: label at (26, 182).
        {"Somatóro de Operações Isentas e Não Tributadas", 245, 1746, {"arial", 25, false}},
        {t.email, 1122, 2331, {"arial", 22, false}},
        {"Ocorrência:", 245, 2456, {"arial", 16, false}},
        {t.chaveItemOrigem + "(Item)", 254, 2686, {"arial", 19, false}},
        {t.controle, 1338, 2734, {"arial", 22, false}},
        {"Recibo Triador v. 2.09", 1508, 2792, {"arial", 16, false}},
    };
    // Each text must be found before its fields are read. ASSERT_NE stops this test at the first
    // missing one instead of dereferencing nullptr.
    for (const Caso& c : casos) {
        const ItemPagina* i = TextoNaPagina(p, c.texto);
        ASSERT_NE(i, nullptr) << c.texto;
        EXPECT_EQ(i->x1, c.x) << c.texto;
        EXPECT_EQ(i->y1, c.y) << c.texto;
        EXPECT_EQ(i->fonte, c.fonte) << c.texto;
        EXPECT_EQ(i->caneta, 1) << c.texto;
    }

    // "Data emissão última NF" stands at x 95 in B and at x 94 in C.
    std::vector<const ItemPagina*> ultimas;
    // Items keep the order in which they were drawn, so the section B label (y 940) comes before
    // the section C one (y 1420).
    for (const ItemPagina& i : p.itens)
        if (i.texto == "Data emissão última NF") ultimas.push_back(&i);
    ASSERT_EQ(ultimas.size(), 2u);
    EXPECT_EQ(ultimas[0]->x1, 895);
    EXPECT_EQ(ultimas[0]->y1, 940);
    EXPECT_EQ(ultimas[1]->x1, 886);
    EXPECT_EQ(ultimas[1]->y1, 1420);

    // Header rules with pen 10; rounded and square boxes.
    const ItemPagina& regua = p.itens.at(0);
    EXPECT_EQ(regua.tipo, Tipo::Linha);
    EXPECT_EQ(regua.caneta, 10);
    EXPECT_EQ(std::tie(regua.x1, regua.y1, regua.x2, regua.y2),
              std::make_tuple(235, 191, 1838, 191));
    EXPECT_TRUE(TemCaixa(p, Tipo::RetanguloArredondado, 235, 518, 1508, 604));  // (25,54)-(160,63)
    EXPECT_TRUE(TemCaixa(p, Tipo::RetanguloArredondado, 1518, 1209, 1838, 1257));  // last B sum
    EXPECT_TRUE(TemCaixa(p, Tipo::Retangulo, 254, 2485, 282, 2514));  // (27,259)-(30,262)
    // Every rounded box on the page, not just the three checked above, must have 30 by 30 corner
    // radii.
    for (const ItemPagina& i : p.itens) {
        if (i.tipo == Tipo::RetanguloArredondado) {
            EXPECT_EQ(std::tie(i.raioX, i.raioY), std::make_tuple(30, 30));
        }
    }
}

TEST(PaginaRecibo, CabecalhoCentradoPelaLarguraMedida) {
    teste::PastaTemporaria pasta;
    TextosRecibo t = Textos(teste::ArquivoRecibo(pasta));
    DocumentoPagina doc;
    MontaPaginaRecibo(doc, t);
    const Pagina& p = doc.PaginaNumero(1);
    // Fallback measure: 30 characters of 44 / 2 units for 12 pt (size 33).
    const ItemPagina* l1 = TextoNaPagina(p, "GOVERNO DO ESTADO DE SÃO PAULO");
    ASSERT_NE(l1, nullptr);
    // The measure counts characters, not UTF-8 bytes: the line has 30 characters (31 bytes, since
    // Ã takes two). That gives 30 * 22 = 660 units, (1650 - 660) / 2 = 495, and x = 235 + 495 =
    // 730, measured from the 235 where the header rule starts.
    EXPECT_EQ(l1->x1, 235 + (1650 - 30 * 22) / 2);
    EXPECT_EQ(l1->y1, 211);
    EXPECT_EQ(l1->fonte.tamanho, 33);
    const ItemPagina* titulo =
        TextoNaPagina(p, "Recibo de Entrega de Arquivo - Convênio ICMS 52/05");
    ASSERT_NE(titulo, nullptr);
    // The title has 50 characters: 50 * 24 = 1200 units, so (1650 - 1200) / 2 = 225 and x = 460.
    EXPECT_EQ(titulo->x1, 235 + (1650 - 50 * 24) / 2);  // 13 pt: size 36, 48 units high
    EXPECT_EQ(titulo->y1, 364);
}

TEST(PaginaRecibo, BlocoMestreAusenteMantemCaixasERotulos) {
    teste::PastaTemporaria pasta;
    const TextosRecibo completo = Textos(teste::ArquivoRecibo(pasta));
    TextosRecibo semMestre = completo;
    semMestre.mestre = BlocoRecibo{};

    DocumentoPagina a, b;
    MontaPaginaRecibo(a, completo);
    MontaPaginaRecibo(b, semMestre);
    const Pagina& pa = a.PaginaNumero(1);
    const Pagina& pb = b.PaginaNumero(1);

    // Exactly the Mestre values are missing: 3 + 5 + 1 + 5 sums.
    EXPECT_EQ(pa.itens.size() - pb.itens.size(), 14u);
    // Every shape drawn without the Mestre block also exists, at the same corners, on the complete
    // page. Together with the equal counts below, this means no box or rule is lost with the
    // block.
    for (const ItemPagina& i : pb.itens) {
        if (i.tipo == Tipo::Texto) continue;
        EXPECT_TRUE(TemCaixa(pa, i.tipo, i.x1, i.y1, i.x2, i.y2));
    }
    std::size_t caixas = 0;
    for (const ItemPagina& i : pb.itens) caixas += i.tipo != Tipo::Texto;
    std::size_t caixasA = 0;
    for (const ItemPagina& i : pa.itens) caixasA += i.tipo != Tipo::Texto;
    EXPECT_EQ(caixas, caixasA);
    EXPECT_NE(TextoNaPagina(pb, "Somatório de Outros Valores"), nullptr);
    EXPECT_EQ(TextoNaPagina(pb, "       12.345"), nullptr);
    // The block's own digest goes, but the digest of the Mestre source file stays, since it comes
    // from chaveMestreOrigem and not from the block.
    EXPECT_EQ(TextoNaPagina(pb, completo.mestre.chave), nullptr);
    EXPECT_NE(TextoNaPagina(pb, completo.item.chave), nullptr);
    EXPECT_NE(TextoNaPagina(pb, completo.chaveMestreOrigem + "(Mestre)"), nullptr);
}

TEST(PaginaRecibo, NovoReciboSubstituiOAnterior) {
    teste::PastaTemporaria pasta;
    DocumentoPagina doc;
    // Both receipts are built into the same document. The second call must clear the first page
    // instead of adding a new one.
    MontaPaginaRecibo(doc, Textos(teste::ArquivoRecibo(pasta, "SP")));
    MontaPaginaRecibo(doc, Textos(teste::ArquivoRecibo(pasta, "RJ")));
    ASSERT_EQ(doc.QuantidadePaginas(), 1);
    EXPECT_EQ(TextoNaPagina(doc.PaginaNumero(1), "GOVERNO DO ESTADO DE SÃO PAULO"), nullptr);
    EXPECT_NE(TextoNaPagina(doc.PaginaNumero(1), "GOVERNO DO ESTADO DO RIO DE JANEIRO"), nullptr);
}

}  // namespace
}  // namespace triador
