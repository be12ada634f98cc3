/*
 * Builds the modal validation window over a ModeloValida: a grid of eighteen read-only fields, the
 * findings box, the command buttons, and a progress frame that floats over the grid during a run.
 * On each model notification, Atualiza copies the field texts and red marks through ligacao_,
 * along with the findings, the report buttons' state and the panel's visibility. The model calls
 * Termina through aoTerminar once a run has ended, which restores the wait cursor that
 * BValidarClick set. The destructor ends the run first, then drops the subscription and the
 * callback.
 */
#include "validation/TFrmValida.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include "common/Atalhos.h"
#include "common/BotaoComando.h"
#include "common/FaixaColunas.h"
#include "common/PonteQt.h"
#include "common/TratamentoErros.h"
#include "formats/Erros.h"
#include "page/ImpressaoPagina.h"

namespace triador {
namespace {

// The grey used both for the row labels and for grid cells that never hold a value.
const char* const kCinza = "background-color: #C0C0C0; padding: 1px;";

QLabel* Rotulo(const QString& texto, const char* estilo) {
    auto* r = new QLabel(texto);
    // Plain text, so a label is never read as rich text.
    r->setTextFormat(Qt::PlainText);
    r->setStyleSheet(QString::fromLatin1(estilo));
    return r;
}

}  // namespace

TFrmValida::TFrmValida(ModeloValida& modelo, QWidget* pai)
    : JanelaDeExecucao(pai, [&modelo] { return modelo.executando; }), modelo_(modelo) {
    setObjectName(QStringLiteral("FrmValida"));
    setWindowTitle(QStringLiteral("Valida Arquivos de volumes"));
    setModal(true);

    bValidar_ =
        BotaoComando("BValidar", QStringLiteral("V&alidar"), QStringLiteral("Iniciar validação"));
    bImprimir_ = BotaoComando("BImprimir", QStringLiteral("&Imprimir Mensagens"),
                              QStringLiteral("Imprime mensagens"));
    bCopiar_ = BotaoComando("BCopiar", QStringLiteral("C&opiar Mensagens"),
                            QStringLiteral("Cópia mensagens para o clipboard"));
    bSalvar_ = BotaoComando("BSalvar", QStringLiteral("&Salvar Mensagens"),
                            QStringLiteral("Salva mensagens em arquivo"));
    // Alt+S belongs to "&Salvar Mensagens"; leaving takes Alt+R, as in the extraction window.
    bSair_ = BotaoComando("BSair", QStringLiteral("Sai&r"), QStringLiteral("Sair"));
    AtalhoDoBotao(bImprimir_, QKeySequence::Print);

    mensagem_ = new QPlainTextEdit;
    mensagem_->setObjectName(QStringLiteral("Mensagem"));
    mensagem_->setReadOnly(true);
    // The scroll bar stays visible even when the findings fit.
    mensagem_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {bValidar_, bImprimir_, bCopiar_, bSalvar_}) botoes->addWidget(b);
    botoes->addStretch(1);
    botoes->addWidget(bSair_);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(2);
    layout->addWidget(MontaGrade());
    layout->addWidget(Faixa(QStringLiteral("  Ocorrências")));
    layout->addWidget(mensagem_, 1);
    layout->addLayout(botoes);
    // The frame is a child of this window but is not placed in the layout. It floats above the
    // grid, and PosicionaProgresso places it by hand.
    MontaProgresso();
    // Built only after the grid's named fields exist.
    ligacao_.emplace(*this);
    resize(714, 455);
    // Centred on the primary screen when one is reported; otherwise the window stays where it was
    // placed.
    if (const QScreen* tela = QApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());

    connect(bValidar_, &QPushButton::clicked, this,
            [this] { ExecutaComando([this] { BValidarClick(); }); });
    connect(bImprimir_, &QPushButton::clicked, this,
            [this] { ExecutaComando([this] { BImprimirClick(); }); });
    // Copiar and Cancelar call their handlers directly, not through ExecutaComando.
    connect(bCopiar_, &QPushButton::clicked, this, [this] { BCopiarClick(); });
    connect(bSalvar_, &QPushButton::clicked, this,
            [this] { ExecutaComando([this] { BSalvarClick(); }); });
    connect(bSair_, &QPushButton::clicked, this, &QDialog::close);
    connect(bCancelar_, &QPushButton::clicked, this, [this] { BCancelarClick(); });
    inscricao_ = modelo_.Observa([this] { Atualiza(); });
    // Set here and cleared in the destructor.
    modelo_.aoTerminar = [this] { Termina(); };
    Atualiza();
}

TFrmValida::~TFrmValida() {
    modelo_.Encerra();  // the run reports to this window's bars
    // The subscription and the callback are removed after the run has ended, so the model has
    // nothing left to call into this window.
    inscricao_.Cancela();
    modelo_.aoTerminar = nullptr;
}

QWidget* TFrmValida::MontaGrade() {
    grade_ = new QWidget;
    auto* g = new QGridLayout(grade_);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(2);
    g->setVerticalSpacing(1);
    const QFont fixa = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    int linha = 0;
    // Writes a section's header bands; the Cadastro column's band has a title only in the count
    // and digest sections.
    const auto secao = [&](const char* titulo, bool cadastro) {
        g->addWidget(Faixa(QString::fromUtf8(titulo)), linha, 0);
        g->addWidget(Faixa(QStringLiteral("            Mestre")), linha, 1);
        g->addWidget(Faixa(QStringLiteral("                Item")), linha, 2);
        g->addWidget(Faixa(cadastro ? QStringLiteral("            Cadastro") : QString()), linha,
                     3);
        ++linha;
    };
    // A row: its grey label, then a field name per column (nullptr: a grey cell never filled).
    const auto fila = [&](const char* rotulo, std::array<const char*, 3> nomes, bool fixo) {
        g->addWidget(Rotulo(QString::fromUtf8(rotulo), kCinza), linha, 0);
        for (int c = 0; c < 3; ++c) {
            auto* ed = new QLineEdit;
            ed->setReadOnly(true);
            ed->setFrame(false);
            ed->setFocusPolicy(Qt::NoFocus);
            // Named cells get their object name and, for number rows, the fixed-width font;
            // unnamed cells are painted grey.
            if (nomes[c]) {
                ed->setObjectName(QString::fromLatin1(nomes[c]));
                if (fixo) ed->setFont(fixa);
            } else {
                ed->setStyleSheet(
                    QString::fromLatin1("QLineEdit { %1 }").arg(QLatin1String(kCinza)));
            }
            g->addWidget(ed, linha, c + 1);
        }
        ++linha;
    };
    secao("1.Registros:", true);
    fila("1.1. Quantidade", {"EdMestreQtde", "EdItemQtde", "EdCadastroQtde"}, true);
    secao("2.Chave de Codificação Digital:", true);
    // Digests are the only fields left in the proportional font.
    fila("2.1. do Arquivo", {"EdHashMestre", "EdHashItem", "EdHashCadastro"}, false);
    secao("3.Somatório:", false);
    fila("3.1. Valor Total", {"EdMestreVT", "EdItemV", nullptr}, true);
    fila("3.2. Descontos", {nullptr, "EdItemD", nullptr}, true);
    fila("3.3. Acréscimos e Despesas Acessórias", {nullptr, "EdItemA", nullptr}, true);
    fila("3.4. BC do ICMS", {"EdMestreBC", "EdItemBC", nullptr}, true);
    fila("3.5. ICMS", {"EdMestreICMS", "EdItemICMS", nullptr}, true);
    fila("3.6. Isentas e Não Tributadas", {"EdMestreIsentas", "EdItemIsentas", nullptr}, true);
    fila("3.7. Outros", {"EdMestreOutros", "EdItemOutros", nullptr}, true);
    // A 3:2:2:2 stretch gives the label column a third of the spare width.
    g->setColumnStretch(0, 3);
    for (int c = 1; c <= 3; ++c) g->setColumnStretch(c, 2);
    return grade_;
}

void TFrmValida::MontaProgresso() {
    barradeProgresso_ = new QFrame(this);
    barradeProgresso_->setObjectName(QStringLiteral("BarradeProgresso"));
    barradeProgresso_->setAutoFillBackground(true);
    // The border and the window-coloured background let the frame cover the grid beneath it.
    barradeProgresso_->setStyleSheet(
        QStringLiteral("QFrame#BarradeProgresso { border: 2px solid #000080; "
                       "background-color: palette(window); }"));
    auto* v = new QVBoxLayout(barradeProgresso_);
    auto* titulo = new QLabel(QStringLiteral("Andamento da validação dos arquivos:"));
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);
    v->addWidget(titulo);
    const char* const rotulos[5] = {"1. Chave Codificação digital do arquivo Mestre",
                                    "2. Somatório de valores do arquivo Mestre",
                                    "3. Chave Codificação digital do arquivo Item",
                                    "4. Somatório de valores do arquivo Item",
                                    "5. Chave Codificação digital do arquivo Cadastro"};
    for (std::size_t i = 0; i < 5; ++i) {
        v->addWidget(new QLabel(QString::fromUtf8(rotulos[i])));
        barras_[i] = new QProgressBar;
        // Named Gauge1 to Gauge5 after i + 1.
        barras_[i]->setObjectName(QStringLiteral("Gauge%1").arg(i + 1));
        v->addWidget(barras_[i]);
    }
    // The bars follow the labels' order, which is also BarraValidacao's order: ChaveMestre,
    // SomaMestre, ChaveItem, SomaItem, ChaveCadastro. Barra indexes barras_ by that enum.
    progresso_ =
        std::make_unique<ProgressoQt>(std::vector<QProgressBar*>(barras_.begin(), barras_.end()));
    bCancelar_ = BotaoComando("BCancelar", QStringLiteral("Cancelar"),
                              QStringLiteral("Interrompe a validação"));
    auto* linha = new QHBoxLayout;
    linha->addStretch(1);
    linha->addWidget(bCancelar_);
    v->addLayout(linha);
    barradeProgresso_->hide();
}

// The frame is at most 520 px wide, centred on the grid, and at least as tall as its own size
// hint. For example, a 700×300 grid with a 350 px hint gives a 520×350 frame, 90 px in from the
// grid's left edge. Nothing is done before both widgets exist.
void TFrmValida::PosicionaProgresso() {
    if (!grade_ || !barradeProgresso_) return;
    const QRect area = grade_->geometry();
    const int largura = std::min(area.width(), 520);
    const int altura = std::max(area.height(), barradeProgresso_->sizeHint().height());
    barradeProgresso_->setGeometry(area.x() + (area.width() - largura) / 2, area.y(), largura,
                                   altura);
}

QProgressBar* TFrmValida::Barra(BarraValidacao barra) const {
    return barras_[static_cast<std::size_t>(barra)];
}

void TFrmValida::Atualiza() {
    for (const auto& l : ligacao_->Ligados()) {
        const CampoValidacao& campo = modelo_.campos.*l.membro;
        QLineEdit* ed = l.widget;
        ed->setText(ParaQString(campo.texto));
        ed->setStyleSheet(campo.vermelho ? QStringLiteral("QLineEdit { background: #FF0000; }")
                                         : QStringLiteral("QLineEdit { background: #FFFFFF; }"));
        // The red mark is also kept as a widget property, next to the style sheet.
        ed->setProperty("vermelho", campo.vermelho);
    }
    QStringList linhas;
    for (const std::string& l : modelo_.Mensagem) linhas << ParaQString(l);
    const QString texto = linhas.join(QChar('\n'));
    // The text is reset only when it changed, so repeated notifications leave the scroll position
    // and selection alone.
    if (mensagem_->toPlainText() != texto) mensagem_->setPlainText(texto);
    for (QPushButton* b : {bImprimir_, bCopiar_, bSalvar_}) b->setEnabled(modelo_.relatorios);
    // The bars are zeroed and the panel placed only when it goes from hidden to shown, so section
    // updates during a run do not reset the bars.
    if (modelo_.barraVisivel && barradeProgresso_->isHidden()) {
        progresso_->Zera();
        PosicionaProgresso();
        barradeProgresso_->show();
        barradeProgresso_->raise();
    } else if (!modelo_.barraVisivel) {
        barradeProgresso_->hide();
    }
}

void TFrmValida::BValidarClick() {
    // The wait cursor is set only when the run started; Termina restores it.
    if (modelo_.BValidarClick(progresso_.get())) QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TFrmValida::BCancelarClick() { modelo_.BCancelarClick(); }

// After the verdict dialog, or the failure's box.
void TFrmValida::Termina() {
    QApplication::restoreOverrideCursor();
    bSair_->setFocus();
}

void TFrmValida::BImprimirClick() {
    // The printout uses the findings box's font at 9 points.
    QFont fonte = mensagem_->font();
    fonte.setPointSize(9);
    const VolumeAberto& v = modelo_.volume();
    ImprimeLinhasComDialogo(
        this, fonte, modelo_.LinhasImpressao(),
        {QStringLiteral("Validação ") + ParaQString(v.NomeControle), ParaQString(v.PastaVolume),
         ParaQString(modelo_.PdfProposto()), v.Arquivos()});
}

void TFrmValida::BCopiarClick() {
    mensagem_->selectAll();
    // The clipboard gets the model's CR LF text rather than the widget's; selectAll only
    // highlights what was copied.
    QApplication::clipboard()->setText(ParaQString(modelo_.TextoCopia()));
}

void TFrmValida::BSalvarClick() { modelo_.BSalvarClick(); }

void TFrmValida::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // The window is reset only when no run is going, so showing it during a run keeps that run's
    // fields.
    if (!modelo_.executando) modelo_.Iniciar();
    bValidar_->setFocus();
    PosicionaProgresso();
}

void TFrmValida::resizeEvent(QResizeEvent* evento) {
    QDialog::resizeEvent(evento);
    // The floating frame does not follow the layout, so it is placed again after every resize.
    PosicionaProgresso();
}

}  // namespace triador
