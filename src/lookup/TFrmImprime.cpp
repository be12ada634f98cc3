#include "lookup/TFrmImprime.h"

#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "common/Atalhos.h"
#include "common/BotaoComando.h"
#include "common/JanelaNaTela.h"
#include "common/PonteQt.h"
#include "common/TratamentoErros.h"
#include "page/ImpressaoPagina.h"
#include "page/VisualizacaoPagina.h"

namespace triador {

TFrmImprime::TFrmImprime(ModeloImprime& modelo, QWidget* pai) : QDialog(pai), modelo_(modelo) {
    setObjectName(QStringLiteral("FrmImprime"));
    setWindowTitle(ParaQString("Impressão do Espelho da Nota Fiscal"));
    setModal(true);
    DimensionaNaTela(this, QSize(800, 900));

    auto* painel = new QWidget(this);
    auto* barra = new QHBoxLayout(painel);
    barra->setContentsMargins(6, 6, 6, 6);
    auto* rotulo = new QLabel(QStringLiteral("Zoom:"), painel);
    rotulo->setObjectName(QStringLiteral("Label1"));
    zoom_ = new QComboBox(painel);
    zoom_->setObjectName(QStringLiteral("ComboBox1"));
    for (std::string_view item : kItensZoom) zoom_->addItem(ParaQString(item));
    zoom_->setCurrentIndex(modelo_.ComboBox1ItemIndex);
    zoom_->setToolTip(ParaQString("Configura a visualização do recibo de entrega"));
    rotulo->setBuddy(zoom_);
    pagina_ = new QLabel(painel);
    pagina_->setObjectName(QStringLiteral("Label3"));
    pagina_->setMinimumWidth(110);

    QPushButton* primeira =
        Botao("Btnfirst", {}, "posiciona na primeira página", QStyle::SP_MediaSkipBackward);
    QPushButton* anterior =
        Botao("Btnprevious", {}, "posiciona na página anterior", QStyle::SP_MediaSeekBackward);
    QPushButton* proxima =
        Botao("Btnnext", {}, "posiciona na próxima página", QStyle::SP_MediaSeekForward);
    QPushButton* ultima =
        Botao("Btnlast", {}, "posiciona na última página", QStyle::SP_MediaSkipForward);
    QPushButton* configurar =
        Botao("BitBtn1", QStringLiteral("&Configurar"), "Configurar impressora");
    QPushButton* imprimir = Botao("BitBtn3", QStringLiteral("&Imprimir"), "Imprimir Nota Fiscal");
    QPushButton* sair = Botao("BitBtn4", QStringLiteral("&Sair"), "Sair");
    AtalhoDoBotao(primeira, Qt::Key_Home);
    AtalhoDoBotao(anterior, Qt::Key_PageUp);
    AtalhoDoBotao(proxima, Qt::Key_PageDown);
    AtalhoDoBotao(ultima, Qt::Key_End);
    AtalhoDoBotao(imprimir, QKeySequence::Print);

    barra->addWidget(rotulo);
    barra->addWidget(zoom_);
    barra->addSpacing(12);
    barra->addWidget(pagina_);
    for (QPushButton* b : {primeira, anterior, proxima, ultima}) barra->addWidget(b);
    barra->addSpacing(12);
    barra->addWidget(configurar);
    barra->addWidget(imprimir);
    barra->addStretch();
    barra->addWidget(sair);

    preview_ = new VisualizacaoPagina(modelo_.documento, this);
    preview_->setObjectName(QStringLiteral("PrintPreview1"));
    preview_->AjustaPaginaInteira();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(painel);
    layout->addWidget(preview_, 1);

    // PrintPreview1Change: every change notification of the page document.
    inscricaoDocumento_ = modelo_.documento.Observa([this] { modelo_.PrintPreview1Change(); });
    inscricao_ = modelo_.Observa([this] { Atualiza(); });

    connect(zoom_, &QComboBox::activated, this, &TFrmImprime::ComboBox1Change);
    connect(primeira, &QPushButton::clicked, this, [this] { modelo_.BtnfirstClick(); });
    connect(anterior, &QPushButton::clicked, this, [this] { modelo_.BtnpreviousClick(); });
    connect(proxima, &QPushButton::clicked, this, [this] { modelo_.BtnnextClick(); });
    connect(ultima, &QPushButton::clicked, this, [this] { modelo_.BtnlastClick(); });
    connect(configurar, &QPushButton::clicked, this,
            [this] { ConfiguraImpressora(this, impressora_); });
    connect(imprimir, &QPushButton::clicked, this, &TFrmImprime::Button2Click);
    connect(sair, &QPushButton::clicked, this, &QDialog::close);
}

TFrmImprime::~TFrmImprime() = default;

QPushButton* TFrmImprime::Botao(const char* nome, const QString& texto, const char* dica,
                                int icone) {
    QPushButton* b = BotaoComando(nome, texto, ParaQString(dica), this);
    if (icone >= 0) b->setIcon(style()->standardIcon(static_cast<QStyle::StandardPixmap>(icone)));
    return b;
}

void TFrmImprime::Abre(const std::string& numeroNota) {
    bool montado = false;
    ExecutaComando([&] { montado = modelo_.FormActivate(numeroNota); });
    Atualiza();
    if (!montado) return;
    preview_->setFocus();
    exec();
}

void TFrmImprime::ComboBox1Change(int indice) {
    modelo_.ComboBox1ItemIndex = indice;
    preview_->AplicaZoom(ZoomDoItem(indice));
    preview_->setFocus();
}

void TFrmImprime::Button2Click() {
    if (modelo_.PodeImprimir()) {
        ExecutaComando([this] {
            ImprimeComDialogo(this, modelo_.documento, impressora_,
                              ParaQString(modelo_.tituloImpressao),
                              QFile::decodeName(modelo_.volume().PastaVolume.c_str()),
                              modelo_.volume().Arquivos());
        });
    }
    preview_->setFocus();
}

void TFrmImprime::Atualiza() {
    zoom_->setCurrentIndex(modelo_.ComboBox1ItemIndex);
    pagina_->setText(ParaQString(modelo_.Label3));
}

}  // namespace triador
