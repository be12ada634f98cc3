/*
 * Paints recorded pages with QPainter and measures text with the same fonts, for the preview, the
 * printer and PDF output. FonteQt maps a page font to Liberation Mono or Liberation Sans sized in
 * pixels at the character height, and MedidorQt measures with that font, so laid-out widths match
 * what is painted. PintaDocumento walks pages 1 to the count, starting a device page between them
 * and scaling the paper's 0.1 mm units onto the sheet before PintaPagina draws each item. GravaPdf
 * runs it through GravaPdfSeguro on an unmargined A4 layout.
 */
#include "page/PintorPagina.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <cmath>

#include "page/SaidaPdf.h"

namespace triador {

QFont FonteQt(const FontePagina& fonte) {
    // Only the two courier names give a monospace font; any other name, "arial" included, gives
    // the sans font.
    const bool mono = fonte.nome == "courier new" || fonte.nome == "courier";
    QFont f(mono ? QStringLiteral("Liberation Mono") : QStringLiteral("Liberation Sans"));
    f.setStyleHint(mono ? QFont::Monospace : QFont::SansSerif);
    // At least one pixel, as a size value of 0 would give a character height of 0.
    f.setPixelSize(std::max(1, AlturaCaractere(fonte.tamanho)));
    f.setBold(fonte.negrito);
    // Unhinted outlines: the same advances on screen, on paper and in the PDF.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

int MedidorQt::Largura(const FontePagina& fonte, std::string_view textoUtf8) const {
    const QFontMetricsF m(FonteQt(fonte));
    const QString t = QString::fromUtf8(textoUtf8.data(), static_cast<qsizetype>(textoUtf8.size()));
    // Rounded to whole page units, the same integer kind of result as MedidorFixo.
    return static_cast<int>(std::lround(m.horizontalAdvance(t)));
}

void PintaPagina(QPainter& p, const Pagina& pagina) {
    // save and restore keep the pen, brush and font set here out of the caller's painter state.
    p.save();
    p.setBrush(Qt::NoBrush);
    // A reduced view still shows a 1-unit line: never thinner than one device pixel.
    const double escala = std::abs(p.worldTransform().m11());
    // Example: at 0.25 device pixels per unit the minimum width is 4 units, which paints as one
    // pixel.
    const double minimo = escala > 0 ? 1.0 / escala : 1.0;
    for (const ItemPagina& i : pagina.itens) {
        QPen caneta(Qt::black);
        // A recorded pen width of 0 or less is drawn as 1.
        caneta.setWidthF(std::max<double>(std::max(1, i.caneta), minimo));
        caneta.setJoinStyle(Qt::MiterJoin);
        p.setPen(caneta);
        switch (i.tipo) {
            case ItemPagina::Tipo::Texto: {
                const QFont f = FonteQt(i.fonte);
                p.setFont(f);
                // The text cell's top-left corner is at (x1, y1).
                const QFontMetricsF m(f);
                p.drawText(
                    QPointF(i.x1, i.y1 + m.ascent()),
                    QString::fromUtf8(i.texto.data(), static_cast<qsizetype>(i.texto.size())));
                break;
            }
            case ItemPagina::Tipo::Linha:
                p.drawLine(QPointF(i.x1, i.y1), QPointF(i.x2, i.y2));
                break;
            case ItemPagina::Tipo::Retangulo:
                p.drawRect(QRectF(QPointF(i.x1, i.y1), QPointF(i.x2, i.y2)));
                break;
            case ItemPagina::Tipo::RetanguloArredondado:
                // The corner is given as the ellipse's width and height.
                p.drawRoundedRect(QRectF(QPointF(i.x1, i.y1), QPointF(i.x2, i.y2)), i.raioX / 2.0,
                                  i.raioY / 2.0);
                break;
            case ItemPagina::Tipo::RetanguloCheio:
                p.setBrush(QColor(i.cinza, i.cinza, i.cinza));
                p.drawRect(QRectF(QPointF(i.x1, i.y1), QPointF(i.x2, i.y2)));
                // The brush is reset so the boxes that follow are outlined only.
                p.setBrush(Qt::NoBrush);
                break;
        }
    }
    p.restore();
}

void EscalaParaFolha(QPainter& p, const DocumentoPagina& doc, double largura, double altura) {
    // Scaled by the paper, not the printable area, so the origin stays at the paper corner; at 254
    // dpi an A4 sheet is 2100 device pixels wide, so GravaPdf paints at scale 1.
    p.scale(largura / doc.LarguraPapel(), altura / doc.AlturaPapel());
}

void GravaPdf(const DocumentoPagina& doc, const QString& caminho, const QString& titulo,
              const std::vector<std::filesystem::path>& protegidos) {
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    // One device pixel per 0.1 mm.
    GravaPdfSeguro(caminho, a4, 254, titulo, protegidos,
                   [&doc](QPainter& p, QPagedPaintDevice& d) { PintaDocumento(p, d, doc); });
}

void PintaDocumento(QPainter& p, QPagedPaintDevice& dispositivo, const DocumentoPagina& doc,
                    const std::function<void()>& aposPagina) {
    const int total = doc.QuantidadePaginas();
    // QuantidadePaginas is zero while building, so a document under construction paints no page.
    for (int n = 1; n <= total; ++n) {
        if (n > 1) dispositivo.newPage();
        p.save();
        EscalaParaFolha(p, doc, dispositivo.width(), dispositivo.height());
        PintaPagina(p, doc.PaginaNumero(n));
        p.restore();
        // The callback is optional; ImprimeDocumento uses it to process window events after each
        // page.
        if (aposPagina) aposPagina();
    }
}

}  // namespace triador
