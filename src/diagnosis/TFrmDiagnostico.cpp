/*
 * Builds the Diagnóstico dialog over a ModeloDiagnostico and keeps it in step with the model. The
 * dialog has a header with the set and its state, the command buttons with a progress bar, and a
 * splitter with the per-check summary above the findings table, which can be filtered by check.
 * The constructor builds the widgets, connects them in Liga and subscribes Atualiza to the model,
 * so each model change repaints the labels, buttons, filter, summary, findings and column widths.
 * The filter combo's index is the model's Filtro plus one, because entry 0 stands for all checks.
 * MedeColunas measures the columns on each update, and DistribuiColunas shares the width out again
 * on each viewport resize.
 */
#include "diagnosis/TFrmDiagnostico.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <algorithm>
#include <array>

#include "common/BotaoComando.h"
#include "common/JanelaNaTela.h"
#include "common/PonteQt.h"
#include "common/ProgressoQt.h"
#include "common/TratamentoErros.h"
#include "diagnosis/TabelaOcorrencias.h"
#include "page/ImpressaoPagina.h"

namespace triador {
namespace {

// A text's width, quick to work out: the sum of its characters' own widths (the font's widest
// for those past Latin-1). Shaping a whole text hardly ever makes it wider than that.
class LarguraEstimada {
  public:
    // Stores the advance of each of the first 256 code points once, so estimating a text costs one
    // table lookup per UTF-16 unit. Units past that range count as the font's widest character.
    explicit LarguraEstimada(const QFontMetrics& medida) : maxima_(medida.maxWidth()) {
        for (char16_t c = 0; c < larguras_.size(); ++c)
            larguras_[c] = medida.horizontalAdvance(QChar(c));
    }
    // For example, "ab" is the width of 'a' plus the width of 'b'. A character outside the BMP is
    // two units, so it counts as two maximum widths.
    int operator()(const QString& texto) const {
        int soma = 0;
        for (const QChar c : texto)
            soma += c.unicode() < larguras_.size() ? larguras_[c.unicode()] : maxima_;
        return soma;
    }

  private:
    int maxima_;
    std::array<int, 256> larguras_{};
};

}  // namespace

TFrmDiagnostico::TFrmDiagnostico(ModeloDiagnostico& modelo, QWidget* pai)
    : JanelaDeExecucao(pai, [&modelo] { return modelo.executando; }), modelo_(modelo) {
    setObjectName(QStringLiteral("FrmDiagnostico"));
    setWindowTitle(QStringLiteral("Diagnóstico"));
    setModal(true);
    // The font height plus 6 pixels becomes the fixed row height of both tables and is used by
    // showEvent. It must be set before MontaResumo and MontaOcorrencias, which read it.
    altura_ = fontMetrics().height() + 6;

    divisor_ = new QSplitter(Qt::Vertical);
    divisor_->addWidget(MontaResumo());
    divisor_->addWidget(MontaOcorrencias());
    // Extra height goes to the findings side of the splitter, not to the summary.
    divisor_->setStretchFactor(1, 1);
    auto* coluna = new QVBoxLayout(this);
    coluna->addLayout(MontaCabecalho());
    coluna->addLayout(MontaComandos());
    coluna->addWidget(divisor_, 1);
    DimensionaNaTela(this, QSize(1340, 700));
    // Liga runs only after every widget it connects exists.
    Liga();
    // The subscription makes each model change call Atualiza. The direct call below paints the
    // model's current state before any change arrives.
    inscricao_ = modelo_.Observa([this] { Atualiza(); });
    Atualiza();
}

QLayout* TFrmDiagnostico::MontaCabecalho() {
    conjunto_ = new QLabel;
    conjunto_->setObjectName(QStringLiteral("EdConjunto"));
    situacao_ = new QLabel;
    situacao_->setObjectName(QStringLiteral("EdSituacao"));
    QFont negrito = situacao_->font();
    negrito.setBold(true);
    situacao_->setFont(negrito);
    auto* topo = new QHBoxLayout;
    topo->addWidget(conjunto_, 1);
    topo->addWidget(situacao_, 1);
    return topo;
}

// The buttons, with the progress bar of a run between them.
QLayout* TFrmDiagnostico::MontaComandos() {
    bDiagnosticar_ =
        BotaoComando("BDiagnosticar", QStringLiteral("&Diagnosticar"),
                     QStringLiteral("Ler o conjunto e apontar os registros com problemas"));
    bCancelar_ = BotaoComando("BCancelar", QStringLiteral("Cancelar"),
                              QStringLiteral("Interromper o diagnóstico"));
    bExportar_ = BotaoComando("BExportar", QStringLiteral("&Exportar CSV"),
                              QStringLiteral("Gravar as ocorrências em um arquivo CSV"));
    bImprimir_ = BotaoComando("BImprimir", QStringLiteral("&Imprimir"),
                              QStringLiteral("Imprimir o resumo e as ocorrências"));
    bSair_ = BotaoComando("BSair", QStringLiteral("&Sair"), QStringLiteral("Fechar"));
    gauge_ = new QProgressBar;
    gauge_->setObjectName(QStringLiteral("GaugeDiagnostico"));
    gauge_->setTextVisible(false);
    // The progress reporter drives this one bar; BDiagnosticarClick hands it to the model.
    progresso_ = std::make_unique<ProgressoQt>(std::vector<QProgressBar*>{gauge_});
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {bDiagnosticar_, bCancelar_, bExportar_, bImprimir_})
        botoes->addWidget(b);
    botoes->addWidget(gauge_, 1);
    botoes->addWidget(bSair_);
    return botoes;
}

// One row per check: code, title, count and why it could not run.
QWidget* TFrmDiagnostico::MontaResumo() {
    // Row i is Verificacao i. The cellClicked connection in Liga turns row i into combo index i +
    // 1 on that basis.
    resumo_ = new QTableWidget(kVerificacoes, 4);
    resumo_->setObjectName(QStringLiteral("Resumo"));
    resumo_->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Verificação"),
                                        QStringLiteral("Quantidade"),
                                        QStringLiteral("Observação")});
    resumo_->verticalHeader()->hide();
    resumo_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    resumo_->setSelectionBehavior(QAbstractItemView::SelectRows);
    resumo_->setSelectionMode(QAbstractItemView::SingleSelection);
    resumo_->horizontalHeader()->setStretchLastSection(true);
    resumo_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    resumo_->verticalHeader()->setDefaultSectionSize(altura_);
    // The summary is at least four rows high.
    resumo_->setMinimumHeight(altura_ * 4);
    return resumo_;
}

// The filter by check over the findings table; rows have one fixed height, so the view never
// measures them.
QWidget* TFrmDiagnostico::MontaOcorrencias() {
    filtro_ = new QComboBox;
    filtro_->setObjectName(QStringLiteral("FiltroVerificacao"));
    // Entry 0 means all checks, and entry i + 1 is Verificacao i in enum order. Liga subtracts one
    // to get the model's filter and Atualiza adds one, so a model filter of -1 shows all checks.
    filtro_->addItem(QStringLiteral("Todas as verificações"));
    for (int i = 0; i < kVerificacoes; ++i) {
        const DefinicaoVerificacao& d = Definicao(static_cast<Verificacao>(i));
        filtro_->addItem(ParaQString(d.titulo));
    }
    tabela_ = new TabelaOcorrencias(modelo_, this);
    ocorrencias_ = new QTableView;
    ocorrencias_->setObjectName(QStringLiteral("Ocorrencias"));
    ocorrencias_->setModel(tabela_);
    ocorrencias_->setSelectionBehavior(QAbstractItemView::SelectRows);
    ocorrencias_->setWordWrap(false);
    ocorrencias_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ocorrencias_->verticalHeader()->setDefaultSectionSize(altura_);
    ocorrencias_->horizontalHeader()->setStretchLastSection(true);
    // Lets eventFilter see the viewport's resizes, so the column widths are shared out again.
    ocorrencias_->viewport()->installEventFilter(this);

    auto* baixo = new QWidget;
    auto* coluna = new QVBoxLayout(baixo);
    coluna->setContentsMargins(0, 0, 0, 0);
    auto* linhaFiltro = new QHBoxLayout;
    linhaFiltro->addWidget(new QLabel(QStringLiteral("Ocorrências de:")));
    linhaFiltro->addWidget(filtro_);
    linhaFiltro->addStretch(1);
    coluna->addLayout(linhaFiltro);
    coluna->addWidget(ocorrencias_, 1);
    return baixo;
}

void TFrmDiagnostico::Liga() {
    // Wraps a member function into a slot that runs it through ExecutaComando. Sair skips this
    // wrapper and calls reject directly.
    auto comando = [this](void (TFrmDiagnostico::*m)()) {
        return [this, m] { ExecutaComando([this, m] { (this->*m)(); }); };
    };
    connect(bDiagnosticar_, &QPushButton::clicked, this,
            comando(&TFrmDiagnostico::BDiagnosticarClick));
    connect(bCancelar_, &QPushButton::clicked, this, comando(&TFrmDiagnostico::BCancelarClick));
    connect(bExportar_, &QPushButton::clicked, this, comando(&TFrmDiagnostico::BExportarClick));
    connect(bImprimir_, &QPushButton::clicked, this, comando(&TFrmDiagnostico::BImprimirClick));
    connect(bSair_, &QPushButton::clicked, this, &TFrmDiagnostico::reject);
    connect(filtro_, &QComboBox::currentIndexChanged, this, [this](int i) {
        // The comparison stops the index that Atualiza sets on the combo from calling Filtra again
        // with the filter the model already has.
        if (i - 1 != modelo_.Filtro()) modelo_.Filtra(i - 1);
    });
    connect(resumo_, &QTableWidget::cellClicked, this,
            [this](int linha, int) { filtro_->setCurrentIndex(linha + 1); });
    connect(ocorrencias_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { ExecutaComando([this, i] { AbreNota(i.row()); }); });
}

TFrmDiagnostico::~TFrmDiagnostico() { modelo_.Encerra(); }

// The model is reset before exec, which blocks until the modal dialog closes.
void TFrmDiagnostico::Abre() {
    modelo_.Reinicia();
    bDiagnosticar_->setFocus();
    exec();
}

void TFrmDiagnostico::Atualiza() {
    conjunto_->setText(ParaQString(modelo_.EdConjunto));
    situacao_->setText(ParaQString(modelo_.EdSituacao));
    const bool executando = modelo_.executando;
    bDiagnosticar_->setEnabled(!executando);
    bCancelar_->setVisible(executando);
    gauge_->setVisible(executando);
    // Export, print and the filter are available only when the model reports that reports can be
    // made.
    bExportar_->setEnabled(modelo_.Relatorios());
    bImprimir_->setEnabled(modelo_.Relatorios());
    bSair_->setEnabled(!executando);
    filtro_->setEnabled(modelo_.Relatorios());
    // The index is set only when it differs, so a matching combo emits no signal.
    if (filtro_->currentIndex() != modelo_.Filtro() + 1)
        filtro_->setCurrentIndex(modelo_.Filtro() + 1);
    AtualizaResumo();
    tabela_->Recarrega();
    // Runs after Recarrega, so the widths are measured over the rows just loaded.
    MedeColunas();
}

// Each column of findings as wide as its widest text and its header. A text is measured only
// when its quick estimate passes the widest so far.
void TFrmDiagnostico::MedeColunas() {
    const QFontMetrics medida(ocorrencias_->font());
    const LarguraEstimada estimada(medida);
    // Adds the width of two digits to every measured width as a margin.
    const int folga = medida.horizontalAdvance(QStringLiteral("00"));
    const int n = tabela_->columnCount();
    precisa_.assign(static_cast<std::size_t>(n), 0);
    for (int c = 0; c < n; ++c) {
        // Each column starts at its header's width.
        int largura = ocorrencias_->horizontalHeader()->sectionSizeHint(c);
        for (std::size_t i = 0; i < modelo_.Linhas(); ++i) {
            const QString texto = ParaQString(modelo_.Celula(i, c));
            // A text is measured exactly only when its estimate could beat the widest so far. For
            // example, with a widest of 120, a text estimated at 100 plus a margin of 14 (114) is
            // skipped.
            if (estimada(texto) + folga > largura)
                largura = std::max(largura, medida.horizontalAdvance(texto) + folga);
        }
        precisa_[static_cast<std::size_t>(c)] = largura;
    }
    DistribuiColunas();
}

// File, record and document get what they need; the texts share what is left of the table's
// width, none wider than its widest text nor narrower than its header. A cut text is in the
// cell's tooltip.
void TFrmDiagnostico::DistribuiColunas() {
    auto* cabecalho = ocorrencias_->horizontalHeader();
    std::vector<int> longas;
    // What the viewport width leaves after the file, record and document columns take their full
    // need. This can go below zero, and then each text column falls back to its header width.
    int resto = ocorrencias_->viewport()->width();
    for (int c = 0; c < static_cast<int>(precisa_.size()); ++c) {
        const int precisa = precisa_[static_cast<std::size_t>(c)];
        if (c != ModeloDiagnostico::kArquivo && c != ModeloDiagnostico::kRegistro &&
            c != ModeloDiagnostico::kNota) {
            longas.push_back(c);
            continue;
        }
        ocorrencias_->setColumnWidth(c, precisa);
        resto -= precisa;
    }
    // The text columns are sorted from the one that needs least to the one that needs most, so
    // width a narrow column leaves unused passes on to the wider ones.
    std::ranges::sort(longas, {}, [this](int c) { return precisa_[static_cast<std::size_t>(c)]; });
    for (std::size_t i = 0; i < longas.size(); ++i) {
        const int c = longas[i];
        // An equal share of what is left among the columns still to place. For example, 600 over
        // needs of 100, 300 and 500 gives 100, then min(300, 250) = 250, then 250.
        const int parte = resto / static_cast<int>(longas.size() - i);
        const int largura = std::min(precisa_[static_cast<std::size_t>(c)],
                                     std::max(parte, cabecalho->sectionSizeHint(c)));
        ocorrencias_->setColumnWidth(c, largura);
        resto -= largura;
    }
}

bool TFrmDiagnostico::eventFilter(QObject* objeto, QEvent* evento) {
    // Only resizes of the viewport re-share the widths; every event still goes on to the base
    // class.
    if (objeto == ocorrencias_->viewport() && evento->type() == QEvent::Resize) DistribuiColunas();
    return JanelaDeExecucao::eventFilter(objeto, evento);
}

// The summary whole when there is room for it, otherwise half of the height.
void TFrmDiagnostico::showEvent(QShowEvent* evento) {
    JanelaDeExecucao::showEvent(evento);
    // The summary's full height: its header, one fixed row per check, and the frame above and
    // below.
    const int inteiro = resumo_->horizontalHeader()->sizeHint().height() + altura_ * kVerificacoes +
                        2 * resumo_->frameWidth();
    const int total = divisor_->height() - divisor_->handleWidth();
    // The summary gets its full height or half the splitter, whichever is smaller. For example, a
    // full height of 400 in a splitter of 700 gives 350 and 350, while a full height of 300 gives
    // 300 and 400.
    const int resumo = std::min(inteiro, total / 2);
    divisor_->setSizes({resumo, total - resumo});
}

void TFrmDiagnostico::AtualizaResumo() {
    // One line per check, read by index up to kVerificacoes.
    const auto linhas = modelo_.Resumo();
    for (int i = 0; i < kVerificacoes; ++i) {
        const ModeloDiagnostico::LinhaResumo& l = linhas[static_cast<std::size_t>(i)];
        const QString textos[] = {ParaQString(l.codigo), ParaQString(l.titulo),
                                  ParaQString(l.quantidade), ParaQString(l.observacao)};
        for (int c = 0; c < 4; ++c) {
            // New items are made on every update; setItem gives each one to the table, in place of
            // the cell's previous item.
            auto* item = new QTableWidgetItem(textos[c]);
            // Every cell in a row shows the check's description as its tooltip.
            item->setToolTip(DicaDescricao(l.descricao));
            if (c == 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            resumo_->setItem(i, c, item);
        }
    }
    // Only the first three columns fit their contents, since the last one stretches.
    for (int c = 0; c < 3; ++c) resumo_->resizeColumnToContents(c);
}

void TFrmDiagnostico::BDiagnosticarClick() {
    progresso_->Zera();
    // The progress bar starts from zero, and focus moves to Cancelar only when the model reports
    // that it began a run.
    if (modelo_.BDiagnosticarClick(progresso_.get())) bCancelar_->setFocus();
}

void TFrmDiagnostico::BCancelarClick() { modelo_.BCancelarClick(); }

void TFrmDiagnostico::BExportarClick() { modelo_.BExportarClick(); }

void TFrmDiagnostico::BImprimirClick() {
    QFont fonte(QStringLiteral("Monospace"));
    // The style hint picks a fixed-pitch fallback when no font of that family exists.
    fonte.setStyleHint(QFont::TypeWriter);
    fonte.setPointSize(9);
    const VolumeAberto& v = modelo_.Volume();
    ImprimeLinhasComDialogo(
        this, fonte, modelo_.LinhasImpressao(),
        {QStringLiteral("Diagnóstico ") + ParaQString(v.NomeConjunto()), ParaQString(v.PastaVolume),
         ParaQString(modelo_.PdfProposto()), v.Arquivos()});
}

void TFrmDiagnostico::AbreNota(int linha) {
    const auto nota = modelo_.NotaDaLinha(static_cast<std::size_t>(linha));
    // Nothing happens when the row has no document or when no lookup window was set.
    if (nota && abreConsulta) abreConsulta(*nota);
}

}  // namespace triador
