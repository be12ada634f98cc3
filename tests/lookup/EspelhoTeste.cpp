/*
 * Tests MontaEspelho, which lays out a document's printable mirror into a DocumentoPagina, and
 * ModeloImprime, the preview model that builds and pages through it. Each test generates a volume
 * numbered from 500 and builds the mirror for a typed number. It then inspects page items: texts
 * by content and by position in millimetres converted with Colunamm and Linhamm, fonts,
 * rectangles, pen and page count. Refusals and conversion failures must leave the document with no
 * pages and not busy. Pagination, missing Item or Cadastro files and the preview's navigation are
 * covered too.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "formats/Erros.h"
#include "formats/Registros.h"
#include "lookup/ApoioConsulta.h"
#include "lookup/ConsultaNota.h"
#include "lookup/Espelho.h"
#include "lookup/ModeloImprime.h"
#include "support/DialogosFalsos.h"
#include "support/PastaTemporaria.h"

using namespace triador;
using gerador::DocumentoGerado;
using gerador::ItemGerado;

namespace {

// An empty string stands for "not refused", so expected refusal texts can be compared directly.
std::string TextoRecusa(const ResultadoEspelho& r) {
    return r.Recusado() ? r.Recusado()->texto : "";
}

// Text matches are exact. The returned pointers point into p.itens and stay valid only while the
// page is unchanged.
std::vector<const ItemPagina*> Textos(const Pagina& p, std::string_view texto) {
    std::vector<const ItemPagina*> achados;
    for (const ItemPagina& i : p.itens)
        if (i.tipo == ItemPagina::Tipo::Texto && i.texto == texto) achados.push_back(&i);
    return achados;
}

int Conta(const Pagina& p, ItemPagina::Tipo tipo) {
    int n = 0;
    for (const ItemPagina& i : p.itens) n += i.tipo == tipo;
    return n;
}

// Corners are given in millimetres and converted with the same functions the builder uses, so
// exact equality holds.
bool TemCaixa(const DocumentoPagina& d, const Pagina& p, int x1, int y1, int x2, int y2) {
    for (const ItemPagina& i : p.itens)
        if (i.tipo == ItemPagina::Tipo::Retangulo && i.x1 == Colunamm(d, x1) &&
            i.y1 == Linhamm(d, y1) && i.x2 == Colunamm(d, x2) && i.y2 == Linhamm(d, y2))
            return true;
    return false;
}

// A document with `linhas` item lines numbered in their description, between two others.
std::vector<DocumentoGerado> ComLinhas(int linhas) {
    DocumentoGerado longo;
    longo.itens.clear();
    for (int k = 1; k <= linhas; ++k) {
        ItemGerado it;
        it.descricao = "LINHA " + std::to_string(k);
        longo.itens.push_back(it);
    }
    return {DocumentoGerado{}, longo, DocumentoGerado{}};
}

class Espelho : public ::testing::Test {
  protected:
    // A numbered subfolder per call keeps files from an earlier generation in the same test apart;
    // PaginacaoDasLinhasDeItem generates five times.
    void Gera(std::vector<DocumentoGerado> docs, const std::string& versao = "v_02") {
        gerador::OpcoesVolume o;
        o.pasta = pasta / std::to_string(++geracoes);  // a fresh set each time
        o.versao = versao;
        o.primeiroNumero = 500;
        gerado = gerador::GeraVolume(o, std::move(docs));
        volume = teste::VolumeDe(gerado, versao);
        principal = teste::PrincipalDe(gerado);
        entrada.emitente = {principal.EdEEmitente, principal.EdEEndereco, principal.EdEIE};
    }
    // The same doc is rebuilt on every call, so later tests can check that a refusal empties what
    // an earlier call built.
    ResultadoEspelho Monta(const std::string& numero) {
        entrada.numeroNota = numero;
        return MontaEspelho(doc, volume, entrada, SeparadoresBrasileiros());
    }
    // This footer text is expected on every page that carries an item table.
    std::string Rodape() const {
        return "Arquivo Mestre: " + principal.EdFileMestre + "  " + principal.EdHashMestre;
    }

    teste::PastaTemporaria pasta;
    int geracoes = 0;
    gerador::VolumeGerado gerado;
    VolumeAberto volume;
    CamposPrincipal principal;
    EntradaEspelho entrada;
    DocumentoPagina doc;
};

TEST_F(Espelho, PrimeiraPaginaNasPosicoesEFontes) {
    DocumentoGerado d;
    // Cancelling the document makes the status box print "Cancelado".
    d.cancelado = true;
    Gera({d});
    const ResultadoEspelho r = Monta("500");
    ASSERT_EQ(TextoRecusa(r), "");
    EXPECT_EQ(r.valor, "Nota Fiscal 000000500");
    ASSERT_EQ(doc.QuantidadePaginas(), 1);
    EXPECT_EQ(doc.PaginaAtual(), 1);
    const Pagina& p = doc.PaginaNumero(1);

    struct Caso {
        std::string texto;
        int x, y;
        const char* fonte;
        int pontos;
        bool negrito;
    };
    const std::string emissao = "Nº 000.000.500    Emissão: 01/07/2012";
    const Caso casos[] = {
        {principal.EdEEmitente, 25, 16, "arial", 11, true},
        {principal.EdEEndereco, 25, 22, "arial", 7, false},
        {principal.EdEIE, 25, 25, "arial", 7, false},
        {"Nota Fiscal de Serviço de Telecomunicações", 140, 17, "arial", 7, true},
        {"Modelo 22 - Série 001", 158, 22, "arial", 7, false},
        {emissao, 144, 25, "arial", 7, false},
        {"Tomador dos serviços/Destinatário das mercadorias", 26, 34, "arial", 6, false},
        {"CLIENTE EXEMPLO LTDA" + std::string(15, ' '), 26, 37, "arial", 10, true},
        {"RUA DAS FLORES" + std::string(31, ' ') + " 00100 SALA 1" + std::string(9, ' '), 26, 43,
         "arial", 8, false},
        {"Nº de Referência:", 140, 39, "arial", 8, false},
        {"000000012345", 170, 39, "arial", 8, false},
        {"CNPJ/CPF:", 140, 43, "arial", 8, false},
        {"12.345.678/0001-95", 170, 43, "arial", 8, false},
        {"Inscrição Estadual:", 140, 47, "arial", 8, false},
        {"123.456.789.012", 170, 47, "arial", 8, false},
        {"Base de Cálculo do ICMS", 26, 53, "arial", 6, false},
        {"Isentas e Não Tributadas", 96, 53, "arial", 6, false},
        {"Valor Total", 167, 53, "arial", 6, false},
        {"Chave de Codificação Digital", 26, 63, "arial", 6, false},
        {"Situação do documento fiscal", 166, 63, "arial", 6, false},
        {"Cancelado", 176, 66, "arial", 11, true},
        {" SEQ.", 26, 74, "arial", 6, false},
        {"     ALIQUOTA ICMS", 166, 74, "arial", 6, false},
        {Rodape(), 26, 281, "arial", 6, false},
        {"Fiscora v 2.08", 180, 281, "arial", 6, false},
        {"001", 29, 78, "arial", 6, false},
        {"ASSINATURA MENSAL" + std::string(23, ' '), 36, 78, "arial", 6, false},
        {"       100,00", 117, 78, "courier", 6, false},
        {"18,00", 182, 78, "courier", 6, false},
    };
    for (const Caso& c : casos) {
        // The same text may stand in several places (equal values): take the one at (x, y).
        const ItemPagina* achado = nullptr;
        for (const ItemPagina* i : Textos(p, c.texto))
            if (i->x1 == Colunamm(doc, c.x) && i->y1 == Linhamm(doc, c.y)) achado = i;
        ASSERT_NE(achado, nullptr) << c.texto << " at " << c.x << "," << c.y;
        const ItemPagina& i = *achado;
        EXPECT_EQ(i.fonte.nome, c.fonte) << c.texto;
        EXPECT_EQ(i.fonte.tamanho, Fator(doc, c.pontos)) << c.texto;
        EXPECT_EQ(i.fonte.negrito, c.negrito) << c.texto;
    }
    // With the Item file present the footer tag is "Fiscora v 2.08"; "Triador v 2.08" appears only
    // when that file is absent.
    EXPECT_EQ(Textos(p, "Triador v 2.08").size(), 0u);

    // The five amounts: courier F(10), the total bold, each ending 1 mm inside its box's right
    // edge, so that no amount crosses a border.
    const struct {
        const char* texto;
        int esquerda, direita;
        bool negrito;
    } valores[] = {{"100,00", 25, 60, false},
                   {"18,00", 60, 95, false},
                   {"0,00", 95, 130, false},
                   {"0,00", 130, 165, false},
                   {"100,00", 165, 200, true}};
    // The font is set before measuring so that LarguraTexto uses the face the amount was drawn in.
    // The amount's right end must sit 10 units, the 1 mm margin, left of the box edge.
    for (const auto& v : valores) {
        const ItemPagina* achado = nullptr;
        for (const ItemPagina* i : Textos(p, v.texto))
            if (i->y1 == Linhamm(doc, 56) && i->x1 > Colunamm(doc, v.esquerda) &&
                i->x1 < Colunamm(doc, v.direita))
                achado = i;
        ASSERT_NE(achado, nullptr) << v.texto << " in the box from " << v.esquerda;
        EXPECT_EQ(achado->fonte.nome, "courier");
        EXPECT_EQ(achado->fonte.tamanho, Fator(doc, 10));
        EXPECT_EQ(achado->fonte.negrito, v.negrito);
        doc.FonteNome("courier");
        doc.FonteTamanho(Fator(doc, 10));
        doc.FonteNegrito(v.negrito);
        EXPECT_EQ(achado->x1 + doc.LarguraTexto(v.texto), Colunamm(doc, v.direita) - 10) << v.texto;
    }
    // Header boxes, the value row, the authentication and status boxes, the table frame.
    EXPECT_TRUE(TemCaixa(doc, p, 25, 33, 200, 51));
    EXPECT_TRUE(TemCaixa(doc, p, 130, 52, 165, 61));
    EXPECT_TRUE(TemCaixa(doc, p, 25, 62, 165, 72));
    EXPECT_TRUE(TemCaixa(doc, p, 165, 62, 200, 72));
    EXPECT_TRUE(TemCaixa(doc, p, 35, 73, 105, 77));
    EXPECT_TRUE(TemCaixa(doc, p, 25, 77, 200, 280));
    // Every item on the page, box or text, is drawn with pen width 1.
    EXPECT_EQ(Conta(p, ItemPagina::Tipo::Retangulo), 1 + 5 + 2 + 5 + 1);
    for (const ItemPagina& i : p.itens) EXPECT_EQ(i.caneta, 1);
}

// 67 lines fill page 1 and 86 every later page; each page carries its frame and footer.
TEST_F(Espelho, PaginacaoDasLinhasDeItem) {
    struct Caso {
        int linhas, paginas;
    };
    for (const Caso c : {Caso{1, 1}, Caso{67, 1}, Caso{68, 2}, Caso{153, 2}, Caso{154, 3}}) {
        Gera(ComLinhas(c.linhas));
        ASSERT_EQ(TextoRecusa(Monta("501")), "");
        ASSERT_EQ(doc.QuantidadePaginas(), c.paginas) << c.linhas;
        int vistas = 0;
        for (int n = 1; n <= c.paginas; ++n) {
            const Pagina& p = doc.PaginaNumero(n);
            const int topo = n == 1 ? 73 : 16;
            // The frame top is 4 mm below the table header: 77 on page 1 and 20 on later pages.
            EXPECT_TRUE(TemCaixa(doc, p, 25, topo + 4, 200, 280)) << c.linhas << " p" << n;
            EXPECT_EQ(Textos(p, "Fiscora v 2.08").size(), 1u);
            EXPECT_EQ(Textos(p, Rodape()).size(), 1u);
            EXPECT_EQ(Textos(p, "DESCRIÇÃO DOS SERVIÇOS/PRODUTOS").size(), 1u);
            const int capacidade = n == 1 ? 67 : 86;
            const int nestas = std::min(capacidade, c.linhas - vistas);
            const int primeiro = vistas + 1, ultimo = vistas + nestas;
            // Descriptions are drawn padded to 40 characters, so the search pads the same way.
            const auto inicio = Textos(p, AlinhaEsquerda("LINHA " + std::to_string(primeiro), 40));
            const auto fim = Textos(p, AlinhaEsquerda("LINHA " + std::to_string(ultimo), 40));
            ASSERT_EQ(inicio.size(), 1u) << c.linhas << " p" << n;
            ASSERT_EQ(fim.size(), 1u) << c.linhas << " p" << n;
            EXPECT_EQ(inicio[0]->y1, Linhamm(doc, n == 1 ? 78 : 21));
            EXPECT_EQ(fim[0]->y1, Linhamm(doc, (n == 1 ? 78 : 21) + 3 * (nestas - 1)));
            if (nestas == capacidade) {
                EXPECT_EQ(fim[0]->y1, Linhamm(doc, 276));
            }
            vistas += nestas;
        }
        EXPECT_EQ(vistas, c.linhas);
        // The document's own lines only: its neighbours' lines are not drawn.
        int descricoes = 0;
        for (const Pagina& p : doc.Paginas())
            descricoes +=
                static_cast<int>(Textos(p, AlinhaEsquerda("ASSINATURA MENSAL", 40)).size());
        EXPECT_EQ(descricoes, 0);
    }
}

// Without an Item file the table frame and header are still drawn, the footer keeps the Mestre
// line, and the tag switches to "Triador v 2.08" at column 180.
TEST_F(Espelho, SemArquivoItemTabelaVaziaComTriador) {
    Gera({DocumentoGerado{}});
    volume.itemInformado = false;
    std::filesystem::remove(gerado.item);
    ASSERT_EQ(TextoRecusa(Monta("500")), "");
    ASSERT_EQ(doc.QuantidadePaginas(), 1);
    const Pagina& p = doc.PaginaNumero(1);
    EXPECT_TRUE(TemCaixa(doc, p, 25, 77, 200, 280));
    EXPECT_EQ(Textos(p, " SEQ.").size(), 1u);
    ASSERT_EQ(Textos(p, "Triador v 2.08").size(), 1u);
    EXPECT_EQ(Textos(p, "Triador v 2.08")[0]->x1, Colunamm(doc, 180));
    EXPECT_EQ(Textos(p, "Fiscora v 2.08").size(), 0u);
    EXPECT_EQ(Textos(p, Rodape()).size(), 1u);
}

// No lines at ReferenciaItem: neither the table frame nor the footer.
TEST_F(Espelho, DocumentoSemLinhasNaoTemTabela) {
    // Record 2 is the second document's line, so the first document has no lines of its own. Only
    // the 8 header and value boxes remain.
    Gera({DocumentoGerado{}, DocumentoGerado{}});
    std::string m = LeRegistro(ArquivoLeitura(gerado.mestre), TipoArquivo::Mestre, "v_02", 0);
    m.replace(200, 9, "000000002");
    teste::TrocaRegistro(gerado.mestre, 260, 0, m);
    ASSERT_EQ(TextoRecusa(Monta("500")), "");
    ASSERT_EQ(doc.QuantidadePaginas(), 1);
    const Pagina& p = doc.PaginaNumero(1);
    EXPECT_EQ(Textos(p, " SEQ.").size(), 0u);
    EXPECT_EQ(Textos(p, Rodape()).size(), 0u);
    EXPECT_EQ(Textos(p, "Fiscora v 2.08").size(), 0u);
    EXPECT_EQ(Conta(p, ItemPagina::Tipo::Retangulo), 8);
}

TEST_F(Espelho, SemDestinatarioAsLinhasDeEnderecoFicamVazias) {
    DocumentoGerado d;
    d.cnpjCpf = "00000000000000";
    d.ie = "ISENTO";
    // The v_01 layout with no Cadastro file: the two address lines are empty texts at rows 43 and
    // 47, and the labels keep their v_01 spacing.
    Gera({d}, "v_01");
    volume.cadastroInformado = false;
    std::filesystem::remove(gerado.cadastro);
    ASSERT_EQ(TextoRecusa(Monta("500")), "");
    const Pagina& p = doc.PaginaNumero(1);
    const auto vazias = Textos(p, "");
    ASSERT_GE(vazias.size(), 2u);
    EXPECT_EQ(vazias[0]->y1, Linhamm(doc, 43));
    EXPECT_EQ(vazias[1]->y1, Linhamm(doc, 47));
    EXPECT_TRUE(TemCaixa(doc, p, 25, 33, 200, 51));
    EXPECT_EQ(Textos(p, "CPF/CNPJ     : ").size(), 1u);
    EXPECT_EQ(Textos(p, "ISENTO        ").size(), 1u);
}

// Refusals leave no document to print, and never read outside the files.
TEST_F(Espelho, RecusasDeixamODocumentoVazio) {
    // A successful build first, so each later refusal is seen to empty an existing document.
    Gera({DocumentoGerado{}, DocumentoGerado{}});
    ASSERT_EQ(TextoRecusa(Monta("500")), "");
    ASSERT_EQ(doc.QuantidadePaginas(), 1);

    EXPECT_EQ(TextoRecusa(Monta("499")), "A primeira nota fiscal é 500");
    EXPECT_EQ(doc.QuantidadePaginas(), 0);
    EXPECT_EQ(TextoRecusa(Monta("")), "A primeira nota fiscal é 500");
    EXPECT_EQ(TextoRecusa(Monta("502")), "A última nota fiscal é 501");
    EXPECT_EQ(TextoRecusa(Monta("123456789012345678901234")), "A última nota fiscal é 501");

    // 260 bytes is exactly one v_02 record, so note 501 is no longer in the file.
    std::filesystem::resize_file(gerado.mestre, 260);
    const ResultadoEspelho r = Monta("501");
    EXPECT_EQ(TextoRecusa(r), "O documento fiscal nº 000.000.501 não está no arquivo Mestre " +
                                  gerado.mestre.filename().string() + ", que tem 1 registros.");
    EXPECT_EQ(r.valor, "");
    EXPECT_EQ(doc.QuantidadePaginas(), 0);

    std::string m = LeRegistro(ArquivoLeitura(gerado.mestre), TipoArquivo::Mestre, "v_02", 0);
    // The Item file holds 2 records. Both 0 and 4 are refused with "aponta o registro", leaving
    // the document empty and not busy. The same buffer m is reused, since only bytes 200-208
    // change.
    for (const char* referencia : {"000000000", "000000004"}) {
        m.replace(200, 9, referencia);
        teste::TrocaRegistro(gerado.mestre, 260, 0, m);
        ASSERT_EQ(
            TextoRecusa(Monta("500")).find("O documento fiscal nº 000.000.500 aponta o registro "),
            0u)
            << referencia;
        EXPECT_EQ(doc.QuantidadePaginas(), 0);
        EXPECT_FALSE(doc.Ocupado());
    }
}

// A field that is not a number stops the build; the document is not left half built.
TEST_F(Espelho, CampoQueNaoENumero) {
    Gera({DocumentoGerado{}});
    std::string i = LeRegistro(ArquivoLeitura(gerado.item), TipoArquivo::Item, "", 0);
    // Byte 140 is column 141, inside the Item Valor field (columns 132-142).
    i[140] = 'x';
    teste::TrocaRegistro(gerado.item, 256, 0, i);
    // Falhou carries the failure, and Relanca raises it again as the ErroConversao thrown during
    // the build.
    EXPECT_THROW(Monta("500").Falhou()->Relanca(), ErroConversao);
    EXPECT_FALSE(doc.Ocupado());
    EXPECT_EQ(doc.QuantidadePaginas(), 0);
}

// Before any activation there is nothing to print. FormActivate takes the typed number, resets the
// zoom to the whole page whatever index was set, and reports the page count. 154 lines give 3
// pages.
TEST_F(Espelho, JanelaReconstroiACadaAtivacaoENavega) {
    Gera(ComLinhas(154));
    teste::DialogosFalsos dialogos;
    CamposConsulta consulta;
    ModeloImprime janela(volume, dialogos, SeparadoresBrasileiros());
    EXPECT_FALSE(janela.PodeImprimir());

    consulta.EdNotaFiscal = "000000501";
    janela.ComboBox1ItemIndex = 1;
    ASSERT_TRUE(janela.FormActivate(consulta.EdNotaFiscal));
    EXPECT_EQ(janela.ComboBox1ItemIndex, kZoomPaginaInteira);
    EXPECT_EQ(kItensZoom[janela.ComboBox1ItemIndex], "Página inteira");
    EXPECT_EQ(janela.tituloImpressao, "Nota Fiscal 000000501");
    EXPECT_EQ(janela.Label3, "Página 1 de 3");
    EXPECT_TRUE(janela.PodeImprimir());

    // Navigation clamps at both ends: previous on page 1 and next on page 3 leave the label
    // unchanged.
    janela.BtnpreviousClick();
    EXPECT_EQ(janela.Label3, "Página 1 de 3");
    janela.BtnnextClick();
    EXPECT_EQ(janela.Label3, "Página 2 de 3");
    janela.BtnlastClick();
    EXPECT_EQ(janela.Label3, "Página 3 de 3");
    janela.BtnnextClick();
    EXPECT_EQ(janela.Label3, "Página 3 de 3");
    janela.BtnpreviousClick();
    EXPECT_EQ(janela.Label3, "Página 2 de 3");
    janela.BtnfirstClick();
    EXPECT_EQ(janela.Label3, "Página 1 de 3");

    // A new activation rebuilds from scratch: note 502 has one line, so the preview returns to
    // "Página 1 de 1" although it was left on page 3.
    consulta.EdNotaFiscal = "000000502";
    janela.BtnlastClick();
    ASSERT_TRUE(janela.FormActivate(consulta.EdNotaFiscal));
    EXPECT_EQ(janela.tituloImpressao, "Nota Fiscal 000000502");
    EXPECT_EQ(janela.Label3, "Página 1 de 1");

    // A refused number returns false, shows one message, clears the page label and disables
    // printing.
    consulta.EdNotaFiscal = "9";
    EXPECT_FALSE(janela.FormActivate(consulta.EdNotaFiscal));
    EXPECT_EQ(dialogos.Textos(), std::vector<std::string>{"A primeira nota fiscal é 500"});
    EXPECT_EQ(janela.Label3, "");
    EXPECT_FALSE(janela.PodeImprimir());
}

}  // namespace
