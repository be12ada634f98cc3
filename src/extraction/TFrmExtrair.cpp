/*
 * Builds the extraction dialog: a grid of UF check boxes, a read-only destination line with a
 * chooser button, a row of buttons, and a progress panel that floats over the frames instead of
 * sitting in the layout. Button clicks go to the model, most of them through ExecutaComando, and
 * the check boxes write straight into `modelo_.ufs`. The model notifies through Observa, and
 * Atualiza repaints everything from it. That includes showing the panel and the busy cursor when
 * `emExecucao` turns on and undoing both when it turns off. The floating panel is placed by hand
 * again on each show and resize.
 */
#include "extraction/TFrmExtrair.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <climits>

#include "common/PonteQt.h"
#include "common/TratamentoErros.h"

namespace triador {
namespace {

// The object name is the model's control name, so tests and styles can find the control.
QPushButton* Botao(const char* nome, const QString& texto, QWidget* pai) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

}  // namespace

TFrmExtrair::TFrmExtrair(ModeloExtrair& modelo, QWidget* pai)
    : JanelaDeExecucao(pai, [&modelo] { return modelo.emExecucao; }), modelo_(modelo) {
    setObjectName(QStringLiteral("FrmExtrair"));
    setWindowTitle(QStringLiteral("Extrair Operações do signatário do Convênio ICMS 52/05"));
    setModal(true);

    btExtrair_ = Botao("BtExtrair", QStringLiteral("&Extrair"), this);
    btSelTudo_ = Botao("BtSelTudo", QStringLiteral("&Selecionar todos"), this);
    btDesmacar_ = Botao("BtDesmacar", QStringLiteral("&Desmarcar todos"), this);
    btSair_ = Botao("BtSair", QStringLiteral("Sai&r"), this);
    // Enter triggers Extrair; the other buttons turn auto-default off so they do not take it.
    btExtrair_->setDefault(true);
    btExtrair_->setAutoDefault(true);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btExtrair_);
    botoes->addWidget(btSelTudo_);
    botoes->addWidget(btDesmacar_);
    botoes->addStretch(1);
    botoes->addWidget(btSair_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MontaUFs(), 1);
    layout->addWidget(MontaDestino());
    layout->addLayout(botoes);
    // Creates btCancelar_ and progresso_, so it must run before the connections and the first
    // Atualiza that use them.
    MontaProgresso();
    resize(672, 494);

    connect(btExtrair_, &QPushButton::clicked, this,
            [this] { ExecutaComando([this] { modelo_.BtExtrairClick(progresso_.get()); }); });
    connect(btCancelar_, &QPushButton::clicked, this, [this] { modelo_.BtCancelarClick(); });
    connect(btSelTudo_, &QPushButton::clicked, this, [this] { modelo_.BtSelTudoClick(); });
    connect(btDesmacar_, &QPushButton::clicked, this, [this] { modelo_.BtDesmacarClick(); });
    connect(btEscolhe_, &QPushButton::clicked, this,
            [this] { ExecutaComando([this] { modelo_.BtEscolheDiretorioClick(); }); });
    connect(btSair_, &QPushButton::clicked, this, [this] {
        ExecutaComando([this] {
            // The window closes only when the model agrees.
            if (modelo_.BtSairClick()) accept();
        });
    });
    // The subscription is made before the first paint, so no change in between is missed.
    inscricao_ = modelo_.Observa([this] { Atualiza(); });
    Atualiza();
}

TFrmExtrair::~TFrmExtrair() {
    // Runs before the members and the child widgets, including the bars, are destroyed.
    modelo_.Encerra();  // the batch reports to this window's bars
    inscricao_.Cancela();
    // The override cursor is application-wide, so one set by this window must be restored even
    // when it closes mid-batch.
    if (ocupado_) QApplication::restoreOverrideCursor();
}

QWidget* TFrmExtrair::MontaUFs() {
    auto* grupo = new QGroupBox(QStringLiteral(" UF selecionadas:"), this);
    grupo->setObjectName(QStringLiteral("GroupBox2"));
    auto* grade = new QGridLayout;
    // Twelve boxes in the first two columns, three in the last.
    for (int i = 0; i < kQuantidadeUF; ++i) {
        const LinhaUF& uf = TabelaUF()[static_cast<std::size_t>(i)];
        auto* caixa = new QCheckBox(ParaQString(uf.legenda), grupo);
        caixa->setObjectName(ParaQString(uf.caixa));
        if (uf.naoSignataria) caixa->setToolTip(ParaQString(kDicaNaoSignataria));
        // Row i % 12, column i / 12. For example, i = 13 goes to row 1, column 1, and i = 24 to 26
        // fill rows 0 to 2 of column 2.
        grade->addWidget(caixa, i % 12, i / 12);
        connect(caixa, &QCheckBox::toggled, this, [this, i](bool marcado) {
            // Writes the model directly. Atualiza blocks these signals while it sets the boxes, so
            // repainting never writes back.
            modelo_.ufs[static_cast<std::size_t>(i)].marcado = marcado;
        });
        caixas_[static_cast<std::size_t>(i)] = caixa;
    }
    auto* label2 = new QLabel(
        QStringLiteral("(*) As UF não signatária do Convênio ICMS 52/05 estão desabilitadas "),
        grupo);
    label2->setObjectName(QStringLiteral("Label2"));
    auto* v = new QVBoxLayout(grupo);
    v->addLayout(grade);
    v->addStretch(1);
    v->addWidget(label2);
    grupoUFs_ = grupo;
    return grupo;
}

QWidget* TFrmExtrair::MontaDestino() {
    auto* grupo = new QGroupBox(QStringLiteral(" Diretório de Destino: "), this);
    grupo->setObjectName(QStringLiteral("GroupBox1"));
    edNomeDiretorio_ = new QLineEdit(grupo);
    edNomeDiretorio_->setObjectName(QStringLiteral("EdNomeDiretorio"));
    edNomeDiretorio_->setReadOnly(true);
    edNomeDiretorio_->setFocusPolicy(Qt::NoFocus);
    btEscolhe_ = Botao("DirectoryListBox1", QStringLiteral("Escolher diretório..."), grupo);
    // Keeps Enter on Extrair even while this button has focus.
    btEscolhe_->setAutoDefault(false);
    auto* h = new QHBoxLayout(grupo);
    h->addWidget(edNomeDiretorio_, 1);
    h->addWidget(btEscolhe_);
    grupoDestino_ = grupo;
    return grupo;
}

void TFrmExtrair::MontaProgresso() {
    barradeProgresso_ = new QFrame(this);
    barradeProgresso_->setObjectName(QStringLiteral("BarradeProgresso"));
    barradeProgresso_->setFrameShape(QFrame::Panel);
    barradeProgresso_->setFrameShadow(QFrame::Raised);
    barradeProgresso_->setAutoFillBackground(true);
    label1_ = new QLabel(QStringLiteral("Extraindo operações de "), barradeProgresso_);
    label1_->setObjectName(QStringLiteral("Label1"));
    QFont negrito = label1_->font();
    negrito.setBold(true);
    label1_->setFont(negrito);
    auto* grade = new QGridLayout(barradeProgresso_);
    grade->addWidget(label1_, 0, 0, 1, 2);
    const char* passos[4] = {"1. Geração do arquivos",
                             "2. Chave Codificação digital do arquivo Mestre",
                             "3. Chave Codificação digital do arquivo Item",
                             "4. Chave Codificação digital do arquivo Cadastro"};
    // Addresses of the members, so the loop can fill gauge2_ to gauge5_ in step order.
    QProgressBar** barras[4] = {&gauge2_, &gauge3_, &gauge4_, &gauge5_};
    for (int k = 0; k < 4; ++k) {
        grade->addWidget(new QLabel(QString::fromUtf8(passos[k]), barradeProgresso_), k + 1, 0);
        auto* barra = new QProgressBar(barradeProgresso_);
        // k + 2 gives the names Gauge2 to Gauge5.
        barra->setObjectName(QStringLiteral("Gauge%1").arg(k + 2));
        grade->addWidget(barra, k + 1, 1);
        *barras[k] = barra;
    }
    btCancelar_ = Botao("BtCancelar", QStringLiteral("Cancelar"), barradeProgresso_);
    btCancelar_->setAutoDefault(false);
    btCancelar_->setToolTip(
        QStringLiteral("Interrompe a extração; a UF em andamento não é gravada"));
    // Row 5, below the four step rows.
    grade->addWidget(btCancelar_, 5, 1, Qt::AlignRight);
    grade->setColumnStretch(1, 1);
    progresso_ = std::make_unique<ProgressoQt>(
        std::vector<QProgressBar*>{gauge2_, gauge3_, gauge4_, gauge5_}, label1_);
    // Hidden until Atualiza sees a batch running.
    barradeProgresso_->hide();
}

// Over the lower part of the UF frame and the upper part of the destination frame.
void TFrmExtrair::PosicionaProgresso() {
    // Does nothing until the panel and the destination frame exist.
    if (!barradeProgresso_ || !grupoDestino_) return;
    const int altura = barradeProgresso_->sizeHint().height();
    const int meio = grupoDestino_->geometry().top();
    const QRect uf = grupoUFs_->geometry();
    // Two thirds of the panel sit above the destination frame's top, inset 24 px on each side of
    // the UF frame. With a height of 90 and the top at 300, the panel spans 240 to 330.
    barradeProgresso_->setGeometry(uf.left() + 24, meio - altura * 2 / 3, uf.width() - 48, altura);
    barradeProgresso_->raise();
}

void TFrmExtrair::Atualiza() {
    for (std::size_t i = 0; i < caixas_.size(); ++i) {
        // Stops setChecked from firing toggled back into the model.
        const QSignalBlocker bloqueio(caixas_[i]);
        caixas_[i]->setChecked(modelo_.ufs[i].marcado);
        // A box stays off when the model disables it, and every box is off while a batch runs.
        caixas_[i]->setEnabled(modelo_.ufs[i].habilitado && !modelo_.emExecucao);
    }
    edNomeDiretorio_->setText(ParaQString(modelo_.EdNomeDiretorio));
    // While a batch runs the window takes no input.
    for (QPushButton* b : {btEscolhe_, btExtrair_, btSelTudo_, btDesmacar_, btSair_})
        b->setEnabled(!modelo_.emExecucao);
    // The panel and the busy cursor while the batch runs; the bars start from 0 each time.
    if (modelo_.emExecucao && !ocupado_) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ocupado_ = true;
        progresso_->Zera();
        PosicionaProgresso();
        barradeProgresso_->show();
        barradeProgresso_->raise();
        btCancelar_->setFocus();
    } else if (!modelo_.emExecucao && ocupado_) {
        progresso_->Zera();
        barradeProgresso_->hide();
        QApplication::restoreOverrideCursor();
        ocupado_ = false;
    }
    // Focus goes to Sair only when the model names BtSair, and to Extrair otherwise.
    if (!modelo_.emExecucao) (modelo_.foco == "BtSair" ? btSair_ : btExtrair_)->setFocus();
}

void TFrmExtrair::reject() {
    // When the model refuses, for instance while it cancels a batch, the window stays open.
    if (modelo_.Esc()) JanelaDeExecucao::reject();
}

void TFrmExtrair::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // Runs on every show, after the base class has handled the event.
    ExecutaComando([this] { modelo_.FormLoad(); });
    // Placed again once the layout has given the frames their geometry.
    PosicionaProgresso();
}

void TFrmExtrair::resizeEvent(QResizeEvent* evento) {
    QDialog::resizeEvent(evento);
    PosicionaProgresso();
}

}  // namespace triador
