#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/Observavel.h"

namespace triador {

// Font of the page: name as the layouts give it ("arial", "courier new", "courier"), size value
// (a value s gives characters s * 96 / 72 page units high) and style.
struct FontePagina {
    std::string nome = "arial";
    int tamanho = 22;
    bool negrito = false;
    bool operator==(const FontePagina&) const = default;
};

// Character height in page units of a size value: s * 96 / 72, rounded.
int AlturaCaractere(int tamanho);

// Text width in page units for a font. The Qt side measures with the real fonts; the core's
// fallback gives every character half the character height, so layouts are reproducible.
class MedidorTexto {
  public:
    virtual ~MedidorTexto() = default;
    virtual int Largura(const FontePagina& fonte, std::string_view textoUtf8) const = 0;
};
class MedidorFixo final : public MedidorTexto {
  public:
    int Largura(const FontePagina& fonte, std::string_view textoUtf8) const override;
};

// One drawing operation, with the font and pen in force when it was recorded.
struct ItemPagina {
    enum class Tipo { Texto, Linha, Retangulo, RetanguloArredondado, RetanguloCheio };
    Tipo tipo = Tipo::Texto;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // Texto: top-left corner of the text cell in x1, y1
    int raioX = 0, raioY = 0;            // corner ellipse of rounded boxes
    std::string texto;                   // UTF-8
    FontePagina fonte;
    int caneta = 1;
    int cinza = 255;  // RetanguloCheio: its fill, from 0 (black) to 255 (white)
};

struct Pagina {
    std::vector<ItemPagina> itens;
};

// A document of numbered A4 portrait pages in units of 0.1 mm, origin at the paper's top-left
// corner. Drawing goes to the page being built; the preview and the printer read the pages.
class DocumentoPagina : public Observavel {
  public:
    static constexpr int kLarguraPapel = 2100;
    static constexpr int kAlturaPapel = 2970;
    static constexpr int kMargem = 60;

    DocumentoPagina();

    // Printable width and height: the paper less the margins (1980 x 2850).
    int Largura() const { return larguraPapel_ - 2 * margem_; }
    int Altura() const { return alturaPapel_ - 2 * margem_; }
    int LarguraPapel() const { return larguraPapel_; }
    int AlturaPapel() const { return alturaPapel_; }
    // Paper of another size (a figure shown on screen by itself, as tall as it grows), with its
    // margin on every side; it applies to every page.
    void Papel(int largura, int altura, int margem);

    // Begin discards every page and starts page 1; End closes it, shows page 1 and notifies.
    void IniciaDocumento();
    void NovaPagina();
    void FinalizaDocumento();
    // Discards every page; no page is shown; notifies.
    void Limpa();

    // Drawing on the page being built; ignored when no document is being built.
    void EscreveTexto(int x, int y, std::string_view textoUtf8);
    void MovePara(int x, int y);
    void LinhaPara(int x, int y);
    void Linha(int x1, int y1, int x2, int y2);
    void Retangulo(int x1, int y1, int x2, int y2);
    void RetanguloArredondado(int x1, int y1, int x2, int y2, int raioX = 30, int raioY = 30);
    // Filled with a grey (0 black, 255 white) and outlined with the pen.
    void RetanguloCheio(int x1, int y1, int x2, int y2, int cinza);
    int LarguraTexto(std::string_view textoUtf8) const;

    void FonteNome(std::string nome) { fonte_.nome = std::move(nome); }
    void FonteTamanho(int tamanho) { fonte_.tamanho = tamanho; }
    void FonteNegrito(bool negrito) { fonte_.negrito = negrito; }
    const FontePagina& Fonte() const { return fonte_; }
    void Caneta(int largura) { caneta_ = largura; }
    int Caneta() const { return caneta_; }

    // Finished pages, 1-based current page (0 when none is shown).
    int QuantidadePaginas() const;
    int PaginaAtual() const { return atual_; }
    // Clamped to 1 .. page count; notifies when the page changes.
    void IrParaPagina(int n);
    const Pagina& PaginaNumero(int n) const;  // 1-based, n within the page count
    const std::vector<Pagina>& Paginas() const { return paginas_; }

    bool Construindo() const { return construindo_; }
    bool Imprimindo() const { return imprimindo_; }
    void MarcaImpressao(bool imprimindo) { imprimindo_ = imprimindo; }
    // Building or printing: a print request is ignored.
    bool Ocupado() const { return construindo_ || imprimindo_; }

    // The measurer for LarguraTexto; the fallback when none is given.
    void Medidor(std::shared_ptr<const MedidorTexto> medidor);

  private:
    // A box of that kind between the two corners.
    static ItemPagina Caixa(ItemPagina::Tipo tipo, int x1, int y1, int x2, int y2);
    void Adiciona(ItemPagina item);

    int larguraPapel_ = kLarguraPapel, alturaPapel_ = kAlturaPapel, margem_ = kMargem;
    std::vector<Pagina> paginas_;
    bool construindo_ = false;
    bool imprimindo_ = false;
    int atual_ = 0;
    FontePagina fonte_;
    int caneta_ = 1;
    int penX_ = 0, penY_ = 0;
    std::shared_ptr<const MedidorTexto> medidor_;
};

// Page coordinates from millimetres on the nominal 210 x 297 mm sheet, scaled onto the
// printable area and truncated; W and H are read from the document on every call.
int Linhamm(const DocumentoPagina& doc, double y);
int Colunamm(const DocumentoPagina& doc, double x);
// The font size value for a point size n.
int Fator(const DocumentoPagina& doc, double n);

}  // namespace triador
