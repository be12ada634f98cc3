/*
 * Builds the modal summary window over a ModeloResumo: a header of three labels, a command row
 * with one progress bar per file type, and two read-only tables for files and figures. The window
 * subscribes to the model. On each notification it repaints the labels, the button states and both
 * tables from the model's fields, so the window keeps no data of its own beyond the widgets.
 * Clicks on Resumir and Cancelar go through ExecutaComando into the model. The window owns the
 * progress sink that a run reports to, and its destructor calls the model's Encerra while that
 * sink and the bars still exist.
 */
#include "summary/TFrmResumo.h"

#include <QBoxLayout>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

#include "common/BotaoComando.h"
#include "common/FaixaColunas.h"
#include "common/JanelaNaTela.h"
#include "common/PonteQt.h"
#include "common/ProgressoQt.h"
#include "common/TratamentoErros.h"

namespace triador {

// The base window asks whether a run is going on by reading modelo.executando at each call, and
// modelo_ is a reference, so the model must outlive the window.
TFrmResumo::TFrmResumo(ModeloResumo& modelo, QWidget* pai)
    : JanelaDeExecucao(pai, [&modelo] { return modelo.executando; }), modelo_(modelo) {
    setObjectName(QStringLiteral("FrmResumo"));
    setWindowTitle(QStringLiteral("Resumo do Conjunto"));
    setModal(true);

    QStringList colunas;
    // The headers follow ModeloResumo::ColunasArquivos(). MostraArquivos fills five cells per row
    // in the order tipo, nome, registros, bytes, md5, so the headers must come in that same order.
    for (const std::string& c : ModeloResumo::ColunasArquivos()) colunas << ParaQString(c);
    arquivos_ = Tabela("Arquivos", colunas);
    figuras_ = Tabela("Figuras", {QStringLiteral("Figura"), QStringLiteral("Calculado"),
                                  QStringLiteral("Arquivo de controle")});
    // The names take what is left; numbers and digests keep their width.
    arquivos_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // In the figures table only the label column stretches; the calculated and control columns
    // stay at their content width.
    figuras_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    auto* coluna = new QVBoxLayout(this);
    coluna->addLayout(MontaCabecalho());
    coluna->addLayout(MontaComandos());
    coluna->addWidget(Faixa(QStringLiteral("  Arquivos")));
    coluna->addWidget(arquivos_);
    coluna->addWidget(Faixa(QStringLiteral("  Figuras")));
    // Only the figures table gets a stretch factor, so any extra height goes to it; the files
    // table's height is fixed in MostraArquivos.
    coluna->addWidget(figuras_, 1);
    DimensionaNaTela(this, QSize(900, 640));

    connect(bResumir_, &QPushButton::clicked, this,
            [this] { ExecutaComando([this] { BResumirClick(); }); });
    connect(bCancelar_, &QPushButton::clicked, this,
            [this] { ExecutaComando([this] { BCancelarClick(); }); });
    // reject ends the dialog, which returns the exec() call in Abre.
    connect(bSair_, &QPushButton::clicked, this, &TFrmResumo::reject);
    inscricao_ = modelo_.Observa([this] { Atualiza(); });
    // Paints the current state at once instead of waiting for the model's first notification.
    Atualiza();
}

// This runs in the destructor body, so the model is told to end while progresso_ and its bars are
// still alive.
TFrmResumo::~TFrmResumo() { modelo_.Encerra(); }

// The Conjunto label takes the spare width and the Leiaute label keeps its natural width beside
// it; the situation line sits below in bold.
QLayout* TFrmResumo::MontaCabecalho() {
    conjunto_ = new QLabel;
    conjunto_->setObjectName(QStringLiteral("EdConjunto"));
    leiaute_ = new QLabel;
    leiaute_->setObjectName(QStringLiteral("EdLeiaute"));
    situacao_ = new QLabel;
    situacao_->setObjectName(QStringLiteral("EdSituacao"));
    QFont negrito = situacao_->font();
    negrito.setBold(true);
    situacao_->setFont(negrito);
    auto* topo = new QVBoxLayout;
    auto* nomes = new QHBoxLayout;
    nomes->addWidget(conjunto_, 1);
    nomes->addWidget(leiaute_);
    topo->addLayout(nomes);
    topo->addWidget(situacao_);
    return topo;
}

// The buttons, with a bar per file between them while a run goes on.
QLayout* TFrmResumo::MontaComandos() {
    bResumir_ = BotaoComando("BResumir", QStringLiteral("&Resumir"),
                             QStringLiteral("Ler de novo os arquivos do conjunto"));
    bCancelar_ = BotaoComando("BCancelar", QStringLiteral("Cancelar"),
                              QStringLiteral("Interromper o resumo"));
    bSair_ = BotaoComando("BSair", QStringLiteral("&Sair"), QStringLiteral("Fechar"));
    // One container for the three bars, so that Atualiza can show or hide them all with a single
    // call.
    barras_ = new QWidget;
    auto* linha = new QHBoxLayout(barras_);
    linha->setContentsMargins(0, 0, 0, 0);
    std::vector<QProgressBar*> barras;
    const char* nomes[] = {"GaugeMestre", "GaugeItem", "GaugeDestinatario"};  // by BarraResumo
    for (TipoArquivo tipo : {TipoArquivo::Mestre, TipoArquivo::Item, TipoArquivo::Destinatario}) {
        auto* barra = new QProgressBar;
        // nomes is indexed by the numeric value of tipo, so the array order must match
        // TipoArquivo's values for Mestre, Item and Destinatario.
        barra->setObjectName(QString::fromLatin1(nomes[static_cast<int>(tipo)]));
        barra->setFormat(ParaQString(NomeTipo(tipo)) + QStringLiteral(" %p%"));
        linha->addWidget(barra, 1);
        barras.push_back(barra);
    }
    // ProgressoQt receives the bars in loop order: Mestre, Item, Destinatario.
    progresso_ = std::make_unique<ProgressoQt>(barras);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(bResumir_);
    botoes->addWidget(bCancelar_);
    botoes->addWidget(barras_, 1);
    botoes->addStretch();
    botoes->addWidget(bSair_);
    return botoes;
}

// Builds an empty, read-only table that selects whole rows. Each row has a fixed height of the
// dialog's font height plus 6 px; for example, a 14 px font gives 20 px rows. Columns size to
// their content unless the constructor overrides them.
QTableWidget* TFrmResumo::Tabela(const char* nome, const QStringList& colunas) {
    auto* t = new QTableWidget(0, static_cast<int>(colunas.size()));
    t->setObjectName(QString::fromLatin1(nome));
    t->setHorizontalHeaderLabels(colunas);
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setWordWrap(false);
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return t;
}

// Resets the model and starts the run before exec(), so the window opens with the run already
// going. exec() blocks until the window closes.
void TFrmResumo::Abre() {
    modelo_.Reinicia();
    BResumirClick();
    exec();
}

// During a run, Resumir and Sair are disabled while Cancelar and the bars are shown; when no run
// is going, this is reversed.
void TFrmResumo::Atualiza() {
    conjunto_->setText(ParaQString(modelo_.EdConjunto));
    leiaute_->setText(ParaQString(modelo_.EdLeiaute));
    situacao_->setText(ParaQString(modelo_.EdSituacao));
    const bool executando = modelo_.executando;
    bResumir_->setEnabled(!executando);
    bCancelar_->setVisible(executando);
    barras_->setVisible(executando);
    bSair_->setEnabled(!executando);
    MostraArquivos();
    MostraFiguras();
}

// Rebuilds every row on each call. Each setItem replaces the item that was in that cell. Counts
// and bytes are right-aligned, and the digest uses the fixed-width font.
void TFrmResumo::MostraArquivos() {
    const auto& linhas = modelo_.Arquivos();
    arquivos_->setRowCount(static_cast<int>(linhas.size()));
    const QFont fixa = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (int i = 0; i < static_cast<int>(linhas.size()); ++i) {
        const ModeloResumo::LinhaArquivo& l = linhas[static_cast<std::size_t>(i)];
        const std::string* textos[] = {&l.tipo, &l.nome, &l.registros, &l.bytes, &l.md5};
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(ParaQString(*textos[c]));
            if (c == 2 || c == 3) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (c == 4) item->setFont(fixa);
            arquivos_->setItem(i, c, item);
        }
    }
    // The height fits the header, exactly three rows and 4 px, whatever the row count. For
    // example, a 24 px header and 20 px rows give 24 + 60 + 4 = 88 px.
    const int altura = arquivos_->horizontalHeader()->sizeHint().height() +
                       3 * arquivos_->verticalHeader()->defaultSectionSize() + 4;
    arquivos_->setFixedHeight(altura);
}

// A figure that differs from the control record: red and bold, with a tip saying so.
void TFrmResumo::MostraFiguras() {
    const auto& figuras = modelo_.Figuras();
    figuras_->setRowCount(static_cast<int>(figuras.size()));
    // The control-file column is hidden when the model has no control record.
    figuras_->setColumnHidden(2, !modelo_.ComControle());
    for (int i = 0; i < static_cast<int>(figuras.size()); ++i) {
        const Figura& f = figuras[static_cast<std::size_t>(i)];
        const std::string* textos[] = {&f.rotulo, &f.calculado, &f.declarado};
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(ParaQString(*textos[c]));
            if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Every cell of a diverging row is marked, not only the calculated one.
            if (f.diverge) {
                item->setForeground(Qt::red);
                QFont negrito = item->font();
                negrito.setBold(true);
                item->setFont(negrito);
                item->setToolTip(QStringLiteral("Diverge do arquivo de controle"));
            }
            figuras_->setItem(i, c, item);
        }
    }
}

// The bars are zeroed before the model starts. Focus moves to Cancelar only when the model
// accepted the start.
void TFrmResumo::BResumirClick() {
    progresso_->Zera();
    if (modelo_.BResumirClick(progresso_.get())) bCancelar_->setFocus();
}

void TFrmResumo::BCancelarClick() { modelo_.BCancelarClick(); }

}  // namespace triador
