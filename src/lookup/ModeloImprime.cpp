/*
 * Holds the mirror window's state. FormActivate resets the zoom to whole page, builds the page
 * document for a typed invoice number through MontaEspelho and keeps its title for printing. The
 * page buttons move the document's current page within 1..QuantidadePaginas. Each move ends in
 * PrintPreview1Change, which rewrites the page label and notifies observers.
 */
#include "lookup/ModeloImprime.h"

#include <cstdio>

#include "common/NomeProposto.h"
#include "lookup/Espelho.h"

namespace triador {

ModeloImprime::ModeloImprime(const VolumeAberto& volume, Dialogos& dialogos,
                             Separadores separadores)
    : volume_(volume), dialogos_(dialogos), sep_(separadores) {}

bool ModeloImprime::FormActivate(const std::string& numeroNota) {
    ComboBox1ItemIndex = kZoomPaginaInteira;
    const EntradaEspelho e{numeroNota, Emitente(volume_)};
    const ResultadoEspelho r = MontaEspelho(documento, volume_, e, sep_);
    // The title is taken even when the build did not finish, and the label is refreshed before the
    // outcome message is shown.
    tituloImpressao = r.valor;
    PrintPreview1Change();
    MostraFim(dialogos_, r);
    return r.Feito();
}

void ModeloImprime::BtnfirstClick() {
    // Each move is guarded by the page bounds, so pressing it at the edge only refreshes the
    // label.
    if (documento.PaginaAtual() > 1) documento.IrParaPagina(1);
    PrintPreview1Change();
}

void ModeloImprime::BtnpreviousClick() {
    if (documento.PaginaAtual() > 1) documento.IrParaPagina(documento.PaginaAtual() - 1);
    PrintPreview1Change();
}

void ModeloImprime::BtnnextClick() {
    const int c = documento.PaginaAtual();
    if (c < documento.QuantidadePaginas()) documento.IrParaPagina(c + 1);
    PrintPreview1Change();
}

void ModeloImprime::BtnlastClick() {
    const int n = documento.QuantidadePaginas();
    if (documento.PaginaAtual() < n) documento.IrParaPagina(n);
    PrintPreview1Change();
}

void ModeloImprime::PrintPreview1Change() {
    const int c = documento.PaginaAtual();
    // A current page of zero or less empties the label. For example, page 2 of 5 reads "Página 2
    // de 5".
    if (c > 0) {
        char texto[64];
        std::snprintf(texto, sizeof texto, "Página %d de %d", c, documento.QuantidadePaginas());
        Label3 = texto;
    } else {
        Label3.clear();
    }
    Notifica();
}

bool ModeloImprime::PodeImprimir() const {
    return !documento.Ocupado() && documento.QuantidadePaginas() > 0;
}

std::string ModeloImprime::PdfProposto() const {
    // Joins the print title with the set's name and a pdf extension.
    return NomeProposto(tituloImpressao, volume_.NomeConjunto(), "pdf");
}

}  // namespace triador
