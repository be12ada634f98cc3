/*
 * Holds the receipt window's state and handlers, without any widgets. Opening a file reads and
 * checks it through LeReciboEntrega. Only on success does it rebuild the page in PrintPreview1 and
 * record the file and its set name; PdfProposto later uses that name for the suggested PDF name.
 */
#include "receipt/ModeloRecibo.h"

#include "common/NomeProposto.h"
#include "receipt/PaginaRecibo.h"
#include "receipt/ReciboEntrega.h"

namespace triador {

ModeloRecibo::ModeloRecibo(Dialogos& dialogos, Separadores separadores)
    : dialogos_(dialogos), separadores_(separadores) {}

void ModeloRecibo::FormActivate() { PrintPreview1.Limpa(); }

void ModeloRecibo::Button1Click() {
    const auto caminho = dialogos_.EscolheArquivoAbrir("Abrir", std::string(kFiltro),
                                                       pastaAbrir ? pastaAbrir() : std::string());
    // A cancelled dialog leaves everything as it was.
    if (!caminho) return;
    AbreArquivo(*caminho);
}

bool ModeloRecibo::AbreArquivo(const std::string& caminho) {
    const LeituraRecibo leitura = LeReciboEntrega(caminho, separadores_);
    if (!leitura.Feito()) {
        // A refused file shows its message and leaves the page, controle and conjunto untouched.
        MostraFim(dialogos_, leitura);
        return false;
    }
    // The page is rebuilt before controle and conjunto are updated, so all three change together
    // on success.
    MontaPaginaRecibo(PrintPreview1, leitura.valor);
    controle = caminho;
    conjunto = leitura.valor.conjunto;
    return true;
}

ZoomPagina ModeloRecibo::ComboBox1Change(int indice) {
    ComboBox1ItemIndex = indice;
    return ZoomDoItem(indice);
}

bool ModeloRecibo::Button2Click() const {
    return !PrintPreview1.Ocupado() && PrintPreview1.QuantidadePaginas() > 0;
}

std::string ModeloRecibo::PdfProposto() const {
    return NomeProposto(kTituloImpressao, conjunto, "pdf");
}

}  // namespace triador
