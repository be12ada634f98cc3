/*
 * Shows a ModeloTotais in a modal window: a header with the set, the run's state and two combo
 * boxes, then a splitter with the totals table beside a chart view of the model's page document,
 * then the check text, then the command buttons around a progress bar. User actions go to the
 * model, most of them through ExecutaComando. The model's notifications come back through the
 * subscription taken in the constructor, and Atualiza repaints the whole window from the model.
 * Abre starts a run: it resets the model and totals by UF before entering the modal loop. The
 * splitter is divided again after each table refill and when the window is shown.
 */
#include "workbench/TFrmTotais.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTableWidget>
#include <algorithm>

#include "common/BotaoComando.h"
#include "common/JanelaNaTela.h"
#include "common/PonteQt.h"
#include "common/ProgressoQt.h"
#include "common/TratamentoErros.h"
#include "page/ImpressaoPagina.h"
#include "page/PintorPagina.h"
#include "page/VisualizacaoPagina.h"

namespace triador {
namespace {

// Example of Divide with a 1200-pixel splitter: the table may take up to max(600, 1200 − 380) =
// 820 pixels, so the chart keeps at least 380. Below 760 pixels the half share wins instead.
constexpr int kMinimoGrafico = 380;  // pixels the chart keeps beside a wide table

}  // namespace

TFrmTotais::TFrmTotais(ModeloTotais& modelo, QWidget* pai)
    : JanelaDeExecucao(pai, [&modelo] { return modelo.executando; }), modelo_(modelo) {
    setObjectName(QStringLiteral("FrmTotais"));
    setWindowTitle(QStringLiteral("Totais por grupo"));
    setModal(true);

    tabela_ = new QTableWidget;
    tabela_->setObjectName(QStringLiteral("TabelaTotais"));
    tabela_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabela_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabela_->setWordWrap(false);
    tabela_->verticalHeader()->hide();
    tabela_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows have a fixed height of one text line plus 6 pixels, because word wrap is off and rows
    // never need to grow.
    tabela_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    grafico_ = new VisualizacaoPagina(modelo_.grafico);
    grafico_->setObjectName(QStringLiteral("GraficoTotais"));
    // Half of kMinimoGrafico, 190 pixels, is the hard floor for the chart; Divide tries to give it
    // the full 380.
    grafico_->setMinimumWidth(kMinimoGrafico / 2);
    grafico_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    divisor_ = new QSplitter(Qt::Horizontal);
    divisor_->addWidget(tabela_);
    divisor_->addWidget(grafico_);
    // When the window is resized, the extra width goes to the chart and not to the table.
    divisor_->setStretchFactor(1, 1);
    conferencia_ = new QLabel;
    conferencia_->setObjectName(QStringLiteral("EdConferencia"));
    conferencia_->setWordWrap(true);
    conferencia_->setTextFormat(Qt::PlainText);

    auto* coluna = new QVBoxLayout(this);
    coluna->addLayout(MontaCabecalho());
    coluna->addWidget(divisor_, 1);
    coluna->addWidget(conferencia_);
    coluna->addLayout(MontaComandos());
    // The print document gets a MedidorQt before any report is laid out in it, so the layout can
    // measure text widths.
    impressao_.Medidor(std::make_shared<MedidorQt>());
    DimensionaNaTela(this, QSize(1300, 720));
    Liga();
    // The subscription is taken only after the widgets exist and their signals are connected, so
    // any notification finds every member that Atualiza touches. The call below fills the window
    // before the first notification arrives.
    inscricao_ = modelo_.Observa([this] { Atualiza(); });
    Atualiza();
}

TFrmTotais::~TFrmTotais() { modelo_.Encerra(); }

// The set and the run's state; the grouping and the amount charted.
QLayout* TFrmTotais::MontaCabecalho() {
    conjunto_ = new QLabel;
    conjunto_->setObjectName(QStringLiteral("EdConjunto"));
    situacao_ = new QLabel;
    situacao_->setObjectName(QStringLiteral("EdSituacao"));
    QFont negrito = situacao_->font();
    negrito.setBold(true);
    situacao_->setFont(negrito);
    agrupamento_ = new QComboBox;
    agrupamento_->setObjectName(QStringLiteral("CbAgrupamento"));
    // Items are added in the order of Agrupamentos, so a combo index equals the Agrupamento value
    // that AgrupamentoChange and Atualiza cast to and from.
    for (const DefinicaoAgrupamento& d : Agrupamentos()) {
        agrupamento_->addItem(ParaQString(d.titulo));
        // The tooltip tells which file's amounts the grouping totals: five for a Mestre field,
        // seven for an Item field.
        agrupamento_->setItemData(agrupamento_->count() - 1,
                                  d.arquivo == TipoArquivo::Mestre
                                      ? QStringLiteral("Registros Mestre: os cinco valores")
                                      : QStringLiteral("Registros Item: os sete valores"),
                                  Qt::ToolTipRole);
    }
    valor_ = new QComboBox;
    valor_->setObjectName(QStringLiteral("CbValor"));
    // The list of values changes with the grouping, so the box resizes to fit its longest label.
    valor_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* rotuloAgrupa = new QLabel(QStringLiteral("&Agrupar por:"));
    rotuloAgrupa->setBuddy(agrupamento_);
    auto* rotuloValor = new QLabel(QStringLiteral("&Gráfico de:"));
    rotuloValor->setBuddy(valor_);

    auto* linha = new QHBoxLayout;
    linha->addWidget(conjunto_);
    linha->addSpacing(24);
    linha->addWidget(rotuloAgrupa);
    linha->addWidget(agrupamento_);
    linha->addSpacing(16);
    linha->addWidget(rotuloValor);
    linha->addWidget(valor_);
    linha->addSpacing(24);
    linha->addWidget(situacao_, 1);
    return linha;
}

// The buttons, with the progress bar of a run between them.
QLayout* TFrmTotais::MontaComandos() {
    bCopiar_ = BotaoComando("BCopiar", QStringLiteral("&Copiar"),
                            QStringLiteral("Copiar a tabela para colar numa planilha"));
    bExportar_ = BotaoComando("BExportar", QStringLiteral("&Exportar CSV..."),
                              QStringLiteral("Gravar a tabela em um arquivo CSV"));
    bImprimir_ = BotaoComando("BImprimir", QStringLiteral("&Imprimir..."),
                              QStringLiteral("Imprimir a tabela, a conferência e o gráfico"));
    bCancelar_ = BotaoComando("BCancelar", QStringLiteral("Cancelar"),
                              QStringLiteral("Interromper a totalização"));
    bSair_ = BotaoComando("BSair", QStringLiteral("&Sair"), QStringLiteral("Fechar"));
    gauge_ = new QProgressBar;
    gauge_->setObjectName(QStringLiteral("GaugeTotais"));
    gauge_->setTextVisible(false);
    // ProgressoQt drives only this one bar, so a run's progress has just this bar to go to.
    progresso_ = std::make_unique<ProgressoQt>(std::vector<QProgressBar*>{gauge_});
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {bCopiar_, bExportar_, bImprimir_}) botoes->addWidget(b);
    botoes->addWidget(gauge_, 1);
    botoes->addWidget(bCancelar_);
    botoes->addStretch();
    botoes->addWidget(bSair_);
    return botoes;
}

void TFrmTotais::Liga() {
    // comando turns a member function into a slot that runs it through ExecutaComando. Sair and
    // the value box do not go through this wrapper.
    auto comando = [this](void (TFrmTotais::*m)()) {
        return [this, m] { ExecutaComando([this, m] { (this->*m)(); }); };
    };
    connect(bCopiar_, &QPushButton::clicked, this, comando(&TFrmTotais::BCopiarClick));
    connect(bExportar_, &QPushButton::clicked, this, comando(&TFrmTotais::BExportarClick));
    connect(bImprimir_, &QPushButton::clicked, this, comando(&TFrmTotais::BImprimirClick));
    connect(bCancelar_, &QPushButton::clicked, this, comando(&TFrmTotais::BCancelarClick));
    connect(bSair_, &QPushButton::clicked, this, &TFrmTotais::reject);
    // activated fires only on a user's choice, so the setCurrentIndex calls in Atualiza do not
    // loop back into AgrupamentoChange.
    connect(agrupamento_, &QComboBox::activated, this,
            [this](int i) { ExecutaComando([this, i] { AgrupamentoChange(i); }); });
    connect(valor_, &QComboBox::activated, this, [this](int i) { ValorChange(i); });
}

void TFrmTotais::Abre() {
    // The steps run in this order: the model is reset and the bar zeroed before the UF run starts,
    // and exec blocks only after that, so the window opens on a run already under way.
    modelo_.Reinicia();
    progresso_->Zera();
    modelo_.Agrupa(Agrupamento::UF, progresso_.get());
    agrupamento_->setFocus();
    exec();
}

void TFrmTotais::AgrupamentoChange(int indice) {
    const auto por = static_cast<Agrupamento>(indice);
    // Choosing the current grouping again does nothing while that grouping is running or already
    // concluded. Otherwise, even the same grouping is run again.
    if (por == modelo_.Agrupado() && (modelo_.Concluido() || modelo_.executando)) return;
    progresso_->Zera();
    // When Agrupa returns false, the window is repainted here so the combo box and the state label
    // match the model again.
    if (!modelo_.Agrupa(por, progresso_.get())) Atualiza();
}

void TFrmTotais::ValorChange(int indice) {
    // A negative index, which QComboBox uses to mean no item, is ignored.
    if (indice >= 0) modelo_.EscolheValor(static_cast<std::size_t>(indice));
}

void TFrmTotais::BCancelarClick() { modelo_.BCancelarClick(); }

void TFrmTotais::BCopiarClick() {
    QApplication::clipboard()->setText(ParaQString(modelo_.TextoCopia()));
}

void TFrmTotais::BExportarClick() { modelo_.BExportarClick(); }

void TFrmTotais::BImprimirClick() {
    // Printing needs finished totals; until then the click does nothing.
    if (!modelo_.Concluido()) return;
    modelo_.MontaImpressao(impressao_);
    const VolumeAberto& v = modelo_.Volume();
    // The dialog receives the report title, the set's folder, the pdf file name the model
    // proposes, and the set's files.
    ImprimeComDialogo(this, impressao_, impressora_,
                      {ParaQString(modelo_.TituloImpressao()), ParaQString(v.PastaVolume),
                       ParaQString(modelo_.NomeArquivo("pdf")), v.Arquivos()});
}

void TFrmTotais::Atualiza() {
    const bool executando = modelo_.executando;
    // concluido needs a finished run with no run in progress. It gates the value box and the
    // Copiar, Exportar and Imprimir buttons.
    const bool concluido = modelo_.Concluido() && !executando;
    conjunto_->setText(ParaQString(modelo_.EdConjunto));
    situacao_->setText(ParaQString(modelo_.EdSituacao));
    agrupamento_->setCurrentIndex(static_cast<int>(modelo_.Agrupado()));
    agrupamento_->setEnabled(!executando);
    QStringList valores;
    for (const std::string& v : modelo_.Valores()) valores << ParaQString(v);
    QStringList atuais;
    for (int i = 0; i < valor_->count(); ++i) atuais << valor_->itemText(i);
    // The value box is rebuilt only when the model's labels differ from its items, so repeated
    // notifications during a run do not clear and refill it every time.
    if (atuais != valores) {
        valor_->clear();
        valor_->addItems(valores);
    }
    valor_->setCurrentIndex(static_cast<int>(modelo_.Valor()));
    valor_->setEnabled(concluido);
    gauge_->setVisible(executando);
    bCancelar_->setVisible(executando);
    for (QPushButton* b : {bCopiar_, bExportar_, bImprimir_}) b->setEnabled(concluido);
    bSair_->setEnabled(!executando);
    conferencia_->setText(ParaQString(modelo_.EdConferencia));
    // When the check finds a mismatch, the text turns dark red; an empty style sheet brings back
    // the default colour.
    conferencia_->setStyleSheet(modelo_.divergente ? QStringLiteral("color: #b00000;") : QString());
    AtualizaTabela();
}

// Numbers on the right; the total in bold, the cancelled records' row in grey.
void TFrmTotais::AtualizaTabela() {
    const std::vector<std::string> colunas = modelo_.Colunas();
    const auto linhas = modelo_.Linhas();
    tabela_->clear();
    tabela_->setColumnCount(static_cast<int>(colunas.size()));
    QStringList cabecalho;
    for (const std::string& c : colunas) cabecalho << ParaQString(c);
    tabela_->setHorizontalHeaderLabels(cabecalho);
    tabela_->setRowCount(static_cast<int>(linhas.size()));
    QFont negrito = tabela_->font();
    negrito.setBold(true);
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        // The last row of Linhas is treated as the total. LinhaCancelada is asked by the same row
        // index, so the rows keep the model's order.
        const bool total = i + 1 == linhas.size();
        for (std::size_t c = 0; c < linhas[i].size(); ++c) {
            auto* item = new QTableWidgetItem(ParaQString(linhas[i][c]));
            // Column 0 holds the group label and stays left-aligned; every other column is a
            // number.
            if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (total) item->setFont(negrito);
            if (modelo_.LinhaCancelada(i)) item->setForeground(QColor(128, 128, 128));
            tabela_->setItem(static_cast<int>(i), static_cast<int>(c), item);
        }
    }
    // Columns are sized to their content before Divide, because Divide reads their widths.
    tabela_->resizeColumnsToContents();
    Divide();
}

void TFrmTotais::showEvent(QShowEvent* evento) {
    JanelaDeExecucao::showEvent(evento);
    // Divide returns early while the splitter has no width. Showing the window gives it a real
    // width, so the split is done again here.
    Divide();
}

// The table as wide as its columns when the chart keeps its room beside it.
void TFrmTotais::Divide() {
    // The table's natural width: both frame edges, room for a vertical scroll bar, and the width
    // of every column.
    int largura = 2 * tabela_->frameWidth() + tabela_->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < tabela_->columnCount(); ++c) largura += tabela_->columnWidth(c);
    const int total = divisor_->width() - divisor_->handleWidth();
    if (total <= 0) return;
    // The table never gets more than its natural width, and everything left over goes to the
    // chart.
    const int tabela = std::min(largura, std::max(total / 2, total - kMinimoGrafico));
    divisor_->setSizes({tabela, total - tabela});
}

}  // namespace triador
