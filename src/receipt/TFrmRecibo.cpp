/*
 * Qt window that issues the delivery receipt. It builds the page-preview window with an "&Abrir"
 * button ahead of the zoom and print commands, and sends the button's clicks, zoom changes and
 * print requests to ModeloRecibo. The print button is enabled only while the model reports a
 * receipt, and that state is checked again after construction, on each show and after each open.
 */
#include "receipt/TFrmRecibo.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <filesystem>

#include "common/BotaoComando.h"
#include "common/PonteQt.h"
#include "common/TratamentoErros.h"
#include "page/VisualizacaoPagina.h"

namespace triador {

TFrmRecibo::TFrmRecibo(ModeloRecibo& modelo, QWidget* pai)
    : JanelaPagina("FrmRecibo", "Emissão do Recibo de Entrega", QSize(760, 900), pai),
      modelo_(modelo) {
    Painel()->setObjectName(QStringLiteral("Panel1"));
    // Added to the bar before the zoom and command widgets, so it heads the bar.
    QPushButton* abrir = BotaoComando("BitBtn2", QStringLiteral("&Abrir"),
                                      ParaQString("Seleciona arquivo de identificação e controle e "
                                                  "monta recibo de entrega"),
                                      this);
    Barra()->addWidget(abrir);
    Barra()->addSpacing(12);
    MontaZoom(modelo_.ComboBox1ItemIndex);
    MontaComandos(modelo_.PrintPreview1, "Imprimir Recibo de Entrega");
    PrintPreview1()->AplicaZoom(ZoomDoItem(modelo_.ComboBox1ItemIndex));

    connect(abrir, &QPushButton::clicked, this, &TFrmRecibo::Button1Click);
    // Runs last, after MontaComandos has built the commands that the lookup below searches by
    // name.
    MostraImprimir();
}

// "Imprimir" only once a receipt is shown.
void TFrmRecibo::MostraImprimir() {
    // The button is looked up by object name on each call; the model's Button2Click result decides
    // whether it is enabled.
    findChild<QPushButton*>(QStringLiteral("BitBtn3"))->setEnabled(modelo_.Button2Click());
}

void TFrmRecibo::showEvent(QShowEvent* e) {
    JanelaPagina::showEvent(e);
    // The model is refreshed before the print state is read, so the button reflects the activated
    // model.
    modelo_.FormActivate();
    MostraImprimir();
}

void TFrmRecibo::Button1Click() {
    // The model's open runs through ExecutaComando; the print state and focus are refreshed
    // afterwards.
    ExecutaComando([this] { modelo_.Button1Click(); });
    MostraImprimir();
    PrintPreview1()->setFocus();
}

ZoomPagina TFrmRecibo::ZoomEscolhido(int indice) { return modelo_.ComboBox1Change(indice); }

// With no receipt there is nothing to print. Otherwise it returns the title, the control file's
// folder (for example "/dados" for "/dados/SP.001"), the proposed PDF name and the control file
// itself.
std::optional<JanelaPagina::Impressao> TFrmRecibo::PedeImpressao() {
    if (!modelo_.Button2Click()) return std::nullopt;
    return Impressao{
        ParaQString(ModeloRecibo::kTituloImpressao),
        QFile::decodeName(std::filesystem::path(modelo_.controle).parent_path().c_str()),
        ParaQString(modelo_.PdfProposto()),
        {modelo_.controle}};
}

}  // namespace triador
