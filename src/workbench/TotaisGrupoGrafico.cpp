/*
 * Lays out the group totals as drawings in a DocumentoPagina: a horizontal bar chart of one chosen
 * amount. The chart appears either alone on a tall screen page, or in an A4 report after a title,
 * the table and the check text. Grafico measures the labels, the numbers and the value range once,
 * in its constructor. It then draws its title, any run of rows and its note separately, so the
 * report can split the rows across pages while keeping one scale. TabelaImpressa shrinks its font
 * until the columns fit and repeats its header on each new page. Quebra wraps the check text into
 * lines as wide as the page.
 */
#include "workbench/TotaisGrupoGrafico.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "formats/Texto.h"
#include "workbench/TotaisGrupoTexto.h"

namespace triador {
namespace {

constexpr int kFonte = 25;  // characters 3.3 mm high
constexpr int kFonteTitulo = 30;
constexpr int kTitulo = 70;  // the title's line
constexpr int kLinha = 50;   // a row of the chart
constexpr int kBarra = 32;   // a bar's thickness
constexpr int kFolga = 25;   // between columns
// The two fill shades passed to RetanguloCheio: one for ordinary groups and one for the cancelled
// group.
constexpr int kCinza = 120, kCinzaCancelados = 205;
constexpr int kMargemA4 = 100;  // 10 mm
// The chart on screen: its page never shorter than 28 rows need, so that it is shown at one
// scale whatever the number of groups.
constexpr int kLarguraTela = 1000, kAlturaTela = 1550, kMargemTela = 30;

// The chart measured once, drawn in pieces: its title, any run of its rows (a page's), its note.
// Every row shares the scale and the columns of the whole chart.
class Grafico {
  public:
    Grafico(DocumentoPagina& doc, int x, int largura, const TotaisGrupos& t, std::size_t valor,
            const Separadores& sep)
        : doc_(doc), x_(x), largura_(largura), t_(t), valor_(valor) {
        Fonte(false);
        // Both ends of the range start at zero, so the scale always includes zero. With only
        // positive values, the zero line sits at the left edge of the bar area.
        std::int64_t menor = 0, maior = 0;
        for (const GrupoApurado& g : t.grupos) {
            const std::int64_t v = g.valores[valor];
            rotulos_.push_back(RotuloGrupo(g));
            numeros_.push_back(FormataNumero(v, 2, sep));
            larguraRotulos_ = std::max(larguraRotulos_, doc.LarguraTexto(rotulos_.back()));
            larguraNumeros_ = std::max(larguraNumeros_, doc.LarguraTexto(numeros_.back()));
            menor = std::min(menor, v);
            maior = std::max(maior, v);
        }
        const int x0 = x + larguraRotulos_ + kFolga;
        // x1 is never left of x0, so a narrow page leaves no room for bars rather than a reversed
        // area.
        const int x1 = std::max(x0, x + largura - larguraNumeros_ - kFolga);
        escala_ =
            maior > menor ? static_cast<double>(x1 - x0) / static_cast<double>(maior - menor) : 0.0;
        zero_ = x0 + static_cast<int>(std::lround(static_cast<double>(-menor) * escala_));
    }

    std::size_t Quantidade() const { return t_.grupos.size(); }
    int Altura() const {
        // At least one row is counted, so an empty chart still has room for its "Nenhum registro."
        // line. One more row is added for the note when there is a cancelled group.
        return kTitulo + std::max<int>(1, static_cast<int>(Quantidade())) * kLinha +
               (t_.TemCancelados() ? kLinha : 0);
    }

    int Titulo(int y) {
        const DefinicaoAgrupamento& d = Definicao(t_.por);
        Fonte(true, kFonteTitulo);
        doc_.EscreveTexto(
            x_, y, std::string(ValoresTotalizados(d.arquivo)[valor_].rotulo) + " por " + d.titulo);
        Fonte(false);
        // Returns the height it used, so callers advance y by that amount.
        if (Quantidade() > 0) return kTitulo;
        doc_.EscreveTexto(x_, y + kTitulo, "Nenhum registro.");
        return kTitulo + kLinha;
    }

    // Rows de .. ate − 1 from y, with the zero line across them.
    int Linhas(int y, std::size_t de, std::size_t ate) {
        // This offset centres a line of text vertically within its row.
        const int texto = (kLinha - AlturaCaractere(kFonte)) / 2;
        for (std::size_t i = de; i < ate; ++i) {
            const int topo = y + static_cast<int>(i - de) * kLinha;
            const GrupoApurado& g = t_.grupos[i];
            doc_.EscreveTexto(x_, topo + texto, rotulos_[i]);
            const int fim =
                zero_ +
                static_cast<int>(std::lround(static_cast<double>(g.valores[valor_]) * escala_));
            if (fim != zero_)
                doc_.RetanguloCheio(std::min(zero_, fim), topo + (kLinha - kBarra) / 2,
                                    std::max(zero_, fim), topo + (kLinha + kBarra) / 2,
                                    g.cancelados ? kCinzaCancelados : kCinza);
            // Numbers are right-aligned against the right edge of the chart's width.
            doc_.EscreveTexto(x_ + largura_ - doc_.LarguraTexto(numeros_[i]), topo + texto,
                              numeros_[i]);
        }
        const int altura = static_cast<int>(ate - de) * kLinha;
        // The zero line spans only the rows drawn in this call, so each page's run of rows gets
        // its own line.
        if (altura > 0) doc_.Linha(zero_, y, zero_, y + altura);
        return altura;
    }

    int Nota(int y) {
        if (!t_.TemCancelados()) return 0;
        doc_.EscreveTexto(x_, y + (kLinha - AlturaCaractere(kFonte)) / 2, kNotaCancelados);
        return kLinha;
    }

  private:
    void Fonte(bool negrito, int tamanho = kFonte) {
        doc_.FonteNome("arial");
        doc_.FonteTamanho(tamanho);
        doc_.FonteNegrito(negrito);
    }

    DocumentoPagina& doc_;
    const int x_, largura_;
    const TotaisGrupos& t_;
    const std::size_t valor_;
    std::vector<std::string> rotulos_, numeros_;
    int larguraRotulos_ = 0, larguraNumeros_ = 0;
    double escala_ = 0;  // page units per centavo
    int zero_ = 0;
};

// Words onto lines no wider than `largura` at the document's font.
std::vector<std::string> Quebra(const DocumentoPagina& doc, const std::string& texto, int largura) {
    // The list starts with one empty line, so empty text yields a single empty line.
    std::vector<std::string> linhas = {""};
    std::size_t inicio = 0;
    while (inicio < texto.size()) {
        std::size_t fim = texto.find(' ', inicio);
        if (fim == std::string::npos) fim = texto.size();
        const std::string palavra = texto.substr(inicio, fim - inicio);
        const std::string junta = linhas.back().empty() ? palavra : linhas.back() + " " + palavra;
        // A word starts a new line only when the current line already has text. A single word
        // wider than largura still gets a line of its own, unbroken.
        if (!linhas.back().empty() && doc.LarguraTexto(junta) > largura)
            linhas.push_back(palavra);
        else
            linhas.back() = junta;
        // Words are split on single spaces.
        inicio = fim + 1;
    }
    return linhas;
}

// The table of the printed report, its font made smaller until its columns fit the width.
class TabelaImpressa {
  public:
    TabelaImpressa(DocumentoPagina& doc, int x, int largura, int fundo, const TotaisGrupos& t,
                   const Separadores& sep)
        : doc_(doc), x_(x), fundo_(fundo), cabecalho_(CabecalhoTotais(t.por)) {
        linhas_ = LinhasTotais(t, sep);
        // Group rows show RotuloGrupo, so blank groups read "(em branco)". Rows past the groups
        // keep the text LinhasTotais gave them.
        for (std::size_t i = 0; i < t.grupos.size(); ++i) linhas_[i][0] = RotuloGrupo(t.grupos[i]);
        // The font steps down one size at a time from kFonte, as long as it is above 14, and is
        // remeasured each time until the columns plus the gaps between them fit within largura.
        for (; tamanho_ > 14; --tamanho_) {
            Mede();
            int soma = 0;
            for (int l : larguras_) soma += l + kFolga;
            if (soma - kFolga <= largura) break;
        }
        // Row height is one and a half character heights.
        linha_ = AlturaCaractere(tamanho_) * 3 / 2;
    }

    // From y, the header again at the top of each new page; returns where it ended.
    int Desenha(int y) {
        y = Cabecalho(y);
        for (std::size_t i = 0; i < linhas_.size(); ++i) {
            const bool total = i + 1 == linhas_.size();
            // A row that would cross fundo moves to a new page, and that page starts with the
            // header again.
            if (y + linha_ > fundo_) {
                doc_.NovaPagina();
                y = Cabecalho(kMargemA4);
            }
            // A rule drawn above the last row sets the total apart.
            if (total) doc_.Linha(x_, y, x_ + Largura(), y);
            Linha(y, linhas_[i], total);
            y += linha_;
        }
        return y;
    }

  private:
    void Mede() {
        larguras_.assign(cabecalho_.size(), 0);
        doc_.FonteNome("arial");
        doc_.FonteTamanho(tamanho_);
        doc_.FonteNegrito(true);  // the header and the total, the widest
        for (const auto* l : {&cabecalho_, &linhas_.back()})
            for (std::size_t c = 0; c < l->size(); ++c)
                larguras_[c] = std::max(larguras_[c], doc_.LarguraTexto((*l)[c]));
        // The remaining rows are measured while the font is still bold, because FonteNegrito was
        // left set above.
        for (const auto& l : linhas_)
            for (std::size_t c = 0; c < l.size(); ++c)
                larguras_[c] = std::max(larguras_[c], doc_.LarguraTexto(l[c]));
    }
    int Largura() const {
        // The sum starts at minus one gap, so n columns get n − 1 gaps between them.
        int soma = -kFolga;
        for (int l : larguras_) soma += l + kFolga;
        return soma;
    }
    int Cabecalho(int y) {
        Linha(y, cabecalho_, true);
        y += linha_;
        // After advancing, the header rule is drawn a sixth of a row above the next row's top,
        // which places it just below the header text.
        doc_.Linha(x_, y - linha_ / 6, x_ + Largura(), y - linha_ / 6);
        return y;
    }
    // The group on the left, the numbers right-aligned in their columns.
    void Linha(int y, const std::vector<std::string>& celulas, bool negrito) {
        doc_.FonteTamanho(tamanho_);
        doc_.FonteNegrito(negrito);
        int x = x_;
        for (std::size_t c = 0; c < celulas.size(); ++c) {
            const int largura = larguras_[c];
            // Text is placed a sixth of a row below y. Column 0 is left-aligned; the other columns
            // are right-aligned within their measured widths.
            doc_.EscreveTexto(c == 0 ? x : x + largura - doc_.LarguraTexto(celulas[c]),
                              y + linha_ / 6, celulas[c]);
            x += largura + kFolga;
        }
    }

    DocumentoPagina& doc_;
    const int x_, fundo_;
    std::vector<std::string> cabecalho_;
    std::vector<std::vector<std::string>> linhas_;
    std::vector<int> larguras_;
    int tamanho_ = kFonte;
    int linha_ = 0;
};

}  // namespace

std::string RotuloGrupo(const GrupoApurado& g) {
    // An empty or all-space group value gets the label "(em branco)" instead of a blank cell.
    if (g.grupo.find_first_not_of(' ') == std::string::npos) return "(em branco)";
    return TextoGrupo(g);
}

int DesenhaGraficoTotais(DocumentoPagina& doc, int x, int y, int largura, const TotaisGrupos& t,
                         std::size_t valor, const Separadores& sep) {
    Grafico g(doc, x, largura, t, valor, sep);
    int altura = g.Titulo(y);
    altura += g.Linhas(y + altura, 0, g.Quantidade());
    return altura + g.Nota(y + altura);
}

void MontaGraficoTotais(DocumentoPagina& doc, const TotaisGrupos& t, std::size_t valor,
                        const Separadores& sep) {
    doc.IniciaDocumento();
    const int altura = DesenhaGraficoTotais(doc, kMargemTela, kMargemTela,
                                            kLarguraTela - 2 * kMargemTela, t, valor, sep);
    // The paper is set only after drawing, because its height depends on the chart. For example,
    // 40 groups need 70 + 40 × 50 + 60 = 2130, which is above the 1550 floor.
    doc.Papel(kLarguraTela, std::max(kAlturaTela, altura + 2 * kMargemTela), kMargemTela);
    doc.FinalizaDocumento();
}

void MontaPaginasTotais(DocumentoPagina& doc, const TotaisGrupos& t, std::size_t valor,
                        const Separadores& sep) {
    // The report uses the standard paper size, but everything drawn on it uses its own 10 mm
    // margin, kMargemA4.
    doc.Papel(DocumentoPagina::kLarguraPapel, DocumentoPagina::kAlturaPapel,
              DocumentoPagina::kMargem);
    doc.IniciaDocumento();
    const int x = kMargemA4, largura = doc.LarguraPapel() - 2 * kMargemA4;
    const int fundo = doc.AlturaPapel() - kMargemA4;
    int y = kMargemA4;
    doc.FonteNome("arial");
    doc.FonteTamanho(33);
    doc.FonteNegrito(true);
    doc.EscreveTexto(x, y, std::string("Totais por ") + Definicao(t.por).titulo);
    y += 70;
    doc.FonteTamanho(kFonte);
    doc.FonteNegrito(false);
    doc.EscreveTexto(x, y, "Conjunto: " + t.conjunto);
    y += 90;

    y = TabelaImpressa(doc, x, largura, fundo, t, sep).Desenha(y) + 30;
    doc.FonteTamanho(kFonte);
    doc.FonteNegrito(false);
    std::vector<std::string> texto;
    if (t.TemCancelados()) texto.push_back(kNotaCancelados);
    for (const std::string& l : Quebra(doc, TextoConferencia(t, sep), largura)) texto.push_back(l);
    for (const std::string& l : texto) {
        // Each note or check line moves to a new page when it would cross fundo.
        if (y + kLinha > fundo) {
            doc.NovaPagina();
            y = kMargemA4;
        }
        doc.EscreveTexto(x, y, l);
        y += kLinha;
    }

    // The chart under the table when it fits there, otherwise from the top of a page; its rows
    // go on to the next page when they pass the bottom.
    Grafico g(doc, x, largura, t, valor, sep);
    y += 60;
    // The chart's height is capped at one page's usable height. A chart that fits moves to a new
    // page only when it does not fit below the table. A chart taller than a page always starts on
    // a new page, unless y is already at the top margin.
    if (y + std::min(g.Altura(), fundo - kMargemA4) > fundo) {
        doc.NovaPagina();
        y = kMargemA4;
    }
    y += g.Titulo(y);
    for (std::size_t de = 0; de < g.Quantidade();) {
        // Rows are drawn one page at a time, with at least one row per page. For example, 420
        // units left at 50 per row take 8 rows before the page break.
        const std::size_t cabem = static_cast<std::size_t>(std::max(1, (fundo - y) / kLinha));
        const std::size_t ate = std::min(g.Quantidade(), de + cabem);
        y += g.Linhas(y, de, ate);
        de = ate;
        if (de < g.Quantidade()) {
            doc.NovaPagina();
            y = kMargemA4;
        }
    }
    // The note, if there is one, goes below the last row, or onto a new page when there is no room
    // left.
    if (y + kLinha > fundo) {
        doc.NovaPagina();
        y = kMargemA4;
    }
    g.Nota(y);
    doc.FinalizaDocumento();
}

}  // namespace triador
