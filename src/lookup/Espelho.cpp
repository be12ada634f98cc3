/*
 * Draws the printable mirror of one document into a DocumentoPagina. Monta turns the typed number
 * into a position, reads the Mestre and Destinatário records and builds every text in
 * TextosEspelho before anything is drawn. It then draws the first-page header and either the item
 * table, paged by TabelaItens, or an empty frame. Pincel takes millimetres and point sizes and
 * converts them to page units through Colunamm, Linhamm and Fator. MontaEspelho runs Monta inside
 * ResultadoDe and clears the page and title whenever the result is not done, so a refusal or
 * failure leaves no partial drawing.
 */
#include "lookup/Espelho.h"

#include "formats/Campos.h"
#include "formats/RegistroControle.h"
#include "formats/Registros.h"
#include "formats/Texto.h"
#include "formats/Totais.h"
#include "lookup/ConsultaNota.h"
#include "lookup/LeiauteNota.h"
#include "lookup/LeituraNota.h"
#include "lookup/TextosNota.h"

namespace triador {
namespace {

std::string U(std::string_view bytes) { return Cp1252ParaUtf8(bytes); }

// Drawing in millimetres of the nominal sheet and point sizes.
class Pincel {
  public:
    // Holds only a reference, so the page document must outlive the brush.
    explicit Pincel(DocumentoPagina& doc) : doc_(doc) {}

    void Fonte(const char* nome, int pontos, bool negrito = false) {
        doc_.FonteNome(nome);
        // Point sizes are scaled to the page by Fator.
        doc_.FonteTamanho(Fator(doc_, pontos));
        doc_.FonteNegrito(negrito);
    }
    void Texto(int x, int y, std::string_view texto) {
        doc_.EscreveTexto(Colunamm(doc_, x), Linhamm(doc_, y), texto);
    }
    // Ends 1 mm short of x (mm), in the current font: a value kept inside its box.
    void TextoADireita(int x, int y, std::string_view texto) {
        // The width is measured in the font last set, so Fonte must be called before this.
        const int largura = doc_.LarguraTexto(texto);
        doc_.EscreveTexto(Colunamm(doc_, x) - 10 - largura, Linhamm(doc_, y), texto);
    }
    void Caixa(int x1, int y1, int x2, int y2) {
        doc_.Retangulo(Colunamm(doc_, x1), Linhamm(doc_, y1), Colunamm(doc_, x2),
                       Linhamm(doc_, y2));
    }

  private:
    DocumentoPagina& doc_;
};

// Texts of the document, built before anything is drawn.
struct TextosEspelho {
    std::string titulo, linhaModelo, linhaNumero, razaoSocial, referencia, cnpjCpf, ie;
    TotaisMestre<std::string> valores;
    std::string autenticacao, situacao, endereco1, endereco2, rodape;
};

// An empty destinatario leaves both address lines empty.
TextosEspelho Textos(const RegistroLocalizado& mestre, const std::string& destinatario,
                     const VolumeAberto& volume, const Separadores& sep) {
    const LeiauteNota& l = LeiauteDaNota(volume.VersaoLayout);
    const MestreNota& f = l.mestre;
    const std::string_view m = mestre.Linha();
    TextosEspelho t;
    // Modelo, CnpjCpf, UF and IE go to their Texto helpers as raw bytes; the other texts are
    // converted with U first.
    t.titulo = TextoModelo(Campo(m, f.Modelo), Destino::Espelho);
    t.linhaModelo = "Modelo " + U(Campo(m, f.Modelo)) + " - Série " + U(Campo(m, f.Serie));
    t.linhaNumero = "Nº " + TextoNumeroNota(U(Campo(m, f.Numero))) +
                    "    Emissão: " + TextoData(U(Campo(m, f.DataEmissao)));
    t.razaoSocial = U(Campo(m, f.RazaoSocial));
    t.referencia = U(Campo(m, f.NumeroReferencia));
    t.cnpjCpf = TextoCnpjCpf(Campo(m, f.CnpjCpf), Destino::Espelho);
    t.ie = TextoIE(Campo(m, f.UF), Campo(m, f.IE));
    t.valores.ValorTotal = mestre.Valor(f.ValorTotal, sep);
    t.valores.BCICMS = mestre.Valor(f.BCICMS, sep);
    t.valores.ICMS = mestre.Valor(f.ICMS, sep);
    t.valores.Isentas = mestre.Valor(f.Isentas, sep);
    t.valores.Outros = mestre.Valor(f.Outros, sep);
    t.autenticacao = TextoAutenticacao(m, l, Destino::Espelho);
    t.situacao = TextoSituacao(m, l);
    if (!destinatario.empty()) {
        t.endereco1 = TextoLogradouro1(destinatario, l);
        t.endereco2 = TextoLogradouro2(destinatario, l);
    }
    // The file's digest as the control record states it; a set without one names the file only.
    t.rodape = "Arquivo Mestre: " + U(volume.NomeArquivo(TipoArquivo::Mestre));
    // The digest is taken from the set's control record, not computed from the file.
    if (volume.TemControle())
        t.rodape += "  " + U(Campo(volume.RegistroControle, Controle::ChaveMestre));
    return t;
}

// Coordinates are millimetres of the sheet, with content between x 25 and 200.
void CabecalhoPrimeiraPagina(Pincel& p, const TextosEspelho& t, const TextosEmitente& e) {
    p.Fonte("arial", 11, true);
    p.Texto(25, 16, e.emitente);
    p.Fonte("arial", 7);
    p.Texto(25, 22, e.endereco);
    p.Texto(25, 25, e.inscricao);
    p.Fonte("arial", 7, true);
    p.Texto(140, 17, t.titulo);
    p.Fonte("arial", 7);
    p.Texto(158, 22, t.linhaModelo);
    p.Texto(144, 25, t.linhaNumero);

    // The recipient box spans 25 to 200 mm across and 33 to 51 mm down.
    p.Caixa(25, 33, 200, 51);
    p.Fonte("arial", 6);
    p.Texto(26, 34, "Tomador dos serviços/Destinatário das mercadorias");
    p.Fonte("arial", 10, true);
    p.Texto(26, 37, t.razaoSocial);
    p.Fonte("arial", 8);
    p.Texto(26, 43, t.endereco1);
    p.Texto(26, 47, t.endereco2);
    p.Texto(140, 39, "Nº de Referência:");
    p.Texto(170, 39, t.referencia);
    p.Texto(140, 43, "CNPJ/CPF:");
    p.Texto(170, 43, t.cnpjCpf);
    p.Texto(140, 47, "Inscrição Estadual:");
    p.Texto(170, 47, t.ie);

    // The amount boxes from left to right (mm), Valor Total last and in bold.
    using Valores = TotaisMestre<std::string>;
    struct CaixaValor {
        std::string Valores::*valor;
        const char* rotulo;
        int esquerda, direita, xRotulo;
    };
    // The boxes abut in 35 mm steps from 25 to 200 mm, each right edge being the next box's left.
    static const CaixaValor kCaixas[] = {
        {&Valores::BCICMS, "Base de Cálculo do ICMS", 25, 60, 26},
        {&Valores::ICMS, "ICMS", 60, 95, 61},
        {&Valores::Isentas, "Isentas e Não Tributadas", 95, 130, 96},
        {&Valores::Outros, "Outros", 130, 165, 131},
        {&Valores::ValorTotal, "Valor Total", 165, 200, 167}};
    // Boxes and labels are drawn in separate passes so the label font is set once; the amounts
    // need their own pass because the weight changes per box.
    for (const CaixaValor& c : kCaixas) p.Caixa(c.esquerda, 52, c.direita, 61);
    p.Fonte("arial", 6);
    for (const CaixaValor& c : kCaixas) p.Texto(c.xRotulo, 53, c.rotulo);
    // Each amount right-aligned inside its box, whatever its width.
    for (const CaixaValor& c : kCaixas) {
        // Bold is chosen by comparing member pointers, so only the Valor Total box is bold.
        p.Fonte("courier", 10, c.valor == &Valores::ValorTotal);
        // Blanks are stripped so the right alignment uses the visible width of the amount.
        p.TextoADireita(c.direita, 56, TiraBrancos(t.valores.*c.valor));
    }

    p.Caixa(25, 62, 165, 72);
    p.Fonte("arial", 6);
    p.Texto(26, 63, "Chave de Codificação Digital");
    p.Fonte("arial", 11, true);
    p.Texto(50, 66, t.autenticacao);
    p.Caixa(165, 62, 200, 72);
    p.Fonte("arial", 6);
    p.Texto(166, 63, "Situação do documento fiscal");
    p.Fonte("arial", 11, true);
    p.Texto(176, 66, t.situacao);
}

// Heading boxes from t to t + 4, the body box down to 280 mm and the footer.
void Moldura(Pincel& p, int t, const std::string& rodape, bool comItens) {
    // Six column edges give the five heading boxes.
    static const int kx[6] = {25, 35, 105, 135, 165, 200};
    static const char* const kTitulos[5] = {" SEQ.", "DESCRIÇÃO DOS SERVIÇOS/PRODUTOS",
                                            "      VALOR TOTAL", "BASE DE CÁLCULO ICMS",
                                            "     ALIQUOTA ICMS"};
    for (int k = 0; k < 5; ++k) p.Caixa(kx[k], t, kx[k + 1], t + 4);
    p.Fonte("arial", 6);
    for (int k = 0; k < 5; ++k) p.Texto(kx[k] + 1, t + 1, kTitulos[k]);
    // The body box ends at 280 mm and the footer is written at 281 mm on every page.
    p.Caixa(25, t + 4, 200, 280);
    p.Fonte("arial", 6);
    p.Texto(26, 281, rodape);
    // With comItens false nothing is written here; Monta writes its own text at the same spot.
    if (comItens) p.Texto(180, 281, "Fiscora v 2.08");
}

// The item table over as many pages as its lines need.
class TabelaItens {
  public:
    // Keeps references only; the footer, field table and separators must outlive the table.
    TabelaItens(DocumentoPagina& doc, Pincel& p, const std::string& rodape, const ItemNota& campos,
                const Separadores& sep)
        : doc_(doc), p_(p), rodape_(rodape), campos_(campos), sep_(sep) {}

    void Linha(const RegistroLocalizado& item) {
        // pagina_ 0 means nothing of the table is drawn yet: the first line draws the frame under
        // the header at 73 mm and starts at 78 mm.
        if (pagina_ == 0) {
            pagina_ = 1;
            Moldura(p_, 73, rodape_, true);
            y_ = 78;
            linhas_ = 0;
        } else if (linhas_ == (pagina_ == 1 ? kLinhasPrimeiraPagina : kLinhasDemaisPaginas)) {
            doc_.NovaPagina();
            ++pagina_;
            Moldura(p_, 16, rodape_, true);
            y_ = 21;
            linhas_ = 0;
        }
        // All three amounts are read before anything of the line is drawn, so an amount that is
        // not a number raises before this line's text is written.
        const std::string liquido = item.ValorLiquido(campos_.ValorLiquido, sep_);
        const std::string base = item.Valor(campos_.BCICMS, sep_);
        const std::string aliquota = item.DuasCasas(campos_.Aliquota, sep_);
        p_.Fonte("arial", 6);
        p_.Texto(29, y_, U(item.Texto(campos_.Sequencia)));
        p_.Texto(36, y_, U(item.Texto(campos_.Descricao)));
        p_.Fonte("courier", 6);
        p_.Texto(117, y_, liquido);
        p_.Texto(147, y_, base);
        p_.Texto(182, y_, aliquota);
        ++linhas_;
        // Each line takes 3 mm.
        y_ += 3;
    }

  private:
    DocumentoPagina& doc_;
    Pincel& p_;
    const std::string& rodape_;
    const ItemNota& campos_;
    const Separadores& sep_;
    int pagina_ = 0, linhas_ = 0, y_ = 0;
};

ResultadoEspelho Monta(DocumentoPagina& doc, const VolumeAberto& volume, const EntradaEspelho& e,
                       const Separadores& sep) {
    ResultadoEspelho r;
    // The same number check the lookup window uses, with the same refusal texts.
    const PosicaoPedida pedida = PosicaoDoNumero(volume, e.numeroNota);
    if (!pedida.Feito()) {
        r.fim = pedida.fim;
        return r;
    }
    const std::int64_t posicao = pedida.valor;
    // A refusal here comes before the page is started.
    const RegistroLido mestre = LeMestre(volume, posicao);
    if (!mestre.Lido()) {
        r.fim = Recusa{mestre.recusa, TipoCaixa::Erro};
        return r;
    }
    const LeiauteNota& l = LeiauteDaNota(volume.VersaoLayout);
    const RegistroLocalizado m = NoArquivo(volume, TipoArquivo::Mestre, mestre.linha, posicao);
    m.Inteiro(l.mestre.ReferenciaItem);  // not a number: stops before drawing
    const std::string destinatario = volume.Informado(TipoArquivo::Destinatario)
                                         ? LeDestinatario(volume, posicao)
                                         : std::string();
    // All texts, amounts included, are built before IniciaDocumento, so a conversion error raises
    // before any drawing.
    const TextosEspelho t = Textos(m, destinatario, volume, sep);
    // The title is set now; MontaEspelho clears it again when the result is not done.
    r.valor = "Nota Fiscal " + U(m.Texto(l.mestre.Numero));

    doc.IniciaDocumento();
    doc.Caneta(1);
    Pincel p(doc);
    CabecalhoPrimeiraPagina(p, t, e.emitente);
    if (volume.Informado(TipoArquivo::Item)) {
        TabelaItens tabela(doc, p, t.rodape, l.item, sep);
        // Lines are drawn as the items are visited; a refusal returns without FinalizaDocumento
        // and the page is then cleared.
        const std::string recusa =
            PercorreItens(volume, m, [&](const RegistroLocalizado& item) { tabela.Linha(item); });
        if (!recusa.empty()) {
            r.fim = Recusa{recusa, TipoCaixa::Erro};
            return r;
        }
    } else {
        Moldura(p, 73, t.rodape, false);
        p.Texto(180, 281, "Triador v 2.08");
    }
    // Reached only when every step succeeded.
    doc.FinalizaDocumento();
    return r;
}

}  // namespace

ResultadoEspelho MontaEspelho(DocumentoPagina& doc, const VolumeAberto& volume,
                              const EntradaEspelho& entrada, const Separadores& sep) {
    // A failure raised inside Monta becomes the result's failure through ResultadoDe instead of
    // escaping.
    ResultadoEspelho r = ResultadoDe<std::string>(
        [&](ResultadoEspelho& feito) { feito = Monta(doc, volume, entrada, sep); });
    // Both refusals and failures land here, so the caller never gets a title with a half-drawn
    // page.
    if (!r.Feito()) {
        r.valor.clear();
        doc.Limpa();
    }
    return r;
}

}  // namespace triador
