/*
 * Builds the lookup dialog from sections stacked vertically: issuer and document header,
 * recipient, item lines, totals, footer and command bar. Each read-only field is named after the
 * matching CamposConsulta member. A LigaCampos binding, made after all sections exist, copies the
 * model's fields into those widgets. The model's notification calls Atualiza, which also fills the
 * item text and widens the header fields. User actions run ModeloConsulta handlers through
 * ExecutaComando. An event filter on the number field makes leaving it, or pressing Enter, look
 * the number up.
 */
#include "lookup/TFrmConsulta.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

#include "common/Atalhos.h"
#include "common/BotaoComando.h"
#include "common/FaixaColunas.h"
#include "common/JanelaNaTela.h"
#include "common/LigaCampos.h"
#include "common/PonteQt.h"
#include "common/TratamentoErros.h"

namespace triador {
namespace {

// A fixed-pitch system font, so the item lines' columns and the heading bar above them line up
// character for character.
QFont Fixa(int pontos, bool negrito = false) {
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPointSize(pontos);
    f.setBold(negrito);
    return f;
}

}  // namespace

TFrmConsulta::TFrmConsulta(ModeloConsulta& modelo, QWidget* pai) : QDialog(pai), modelo_(modelo) {
    setObjectName(QStringLiteral("FrmConsulta"));
    setWindowTitle(QStringLiteral("Consulta Nota Fiscal"));
    setModal(true);
    DimensionaNaTela(this, QSize(707, 482));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);
    layout->addWidget(MontaCabecalho());
    layout->addWidget(MontaDestinatario());

    // Stretch factor 1: only the item list takes extra height when the dialog grows.
    layout->addWidget(MontaDetalhe(), 1);
    layout->addWidget(MontaTotais());
    layout->addWidget(MontaRodape());
    layout->addWidget(MontaComandos());
    // The binding is constructed from the finished dialog, after every section's fields exist.
    ligacao_.emplace(*this);

    // Subscribing last means a model notification can only reach Atualiza once the binding and the
    // detail list exist.
    inscricao_ = modelo_.Observa([this] { Atualiza(); });
}

TFrmConsulta::~TFrmConsulta() = default;

// Every display field is read-only and frameless; negrito only switches the field's own font to
// bold.
QLineEdit* TFrmConsulta::Campo(QWidget* pai, const char* nome, bool negrito) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setFrame(false);
    // Click focus only: Tab passes over these read-only fields.
    e->setFocusPolicy(Qt::ClickFocus);
    if (negrito) {
        QFont f = e->font();
        f.setBold(true);
        e->setFont(f);
    }
    return e;
}

// A yellow bar with its navy bold caption over the area's fields.
QWidget* TFrmConsulta::Area(const char* titulo, QWidget* conteudo) {
    auto* area = new QWidget(this);
    auto* v = new QVBoxLayout(area);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(1);
    v->addWidget(Faixa(ParaQString(titulo)));
    // The content takes any extra height, while the caption bar keeps its own.
    v->addWidget(conteudo, 1);
    return area;
}

QWidget* TFrmConsulta::MontaCabecalho() {
    auto* linha = new QWidget(this);
    auto* h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);

    auto* emitente = new QWidget(linha);
    auto* ve = new QVBoxLayout(emitente);
    ve->setContentsMargins(2, 0, 2, 0);
    ve->setSpacing(0);
    ve->addWidget(Campo(emitente, "EdEEmitente", true));
    ve->addWidget(Campo(emitente, "EdEEndereco"));
    ve->addWidget(Campo(emitente, "EdEIE"));

    auto* documento = new QWidget(linha);
    auto* vd = new QGridLayout(documento);
    vd->setContentsMargins(2, 0, 2, 0);
    vd->setSpacing(0);
    // Model and series span both columns, and number and issue date share the third row.
    vd->addWidget(Campo(documento, "EdModelo"), 0, 0, 1, 2);
    vd->addWidget(Campo(documento, "EdSerie"), 1, 0, 1, 2);
    vd->addWidget(Campo(documento, "EdNumero"), 2, 0);
    vd->addWidget(Campo(documento, "Edemissao"), 2, 1);

    h->addWidget(Area(" Emitente", emitente), 1);
    h->addWidget(Area(" Documento Fiscal", documento), 1);
    return linha;
}

QWidget* TFrmConsulta::MontaDestinatario() {
    auto* corpo = new QWidget(this);
    auto* g = new QGridLayout(corpo);
    g->setContentsMargins(2, 0, 2, 0);
    g->setSpacing(0);
    g->addWidget(Campo(corpo, "EdDestinatario", true), 0, 0);
    g->addWidget(Campo(corpo, "EdLogradouro1"), 1, 0);
    g->addWidget(Campo(corpo, "EdLogradouro2"), 2, 0);
    g->addWidget(Campo(corpo, "EdNumeroReferencia"), 0, 1);
    g->addWidget(Campo(corpo, "EdCNPJ"), 1, 1);
    g->addWidget(Campo(corpo, "EdIE"), 2, 1);
    // Width is split 3:2 between the name and address lines and the column with reference, CNPJ
    // and IE.
    g->setColumnStretch(0, 3);
    g->setColumnStretch(1, 2);
    return Area(" Tomador dos Serviços/Destinatário das Mercadorias", corpo);
}

// The item lines under a bar whose headings stand over the columns of those lines:
// description (40 characters), value, base and rate (13 each, the rate with its "%").
QWidget* TFrmConsulta::MontaDetalhe() {
    auto* area = new QWidget(this);
    auto* v = new QVBoxLayout(area);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(1);
    detalhe_ = new QPlainTextEdit(area);
    detalhe_->setObjectName(QStringLiteral("Detalhe"));
    detalhe_->setReadOnly(true);
    detalhe_->setLineWrapMode(QPlainTextEdit::NoWrap);
    detalhe_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    detalhe_->setFont(Fixa(8));
    detalhe_->setFocusPolicy(Qt::ClickFocus);

    // The heading is 40 + 13 + 13 + 14 = 80 characters. The rate heading is one wider than the
    // other values so that it ends over the item line's "%".
    auto* barra = new QLabel(
        QString::fromUtf8(" Descrição dos Serviços/Mercadorias").leftJustified(40) +
            QStringLiteral("Valor").rightJustified(13) + QStringLiteral("BC").rightJustified(13) +
            QString::fromUtf8("Alíquota").rightJustified(14),
        area);
    barra->setObjectName(QStringLiteral("CabecalhoDetalhe"));
    // Plain text, so the heading is never taken as rich text, where runs of padding spaces would
    // collapse.
    barra->setTextFormat(Qt::PlainText);
    barra->setFont(Fixa(8, true));
    // The text starts where the lines inside the list start.
    const int recuo =
        detalhe_->frameWidth() + static_cast<int>(detalhe_->document()->documentMargin());
    barra->setContentsMargins(recuo, 1, 0, 1);
    barra->setStyleSheet(QStringLiteral("background-color: yellow; color: navy;"));
    v->addWidget(barra);
    v->addWidget(detalhe_, 1);
    return area;
}

QWidget* TFrmConsulta::MontaTotais() {
    auto* corpo = new QWidget(this);
    auto* g = new QGridLayout(corpo);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(1);
    // Row 0 holds the five right-aligned captions, and row 1 holds the matching fields, column by
    // column.
    FaixaColunas(g, 0, {"BC ICMS", "ICMS", "Isentas/NT", "Outras", "Total"}, Qt::AlignRight);
    int c = 0;
    for (const char* nome : {"EdBCICMS", "EdICMS", "EdIsentas", "EdOutras", "EdTotal"}) {
        QLineEdit* e = Campo(corpo, nome);
        e->setAlignment(Qt::AlignRight);
        e->setFont(Fixa(9, true));
        g->addWidget(e, 1, c);
        // Equal stretch gives the five totals equal widths.
        g->setColumnStretch(c++, 1);
    }
    return corpo;
}

QWidget* TFrmConsulta::MontaRodape() {
    auto* linha = new QWidget(this);
    auto* h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    QLineEdit* hash = Campo(linha, "EdHash");
    // The digital code is shown in a larger 12-point bold fixed font.
    hash->setFont(Fixa(12, true));
    QLineEdit* situacao = Campo(linha, "EdSituacao", true);
    situacao->setAlignment(Qt::AlignCenter);
    // Stretch 3 to 1 gives the code three quarters of the row and the status one quarter.
    h->addWidget(Area(" Chave de Codificação Digital", hash), 3);
    h->addWidget(Area("          Situação", situacao), 1);
    return linha;
}

QWidget* TFrmConsulta::MontaComandos() {
    auto* barra = new QWidget(this);
    auto* h = new QHBoxLayout(barra);
    h->setContentsMargins(2, 2, 2, 2);
    auto* rotulo = new QLabel(QStringLiteral("Nota Fiscal"), barra);
    notaFiscal_ = new QLineEdit(barra);
    notaFiscal_->setObjectName(QStringLiteral("EdNotaFiscal"));
    notaFiscal_->setMaximumWidth(110);
    // The dialog filters this field's events; see eventFilter.
    notaFiscal_->installEventFilter(this);
    rotulo->setBuddy(notaFiscal_);
    // textEdited fires only on user edits, not when the binding sets the text, so repainting from
    // the model never writes back into EdNotaFiscal.
    connect(notaFiscal_, &QLineEdit::textEdited, this,
            [this](const QString& t) { modelo_.campos.EdNotaFiscal = DeQString(t); });

    QPushButton* primeiro =
        Botao("Btnfirst", QStyle::SP_MediaSkipBackward, "posiciona no primeiro documento fiscal");
    QPushButton* anterior = Botao("Btnprevious", QStyle::SP_MediaSeekBackward,
                                  "posiciona no documento fiscal anterior");
    QPushButton* proximo =
        Botao("Btnnext", QStyle::SP_MediaSeekForward, "posiciona no próximo documento fiscal");
    QPushButton* ultimo =
        Botao("Btnlast", QStyle::SP_MediaSkipForward, "posiciona no último documento fiscal");
    QPushButton* imprime = Botao("Btnprint", QStyle::SP_FileDialogDetailedView,
                                 "Imprime o espelho do documento fiscal");
    QPushButton* sair = Botao("Btnexit", QStyle::SP_DialogCloseButton, "Sair");

    // Home and End move the cursor while the number is being typed.
    AtalhoDoBotao(primeiro, Qt::Key_Home);
    AtalhoDoBotao(anterior, Qt::Key_PageUp);
    AtalhoDoBotao(proximo, Qt::Key_PageDown);
    AtalhoDoBotao(ultimo, Qt::Key_End);
    // The platform's Print key sequence opens the mirror.
    AtalhoDoBotao(imprime, QKeySequence::Print);

    h->addWidget(rotulo);
    h->addWidget(notaFiscal_);
    h->addSpacing(12);
    for (QPushButton* b : {primeiro, anterior, proximo, ultimo}) h->addWidget(b);
    h->addStretch();
    h->addWidget(imprime);
    h->addWidget(sair);

    // Plain calls from lambdas that copy what they use. A member pointer reached through a
    // nested by-reference capture came out of GCC 12's sanitizer build with a wild `this`.
    connect(primeiro, &QPushButton::clicked, this,
            [this] { ExecutaComando([this] { modelo_.BtnfirstClick(); }); });
    connect(anterior, &QPushButton::clicked, this,
            [this] { ExecutaComando([this] { modelo_.BtnpreviousClick(); }); });
    connect(proximo, &QPushButton::clicked, this,
            [this] { ExecutaComando([this] { modelo_.BtnnextClick(); }); });
    connect(ultimo, &QPushButton::clicked, this,
            [this] { ExecutaComando([this] { modelo_.BtnlastClick(); }); });
    connect(imprime, &QPushButton::clicked, this, [this] {
        // Does nothing until abreImprime has been set.
        if (abreImprime) abreImprime();
    });
    // Closing ends the exec() loop started by Abre.
    connect(sair, &QPushButton::clicked, this, &QDialog::close);
    return barra;
}

QPushButton* TFrmConsulta::Botao(const char* nome, int icone, const char* dica) {
    QPushButton* b = BotaoComando(nome, QString(), ParaQString(dica), this);
    // icone carries a QStyle::StandardPixmap value as an int.
    b->setIcon(style()->standardIcon(static_cast<QStyle::StandardPixmap>(icone)));
    return b;
}

void TFrmConsulta::Abre() {
    // The model is reset and placed on the first document before the first paint.
    ExecutaComando([this] { modelo_.FormActivate(); });
    Atualiza();
    // The number field starts focused with its text selected, so a typed number replaces it.
    notaFiscal_->setFocus();
    notaFiscal_->selectAll();
    // Blocks until the dialog closes.
    exec();
}

void TFrmConsulta::Atualiza() {
    // The binding fills the single-line fields, and the Detalhe lines are joined below with
    // newlines, with none after the last line.
    ligacao_->Mostra(modelo_.campos);
    MostraInteiros();
    QString linhas;
    for (const std::string& l : modelo_.campos.Detalhe) {
        if (!linhas.isEmpty()) linhas += QLatin1Char('\n');
        linhas += ParaQString(l);
    }
    detalhe_->setPlainText(linhas);
}

// The issuer's and the document's header lines are shown whole: each field asks for its text's
// width, and the window widens to hold them, never past half the screen for one field.
void TFrmConsulta::MostraInteiros() {
    const QScreen* tela = screen();
    // Half the available screen width minus 16, or 640 when the dialog has no screen. For example,
    // a 1920-pixel screen gives 944.
    const int limite = tela ? tela->availableGeometry().width() / 2 - 16 : 640;
    for (const char* nome : {"EdEEmitente", "EdEEndereco", "EdEIE", "EdModelo", "EdSerie"}) {
        // Found by object name, so these names must match the ones given in MontaCabecalho.
        auto* campo = findChild<QLineEdit*>(QString::fromLatin1(nome));
        // The text's pixel width plus 12. A 300-pixel text asks for 312, and anything wider than
        // limite is held at limite.
        const int largura = campo->fontMetrics().horizontalAdvance(campo->text()) + 12;
        campo->setMinimumWidth(std::min(largura, limite));
    }
}

void TFrmConsulta::EdNotaFiscalExit() {
    // Runs the model's lookup through ExecutaComando, like the buttons do.
    ExecutaComando([this] { modelo_.EdNotaFiscalExit(); });
}

// Leaving EdNotaFiscal for another control looks the typed number up; so does Enter, which
// keeps the field's focus with its text selected for the next number. Ctrl+Home and Ctrl+End
// go to the first and last document, as Home and End do outside the field.
bool TFrmConsulta::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == notaFiscal_) {
        if (evento->type() == QEvent::FocusOut) {
            const auto razao = static_cast<QFocusEvent*>(evento)->reason();
            // Losing focus to another window or a popup is not leaving the field, so switching
            // applications or opening a menu looks nothing up.
            if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason)
                EdNotaFiscalExit();
        } else if (evento->type() == QEvent::KeyPress) {
            const auto* tecla = static_cast<QKeyEvent*>(evento);
            // Exactly Ctrl: combinations such as Ctrl+Shift+Home fall through to the field.
            const bool controle = tecla->modifiers() == Qt::ControlModifier;
            if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
                EdNotaFiscalExit();
                notaFiscal_->setFocus();
                notaFiscal_->selectAll();
                // Consumed, so the dialog's own Enter handling never sees the key.
                return true;
            }
            if (controle && (tecla->key() == Qt::Key_Home || tecla->key() == Qt::Key_End)) {
                const bool primeiro = tecla->key() == Qt::Key_Home;
                ExecutaComando([this, primeiro] {
                    if (primeiro)
                        modelo_.BtnfirstClick();
                    else
                        modelo_.BtnlastClick();
                });
                // The text is reselected so the next typed number replaces it.
                notaFiscal_->selectAll();
                return true;
            }
        }
    }
    // All other events, and all events of other objects, go to the base filter.
    return QDialog::eventFilter(objeto, evento);
}

}  // namespace triador
