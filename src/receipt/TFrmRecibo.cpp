#include "receipt/TFrmRecibo.h"

#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>

#include "common/Atalhos.h"
#include "common/BotaoComando.h"
#include "common/JanelaNaTela.h"
#include "common/PonteQt.h"
#include "common/TratamentoErros.h"
#include "page/ImpressaoPagina.h"
#include "page/VisualizacaoPagina.h"

namespace triador {

TFrmRecibo::TFrmRecibo(ModeloRecibo& modelo, QWidget* pai) : QDialog(pai), modelo_(modelo) {
    setObjectName(QStringLiteral("FrmRecibo"));
    setWindowTitle(ParaQString("Emissão do Recibo de Entrega"));
    setModal(true);
    DimensionaNaTela(this, QSize(760, 900));

    auto* painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("Panel1"));
    auto* barra = new QHBoxLayout(painel);
    barra->setContentsMargins(6, 6, 6, 6);

    QPushButton* abrir = BotaoComando("BitBtn2", QStringLiteral("&Abrir"),
                                      ParaQString("Seleciona arquivo de identificação e controle e "
                                                  "monta recibo de entrega"),
                                      this);
    auto* rotulo = new QLabel(QStringLiteral("Zoom:"), painel);
    rotulo->setObjectName(QStringLiteral("Label1"));
    zoom_ = new QComboBox(painel);
    zoom_->setObjectName(QStringLiteral("ComboBox1"));
    for (std::string_view item : kItensZoom) zoom_->addItem(ParaQString(item));
    zoom_->setCurrentIndex(modelo_.ComboBox1ItemIndex);
    zoom_->setToolTip(ParaQString("Configura a visualização do recibo de entrega"));
    rotulo->setBuddy(zoom_);
    QPushButton* configurar = BotaoComando("BitBtn1", QStringLiteral("&Configurar"),
                                           QStringLiteral("Configurar impressora"), this);
    QPushButton* imprimir = BotaoComando("BitBtn3", QStringLiteral("&Imprimir"),
                                         QStringLiteral("Imprimir Recibo de Entrega"), this);
    QPushButton* sair =
        BotaoComando("BitBtn4", QStringLiteral("&Sair"), QStringLiteral("Sair"), this);
    AtalhoDoBotao(imprimir, QKeySequence::Print);

    barra->addWidget(abrir);
    barra->addSpacing(12);
    barra->addWidget(rotulo);
    barra->addWidget(zoom_);
    barra->addSpacing(12);
    barra->addWidget(configurar);
    barra->addWidget(imprimir);
    barra->addStretch();
    barra->addWidget(sair);

    preview_ = new VisualizacaoPagina(modelo_.PrintPreview1, this);
    preview_->AplicaZoom(ZoomDoItem(modelo_.ComboBox1ItemIndex));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(painel);
    layout->addWidget(preview_, 1);

    connect(abrir, &QPushButton::clicked, this, &TFrmRecibo::Button1Click);
    connect(zoom_, &QComboBox::activated, this, &TFrmRecibo::ComboBox1Change);
    connect(configurar, &QPushButton::clicked, this, &TFrmRecibo::BitBtn1Click);
    connect(imprimir, &QPushButton::clicked, this, &TFrmRecibo::Button2Click);
    connect(sair, &QPushButton::clicked, this, &QDialog::close);
}

void TFrmRecibo::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    modelo_.FormActivate();
}

void TFrmRecibo::Button1Click() {
    ExecutaComando([this] { modelo_.Button1Click(); });
    preview_->setFocus();
}

void TFrmRecibo::ComboBox1Change(int indice) {
    preview_->AplicaZoom(modelo_.ComboBox1Change(indice));
    preview_->setFocus();
}

void TFrmRecibo::BitBtn1Click() { ConfiguraImpressora(this, impressora_); }

void TFrmRecibo::Button2Click() {
    if (modelo_.Button2Click()) {
        ExecutaComando([this] {
            ImprimeComDialogo(
                this, modelo_.PrintPreview1, impressora_,
                ParaQString(ModeloRecibo::kTituloImpressao),
                QFile::decodeName(std::filesystem::path(modelo_.controle).parent_path().c_str()),
                {modelo_.controle});
        });
    }
    preview_->setFocus();
}

}  // namespace triador
