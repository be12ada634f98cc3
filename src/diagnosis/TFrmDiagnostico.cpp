#include "diagnosis/TFrmDiagnostico.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>

#include "common/BotaoComando.h"
#include "common/PonteQt.h"
#include "common/ProgressoQt.h"
#include "common/TratamentoErros.h"
#include "diagnosis/TabelaOcorrencias.h"
#include "page/ImpressaoPagina.h"

namespace triador {

TFrmDiagnostico::TFrmDiagnostico(ModeloDiagnostico& modelo, QWidget* pai)
    : JanelaDeExecucao(pai, [&modelo] { return modelo.executando; }), modelo_(modelo) {
    setObjectName(QStringLiteral("FrmDiagnostico"));
    setWindowTitle(QStringLiteral("Diagnóstico"));
    setModal(true);
    altura_ = fontMetrics().height() + 6;

    auto* divisor = new QSplitter(Qt::Vertical);
    divisor->addWidget(MontaResumo());
    divisor->addWidget(MontaOcorrencias());
    divisor->setStretchFactor(1, 1);
    auto* coluna = new QVBoxLayout(this);
    coluna->addLayout(MontaCabecalho());
    coluna->addLayout(MontaComandos());
    coluna->addWidget(divisor, 1);
    resize(1100, 680);
    Liga();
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
    bImprimir_ = BotaoComando("BImprimir", QStringLiteral("&Imprimir Resumo"),
                              QStringLiteral("Imprimir o resumo das verificações"));
    bSair_ = BotaoComando("BSair", QStringLiteral("&Sair"), QStringLiteral("Fechar"));
    gauge_ = new QProgressBar;
    gauge_->setObjectName(QStringLiteral("GaugeDiagnostico"));
    gauge_->setTextVisible(false);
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
    resumo_->setMinimumHeight(altura_ * (kVerificacoes + 1) + 4);
    return resumo_;
}

// The filter by check over the findings table; rows have one fixed height, so the view never
// measures them.
QWidget* TFrmDiagnostico::MontaOcorrencias() {
    filtro_ = new QComboBox;
    filtro_->setObjectName(QStringLiteral("FiltroVerificacao"));
    filtro_->addItem(QStringLiteral("Todas as verificações"));
    for (int i = 0; i < kVerificacoes; ++i) {
        const DefinicaoVerificacao& d = Definicao(static_cast<Verificacao>(i));
        filtro_->addItem(ParaQString(std::string(d.codigo) + " - " + d.titulo));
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
    const int larguras[] = {170, 90, 80, 95, 190, 260};
    for (int c = 0; c < 6; ++c) ocorrencias_->setColumnWidth(c, larguras[c]);

    auto* baixo = new QWidget;
    auto* coluna = new QVBoxLayout(baixo);
    coluna->setContentsMargins(0, 0, 0, 0);
    auto* linhaFiltro = new QHBoxLayout;
    linhaFiltro->addWidget(new QLabel(QStringLiteral("Ocorrências de:")));
    linhaFiltro->addWidget(filtro_, 1);
    coluna->addLayout(linhaFiltro);
    coluna->addWidget(ocorrencias_, 1);
    return baixo;
}

void TFrmDiagnostico::Liga() {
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
        if (i - 1 != modelo_.Filtro()) modelo_.Filtra(i - 1);
    });
    connect(resumo_, &QTableWidget::cellClicked, this,
            [this](int linha, int) { filtro_->setCurrentIndex(linha + 1); });
    connect(ocorrencias_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { ExecutaComando([this, i] { AbreNota(i.row()); }); });
}

TFrmDiagnostico::~TFrmDiagnostico() { modelo_.Encerra(); }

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
    bExportar_->setEnabled(modelo_.Relatorios());
    bImprimir_->setEnabled(modelo_.Relatorios());
    bSair_->setEnabled(!executando);
    filtro_->setEnabled(modelo_.Relatorios());
    if (filtro_->currentIndex() != modelo_.Filtro() + 1)
        filtro_->setCurrentIndex(modelo_.Filtro() + 1);
    AtualizaResumo();
    tabela_->Recarrega();
}

void TFrmDiagnostico::AtualizaResumo() {
    const auto linhas = modelo_.Resumo();
    for (int i = 0; i < kVerificacoes; ++i) {
        const ModeloDiagnostico::LinhaResumo& l = linhas[static_cast<std::size_t>(i)];
        const QString textos[] = {ParaQString(l.codigo), ParaQString(l.titulo),
                                  ParaQString(l.quantidade), ParaQString(l.observacao)};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(textos[c]);
            item->setToolTip(ParaQString(l.descricao));
            if (c == 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            resumo_->setItem(i, c, item);
        }
    }
    for (int c = 0; c < 3; ++c) resumo_->resizeColumnToContents(c);
}

void TFrmDiagnostico::BDiagnosticarClick() {
    progresso_->Zera();
    if (modelo_.BDiagnosticarClick(progresso_.get())) bCancelar_->setFocus();
}

void TFrmDiagnostico::BCancelarClick() { modelo_.BCancelarClick(); }

void TFrmDiagnostico::BExportarClick() { modelo_.BExportarClick(); }

void TFrmDiagnostico::BImprimirClick() {
    QFont fonte(QStringLiteral("Monospace"));
    fonte.setStyleHint(QFont::TypeWriter);
    fonte.setPointSize(9);
    const VolumeAberto& v = modelo_.Volume();
    ImprimeLinhasComDialogo(
        this, fonte, modelo_.LinhasImpressao(),
        {QStringLiteral("Diagnóstico ") + ParaQString(v.NomeControle), ParaQString(v.PastaVolume),
         ParaQString(modelo_.PdfProposto()), v.Arquivos()});
}

void TFrmDiagnostico::AbreNota(int linha) {
    const auto nota = modelo_.NotaDaLinha(static_cast<std::size_t>(linha));
    if (nota && abreConsulta) abreConsulta(*nota);
}

}  // namespace triador
