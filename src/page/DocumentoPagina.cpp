/*
 * Records drawing operations into an in-memory list of pages and lets viewers page through them
 * once the document is finished. IniciaDocumento opens a build with one empty page; drawing calls
 * append items, stamped with the current font and pen, to the last page; NovaPagina adds pages;
 * FinalizaDocumento closes the build, shows page 1 and notifies observers. While building, the
 * page count reads as zero, so navigation and printing see nothing until the document is finished.
 * The millimetre helpers at the end scale the nominal A4 sheet onto the printable area.
 */
#include "page/DocumentoPagina.h"

#include <algorithm>
#include <cmath>

namespace triador {

// Example: size 22 gives 22 * 96 / 72 = 29.33, rounded to 29 units.
int AlturaCaractere(int tamanho) { return static_cast<int>(std::lround(tamanho * 96.0 / 72.0)); }

int MedidorFixo::Largura(const FontePagina& fonte, std::string_view textoUtf8) const {
    int caracteres = 0;
    for (unsigned char c : textoUtf8) {
        if ((c & 0xC0) != 0x80) ++caracteres;  // continuation bytes do not start a character
    }
    // Counting only lead bytes makes a multi-byte UTF-8 character count once; each character is
    // half the height, truncated: size 22 gives 29 / 2 = 14, so "abc" measures 42.
    return caracteres * (AlturaCaractere(fonte.tamanho) / 2);
}

DocumentoPagina::DocumentoPagina() : medidor_(std::make_shared<MedidorFixo>()) {}

void DocumentoPagina::Papel(int largura, int altura, int margem) {
    larguraPapel_ = largura;
    alturaPapel_ = altura;
    margem_ = margem;
}

void DocumentoPagina::Medidor(std::shared_ptr<const MedidorTexto> medidor) {
    // A null measurer falls back to a new fixed one, so medidor_ is never null and LarguraTexto
    // can dereference it.
    medidor_ = medidor ? std::move(medidor) : std::make_shared<MedidorFixo>();
}

void DocumentoPagina::IniciaDocumento() {
    paginas_.clear();
    // Starting with one page gives Adiciona a last page to draw on from the first call.
    paginas_.emplace_back();
    atual_ = 0;
    construindo_ = true;
}

void DocumentoPagina::NovaPagina() {
    // Outside a build no page is added, so a finished document keeps its pages.
    if (!construindo_) return;
    paginas_.emplace_back();
}

void DocumentoPagina::FinalizaDocumento() {
    if (!construindo_) return;
    construindo_ = false;
    // The build always holds at least the page IniciaDocumento created, so page 1 becomes current.
    atual_ = paginas_.empty() ? 0 : 1;
    Notifica();
}

void DocumentoPagina::Limpa() {
    paginas_.clear();
    construindo_ = false;
    atual_ = 0;
    Notifica();
}

int DocumentoPagina::QuantidadePaginas() const {
    // Zero while building, so IrParaPagina and the print checks treat an unfinished document as
    // empty.
    return construindo_ ? 0 : static_cast<int>(paginas_.size());
}

void DocumentoPagina::IrParaPagina(int n) {
    const int total = QuantidadePaginas();
    if (total == 0) return;
    // Example: with 3 pages, IrParaPagina(7) shows page 3 and IrParaPagina(0) page 1; no
    // notification when the page is already current.
    const int novo = std::clamp(n, 1, total);
    if (novo == atual_) return;
    atual_ = novo;
    Notifica();
}

const Pagina& DocumentoPagina::PaginaNumero(int n) const {
    // at() throws std::out_of_range for n outside 1 .. page count.
    return paginas_.at(static_cast<std::size_t>(n - 1));
}

ItemPagina DocumentoPagina::Caixa(ItemPagina::Tipo tipo, int x1, int y1, int x2, int y2) {
    ItemPagina i;
    i.tipo = tipo;
    i.x1 = x1;
    i.y1 = y1;
    i.x2 = x2;
    i.y2 = y2;
    return i;
}

void DocumentoPagina::Adiciona(ItemPagina item) {
    if (!construindo_ || paginas_.empty()) return;
    // The document's current font and pen overwrite whatever the item held, so style is set on the
    // document before drawing.
    item.fonte = fonte_;
    item.caneta = caneta_;
    paginas_.back().itens.push_back(std::move(item));
}

void DocumentoPagina::EscreveTexto(int x, int y, std::string_view textoUtf8) {
    ItemPagina i;
    i.tipo = ItemPagina::Tipo::Texto;
    i.x1 = x;
    i.y1 = y;
    i.texto = std::string(textoUtf8);
    Adiciona(std::move(i));
}

void DocumentoPagina::MovePara(int x, int y) {
    penX_ = x;
    penY_ = y;
}

void DocumentoPagina::LinhaPara(int x, int y) {
    ItemPagina i;
    i.tipo = ItemPagina::Tipo::Linha;
    i.x1 = penX_;
    i.y1 = penY_;
    i.x2 = x;
    i.y2 = y;
    Adiciona(std::move(i));
    // The pen ends at the end point, so consecutive LinhaPara calls draw a connected polyline.
    penX_ = x;
    penY_ = y;
}

void DocumentoPagina::Linha(int x1, int y1, int x2, int y2) {
    MovePara(x1, y1);
    LinhaPara(x2, y2);
}

void DocumentoPagina::Retangulo(int x1, int y1, int x2, int y2) {
    Adiciona(Caixa(ItemPagina::Tipo::Retangulo, x1, y1, x2, y2));
}

void DocumentoPagina::RetanguloArredondado(int x1, int y1, int x2, int y2, int raioX, int raioY) {
    ItemPagina i = Caixa(ItemPagina::Tipo::RetanguloArredondado, x1, y1, x2, y2);
    i.raioX = raioX;
    i.raioY = raioY;
    Adiciona(std::move(i));
}

void DocumentoPagina::RetanguloCheio(int x1, int y1, int x2, int y2, int cinza) {
    ItemPagina i = Caixa(ItemPagina::Tipo::RetanguloCheio, x1, y1, x2, y2);
    i.cinza = std::clamp(cinza, 0, 255);
    Adiciona(std::move(i));
}

int DocumentoPagina::LarguraTexto(std::string_view textoUtf8) const {
    return medidor_->Largura(fonte_, textoUtf8);
}

// Products are taken before the division: for whole millimetres the quotient is then exact
// and truncation never falls one unit short.
int Linhamm(const DocumentoPagina& doc, double y) {
    return static_cast<int>(std::trunc(doc.Altura() * y / 297.0));
}

int Colunamm(const DocumentoPagina& doc, double x) {
    return static_cast<int>(std::trunc(doc.Largura() * x / 210.0));
}

int Fator(const DocumentoPagina& doc, double n) {
    const double vertical = n * 7920.0 / doc.Altura();
    const double horizontal = n * 11520.0 / doc.Largura();
    // Example: n = 10 gives 79200 / 2850 = 27.79 vertically and 115200 / 1980 = 58.18
    // horizontally; the smaller, truncated, is 27.
    return static_cast<int>(std::trunc(std::min(vertical, horizontal)));
}

}  // namespace triador
