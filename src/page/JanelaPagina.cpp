/*
 * Builds the tool bar and preview layout that the page preview dialogs share and routes their
 * buttons. The constructor creates the bar's panel; a subclass then adds widgets, optionally
 * calling MontaZoom, and finally MontaComandos, which appends the printer buttons, creates the
 * preview and installs the vertical layout with the panel above it. Zoom and print requests pass
 * through the subclass's ZoomEscolhido and PedeImpressao before reaching the preview or the
 * printer.
 */
#include "page/JanelaPagina.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Atalhos.h"
#include "common/BotaoComando.h"
#include "common/JanelaNaTela.h"
#include "common/PonteQt.h"
#include "common/TratamentoErros.h"
#include "page/ImpressaoPagina.h"
#include "page/VisualizacaoPagina.h"

namespace triador {

JanelaPagina::JanelaPagina(const char* nome, const char* titulo, QSize tamanho, QWidget* pai)
    : QDialog(pai) {
    setObjectName(QString::fromLatin1(nome));
    setWindowTitle(ParaQString(titulo));
    setModal(true);
    DimensionaNaTela(this, tamanho);

    painel_ = new QWidget(this);
    // The bar's layout belongs to the panel, which enters the window only when MontaComandos
    // builds the main layout.
    barra_ = new QHBoxLayout(painel_);
    barra_->setContentsMargins(6, 6, 6, 6);
}

void JanelaPagina::MontaZoom(int indice) {
    auto* rotulo = new QLabel(QStringLiteral("Zoom:"), painel_);
    rotulo->setObjectName(QStringLiteral("Label1"));
    // zoom_ stays null unless this method runs.
    zoom_ = new QComboBox(painel_);
    zoom_->setObjectName(QStringLiteral("ComboBox1"));
    for (std::string_view item : kItensZoom) zoom_->addItem(ParaQString(item));
    zoom_->setCurrentIndex(indice);
    zoom_->setToolTip(ParaQString("Configura a visualização do recibo de entrega"));
    rotulo->setBuddy(zoom_);

    barra_->addWidget(rotulo);
    barra_->addWidget(zoom_);
    barra_->addSpacing(12);
    // activated is emitted only on a user choice, not by setCurrentIndex, so the initial index is
    // not passed to the preview here.
    connect(zoom_, &QComboBox::activated, this, &JanelaPagina::ComboBox1Change);
}

void JanelaPagina::MontaComandos(DocumentoPagina& doc, const char* dicaImprimir) {
    QPushButton* configurar = BotaoComando("BitBtn1", QStringLiteral("&Configurar"),
                                           QStringLiteral("Configurar impressora"), this);
    QPushButton* imprimir =
        BotaoComando("BitBtn3", QStringLiteral("&Imprimir"), ParaQString(dicaImprimir), this);
    QPushButton* sair =
        BotaoComando("BitBtn4", QStringLiteral("&Sair"), QStringLiteral("Sair"), this);
    AtalhoDoBotao(imprimir, QKeySequence::Print);

    barra_->addWidget(configurar);
    barra_->addWidget(imprimir);
    barra_->addStretch();
    barra_->addWidget(sair);

    // preview_ exists only after this call; ComboBox1Change and Button2Click dereference it, so
    // MontaComandos must run before the window is used.
    preview_ = new VisualizacaoPagina(doc, this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(painel_);
    layout->addWidget(preview_, 1);

    connect(configurar, &QPushButton::clicked, this, &JanelaPagina::BitBtn1Click);
    connect(imprimir, &QPushButton::clicked, this, &JanelaPagina::Button2Click);
    connect(sair, &QPushButton::clicked, this, &QDialog::close);
}

void JanelaPagina::ComboBox1Change(int indice) {
    // The subclass's model keeps the choice before the preview gets the zoom.
    preview_->AplicaZoom(ZoomEscolhido(indice));
    preview_->setFocus();
}

void JanelaPagina::BitBtn1Click() { ConfiguraImpressora(this, impressora_); }

void JanelaPagina::Button2Click() {
    // When PedeImpressao returns nothing, printing is skipped; the model has already told the user
    // why.
    if (const std::optional<Impressao> impressao = PedeImpressao()) {
        ExecutaComando(
            [&] { ImprimeComDialogo(this, preview_->Documento(), impressora_, *impressao); });
    }
    // Focus returns to the preview whether or not anything was printed.
    preview_->setFocus();
}

}  // namespace triador
