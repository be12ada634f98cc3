/*
 * Qt dialog over a ModeloExporta. It builds the destination rows, a progress panel with two bars,
 * the situation label and the buttons, and connects each control to the model. Atualiza redraws
 * everything from the model whenever the model notifies. The bars reach the model's run through
 * ProgressoQt, which is why the destructor stops the run before they are destroyed. The busy
 * cursor set when a run starts is restored by the model's aoTerminar hook.
 */
#include "workbench/TFrmExporta.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "common/BotaoComando.h"
#include "common/JanelaNaTela.h"
#include "common/PonteQt.h"
#include "common/ProgressoQt.h"
#include "common/TratamentoErros.h"

namespace triador {
namespace {

// Read-only: paths change only through the browse buttons. The placeholder shows while no path is
// chosen.
QLineEdit* Caminho(const char* nome) {
    auto* ed = new QLineEdit;
    ed->setObjectName(QString::fromLatin1(nome));
    ed->setReadOnly(true);
    ed->setPlaceholderText(QStringLiteral("(nenhum)"));
    return ed;
}

}  // namespace

TFrmExporta::TFrmExporta(ModeloExporta& modelo, QWidget* pai)
    : JanelaDeExecucao(pai, [&modelo] { return modelo.executando; }), modelo_(modelo) {
    setObjectName(QStringLiteral("FrmExporta"));
    setWindowTitle(QStringLiteral("Exportar registros"));
    setModal(true);

    conjunto_ = new QLabel;
    conjunto_->setObjectName(QStringLiteral("EdConjunto"));
    situacao_ = new QLabel;
    situacao_->setObjectName(QStringLiteral("EdSituacao"));
    situacao_->setWordWrap(true);
    QFont negrito = situacao_->font();
    negrito.setBold(true);
    situacao_->setFont(negrito);

    bExportar_ = BotaoComando("BExportar", QStringLiteral("&Exportar"),
                              QStringLiteral("Gravar os registros do conjunto"));
    bSair_ = BotaoComando("BSair", QStringLiteral("&Sair"), QStringLiteral("Fechar"));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(bExportar_);
    botoes->addStretch(1);
    botoes->addWidget(bSair_);

    auto* coluna = new QVBoxLayout(this);
    coluna->addWidget(conjunto_);
    coluna->addWidget(MontaDestinos());
    coluna->addWidget(MontaProgresso());
    coluna->addWidget(situacao_);
    coluna->addStretch(1);
    coluna->addLayout(botoes);
    DimensionaNaTela(this, QSize(640, 240));
    Liga();
    // The subscription is kept in inscricao_. Every Notifica from the model then calls Atualiza.
    inscricao_ = modelo_.Observa([this] { Atualiza(); });
    // Pairs with the setOverrideCursor in BExportarClick: the cursor is restored once the run has
    // ended, whatever its outcome.
    modelo_.aoTerminar = [] { QApplication::restoreOverrideCursor(); };
    Atualiza();
}

TFrmExporta::~TFrmExporta() {
    modelo_.Encerra();  // the run reports to this window's bars
    // Cleared after Encerra has waited for the thread, so the model holds no hook from a window
    // that is gone.
    modelo_.aoTerminar = nullptr;
}

QWidget* TFrmExporta::MontaDestinos() {
    banco_ = Caminho("EdBanco");
    pastaCsv_ = Caminho("EdPastaCsv");
    bBanco_ = BotaoComando("BBanco", QStringLiteral("&Banco SQLite…"),
                           QStringLiteral("Escolher o arquivo do banco SQLite"));
    bPastaCsv_ = BotaoComando("BPastaCsv", QStringLiteral("&Pasta CSV…"),
                              QStringLiteral("Escolher a pasta dos arquivos CSV"));
    bSemCsv_ = BotaoComando("BSemCsv", QStringLiteral("Sem &CSV"),
                            QStringLiteral("Não gravar arquivos CSV"));
    acrescentar_ = new QCheckBox(
        QStringLiteral("&Acrescentar o conjunto ao banco, se ele já existir (sem isso, o banco é "
                       "refeito)"));
    acrescentar_->setObjectName(QStringLiteral("CkAcrescentar"));

    auto* caixa = new QWidget;
    auto* g = new QGridLayout(caixa);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Banco SQLite:")), 0, 0);
    g->addWidget(banco_, 0, 1);
    g->addWidget(bBanco_, 0, 2);
    g->addWidget(acrescentar_, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Arquivos CSV:")), 2, 0);
    g->addWidget(pastaCsv_, 2, 1);
    g->addWidget(bPastaCsv_, 2, 2);
    g->addWidget(bSemCsv_, 2, 3);
    g->setColumnStretch(1, 1);
    return caixa;
}

QWidget* TFrmExporta::MontaProgresso() {
    painel_ = new QWidget;
    painel_->setObjectName(QStringLiteral("BarradeProgresso"));
    etapa_ = new QLabel;
    etapa_->setObjectName(QStringLiteral("EdEtapa"));
    registros_ = new QProgressBar;
    registros_->setObjectName(QStringLiteral("GaugeRegistros"));
    indices_ = new QProgressBar;
    indices_->setObjectName(QStringLiteral("GaugeIndices"));
    // The bars are handed over in this order: records first, then indexes.
    progresso_ =
        std::make_unique<ProgressoQt>(std::vector<QProgressBar*>{registros_, indices_}, etapa_);
    bCancelar_ = BotaoComando("BCancelar", QStringLiteral("Cancelar"),
                              QStringLiteral("Interromper a exportação: nada é gravado"));
    auto* g = new QGridLayout(painel_);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(etapa_, 0, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Registros")), 1, 0);
    g->addWidget(registros_, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Índices")), 2, 0);
    g->addWidget(indices_, 2, 1);
    g->addWidget(bCancelar_, 2, 2);
    g->setColumnStretch(1, 1);
    return painel_;
}

void TFrmExporta::Liga() {
    // Each button's handler is wrapped in ExecutaComando. Cancelar is connected directly instead.
    const auto comando = [this](auto&& f) {
        return [this, f] { ExecutaComando([this, f] { f(); }); };
    };
    connect(bBanco_, &QPushButton::clicked, this, comando([this] { modelo_.BBancoClick(); }));
    connect(bPastaCsv_, &QPushButton::clicked, this, comando([this] { modelo_.BPastaCsvClick(); }));
    connect(bSemCsv_, &QPushButton::clicked, this, comando([this] { modelo_.BSemCsvClick(); }));
    connect(bExportar_, &QPushButton::clicked, this, comando([this] { BExportarClick(); }));
    connect(bCancelar_, &QPushButton::clicked, this, [this] { modelo_.BCancelarClick(); });
    // The checkbox writes the model, then Notifica calls Atualiza. Atualiza sets the box only when
    // it differs, so this handler does not loop.
    connect(acrescentar_, &QCheckBox::toggled, this, [this](bool marcado) {
        modelo_.acrescentar = marcado;
        modelo_.Notifica();
    });
    // Sair closes by rejecting the dialog. Atualiza disables it during a run.
    connect(bSair_, &QPushButton::clicked, this, &TFrmExporta::reject);
}

void TFrmExporta::Abre() {
    // Reinicia runs before exec, so each showing starts with the set's name and an empty
    // situation. exec blocks until the window closes.
    modelo_.Reinicia();
    exec();
}

void TFrmExporta::BExportarClick() {
    // The bars are zeroed before each run. The busy cursor is set only when a run really started,
    // so aoTerminar always has one to restore.
    progresso_->Zera();
    if (modelo_.BExportarClick(progresso_.get())) QApplication::setOverrideCursor(Qt::BusyCursor);
}

void TFrmExporta::Atualiza() {
    conjunto_->setText(ParaQString(modelo_.EdConjunto));
    situacao_->setText(ParaQString(modelo_.EdSituacao));
    banco_->setText(ParaQString(modelo_.EdBanco));
    pastaCsv_->setText(ParaQString(modelo_.EdPastaCsv));
    if (acrescentar_->isChecked() != modelo_.acrescentar)
        acrescentar_->setChecked(modelo_.acrescentar);
    const bool executando = modelo_.executando;
    for (QWidget* w : {static_cast<QWidget*>(bBanco_), static_cast<QWidget*>(bPastaCsv_),
                       static_cast<QWidget*>(bSemCsv_), static_cast<QWidget*>(acrescentar_),
                       static_cast<QWidget*>(bSair_)})
        w->setEnabled(!executando);
    // The loop above enabled these two; here they get narrower rules. Sem CSV needs a folder, and
    // Acrescentar needs a database.
    bSemCsv_->setEnabled(!executando && !modelo_.EdPastaCsv.empty());
    acrescentar_->setEnabled(!executando && !modelo_.EdBanco.empty());
    bExportar_->setEnabled(modelo_.Exportavel());
    // The progress panel and its Cancelar button are visible only while a run is going on.
    painel_->setVisible(executando);
}

}  // namespace triador
