/*
 * Builds the mirror dialog on JanelaPagina: the zoom list, the page label and four page buttons in
 * its bar, then the shared print commands for the model's page document. Two subscriptions link
 * the parts. A change in the page document makes the model recompute its page label. The model's
 * notification repaints the zoom selection and the label. The overridden hooks let JanelaPagina
 * store the zoom choice in the model and ask it whether and what to print.
 */
#include "lookup/TFrmImprime.h"

#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "common/Atalhos.h"
#include "common/BotaoComando.h"
#include "common/PonteQt.h"
#include "common/TratamentoErros.h"
#include "page/VisualizacaoPagina.h"

namespace triador {

TFrmImprime::TFrmImprime(ModeloImprime& modelo, QWidget* pai)
    : JanelaPagina("FrmImprime", "Impressão do Espelho da Nota Fiscal", QSize(800, 900), pai),
      modelo_(modelo) {
    // The zoom list starts at the model's current selection.
    MontaZoom(modelo_.ComboBox1ItemIndex);
    pagina_ = new QLabel(Painel());
    pagina_->setObjectName(QStringLiteral("Label3"));
    pagina_->setMinimumWidth(110);

    QPushButton* primeira =
        Botao("Btnfirst", "posiciona na primeira página", QStyle::SP_MediaSkipBackward);
    QPushButton* anterior =
        Botao("Btnprevious", "posiciona na página anterior", QStyle::SP_MediaSeekBackward);
    QPushButton* proxima =
        Botao("Btnnext", "posiciona na próxima página", QStyle::SP_MediaSeekForward);
    QPushButton* ultima =
        Botao("Btnlast", "posiciona na última página", QStyle::SP_MediaSkipForward);
    AtalhoDoBotao(primeira, Qt::Key_Home);
    AtalhoDoBotao(anterior, Qt::Key_PageUp);
    AtalhoDoBotao(proxima, Qt::Key_PageDown);
    AtalhoDoBotao(ultima, Qt::Key_End);

    Barra()->addWidget(pagina_);
    for (QPushButton* b : {primeira, anterior, proxima, ultima}) Barra()->addWidget(b);
    Barra()->addSpacing(12);
    MontaComandos(modelo_.documento, "Imprimir Nota Fiscal");
    PrintPreview1()->setObjectName(QStringLiteral("PrintPreview1"));
    // The preview starts fitted to a whole page.
    PrintPreview1()->AjustaPaginaInteira();

    // PrintPreview1Change: every change notification of the page document.
    inscricaoDocumento_ = modelo_.documento.Observa([this] { modelo_.PrintPreview1Change(); });
    // The Notifica at the end of PrintPreview1Change reaches Atualiza through this subscription,
    // so a page change ends with the label repainted.
    inscricao_ = modelo_.Observa([this] { Atualiza(); });

    connect(primeira, &QPushButton::clicked, this, [this] { modelo_.BtnfirstClick(); });
    connect(anterior, &QPushButton::clicked, this, [this] { modelo_.BtnpreviousClick(); });
    connect(proxima, &QPushButton::clicked, this, [this] { modelo_.BtnnextClick(); });
    connect(ultima, &QPushButton::clicked, this, [this] { modelo_.BtnlastClick(); });
}

TFrmImprime::~TFrmImprime() = default;

// A page button: an icon and a hint, no text.
QPushButton* TFrmImprime::Botao(const char* nome, const char* dica, int icone) {
    QPushButton* b = BotaoComando(nome, {}, ParaQString(dica), this);
    b->setIcon(style()->standardIcon(static_cast<QStyle::StandardPixmap>(icone)));
    return b;
}

void TFrmImprime::Abre(const std::string& numeroNota) {
    bool montado = false;
    // Captured by reference so the lambda can report whether a mirror was built.
    ExecutaComando([&] { montado = modelo_.FormActivate(numeroNota); });
    Atualiza();
    // With nothing built the window is not shown; the model has already given its message.
    if (!montado) return;
    PrintPreview1()->setFocus();
    exec();
}

ZoomPagina TFrmImprime::ZoomEscolhido(int indice) {
    modelo_.ComboBox1ItemIndex = indice;
    // The selection is stored before the zoom is returned, so a later Atualiza keeps the list
    // where the user left it.
    return ZoomDoItem(indice);
}

std::optional<JanelaPagina::Impressao> TFrmImprime::PedeImpressao() {
    // nullopt refuses printing while the document is busy or has no page.
    if (!modelo_.PodeImprimir()) return std::nullopt;
    // The title, the set's folder decoded from the local file-name encoding, the proposed PDF name
    // and the set's files.
    return Impressao{ParaQString(modelo_.tituloImpressao),
                     QFile::decodeName(modelo_.volume().PastaVolume.c_str()),
                     ParaQString(modelo_.PdfProposto()), modelo_.volume().Arquivos()};
}

void TFrmImprime::Atualiza() {
    Zoom()->setCurrentIndex(modelo_.ComboBox1ItemIndex);
    pagina_->setText(ParaQString(modelo_.Label3));
}

}  // namespace triador
