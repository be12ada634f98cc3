/*
 * Builds the main window as a view over ModeloPrincipal: the commands, their tool bar and menus,
 * the grid of read-only display fields and the numbered list of recent sets. Each command made by
 * Acao runs its handler inside ExecutaComando. A handler either forwards to the model or calls one
 * of the abre* callbacks and then repaints. The constructor subscribes Atualiza to the model, so
 * each change the model announces repaints the fields and the enabled state of the commands.
 * Dropped files and recent-menu entries open a set through the model's Abre.
 */
#include "app/Tprincipal.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QUrl>
#include <algorithm>

#include "common/FaixaColunas.h"
#include "common/JanelaNaTela.h"
#include "common/LigaCampos.h"
#include "common/TratamentoErros.h"

namespace triador {
namespace {

// Font choices for the display fields. Normal is the window font, not bold. Negrito is the window
// font in bold. FixaNegrito is the system fixed-width font, bold and right-aligned. Grande is the
// window font five points larger and bold.
enum class Fonte { Normal, Negrito, FixaNegrito, Grande };

}  // namespace

// Order matters: the actions are built first because MontaRecentes and Atualiza use origem_,
// separadorRecentes_ and the b*_ pointers. The final Atualiza shows the model's current state at
// once.
Tprincipal::Tprincipal(ModeloPrincipal& modelo, ListaRecentes* recentes, QWidget* pai)
    : QMainWindow(pai), modelo_(modelo), recentes_(recentes) {
    setObjectName(QStringLiteral("principal"));
    setWindowTitle(QStringLiteral("Triador de Operações do Convênio ICMS 52/05"));
    MontaAcoes();
    setCentralWidget(MontaCampos());
    // ligacao_ is emplaced only once the named fields are in the window. Atualiza dereferences it,
    // so it must be set before the first repaint and before the subscription below.
    ligacao_.emplace(*this);
    auto* painel = new QLabel(QStringLiteral(" Triador5205 - versão 2.09 - 14/12/2015"));
    painel->setObjectName(QStringLiteral("painelStatus"));
    statusBar()->addWidget(painel, 1);
    DimensionaNaTela(this, QSize(717, 465));

    // From here on every model notification repaints the window, for as long as inscricao_ holds
    // the subscription.
    inscricao_ = modelo_.Observa([this] { Atualiza(); });
    setAcceptDrops(true);
    // Without a recent list, pastaRecente and aoAbrir are left untouched and no numbered entries
    // appear in Origem.
    if (recentes_) {
        modelo_.pastaRecente = recentes_->PastaMaisRecente();
        // After an open, the control path joins the list and the menu entries are rebuilt from it.
        modelo_.aoAbrir = [this](const std::string& controle) {
            recentes_->Acrescenta(controle);
            MontaRecentes();
        };
        MontaRecentes();
    }
    // Qt stacks override cursors, so each aoOcupar(true) must be matched by one aoOcupar(false),
    // or the wait cursor stays.
    modelo_.aoOcupar = [](bool ocupado) {
        if (ocupado)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    };
    Atualiza();
}

// The action is owned by the window, and its object name comes from nome. The tooltip is set only
// when dica is non-empty. Triggering calls the member-function pointer on this, wrapped in
// ExecutaComando.
QAction* Tprincipal::Acao(const char* nome, const QString& texto, const QString& dica,
                          void (Tprincipal::*manipulador)()) {
    auto* acao = new QAction(texto, this);
    acao->setObjectName(QString::fromLatin1(nome));
    if (!dica.isEmpty()) acao->setToolTip(dica);
    connect(acao, &QAction::triggered, this, [this, manipulador] {
        ExecutaComando([this, manipulador] { (this->*manipulador)(); });
    });
    return acao;
}

// Only seven actions go on the tool bar. AbrirDados, Exportar, Resumo, Totais, Sair and Sobre are
// reached only through the menus.
void Tprincipal::MontaAcoes() {
    QStyle* s = style();
    bAbrir_ = Acao("BAbrir", QStringLiteral("&Abrir"), QStringLiteral("Abrir arquivo"),
                   &Tprincipal::BAbrirClick);
    bAbrir_->setIcon(s->standardIcon(QStyle::SP_DialogOpenButton));
    bAbrir_->setShortcut(QKeySequence::Open);
    bAbrirDados_ = Acao("BAbrirDados", QStringLiteral("Abrir arquivos de &dados…"),
                        QStringLiteral("Abrir um conjunto pelos arquivos Mestre, Item e "
                                       "Destinatário, sem o arquivo de controle"),
                        &Tprincipal::BAbrirDadosClick);
    bValidar_ = Acao("BValidar", QStringLiteral("&Validar"), QStringLiteral("Validar do arquivo"),
                     &Tprincipal::BValidarClick);
    bValidar_->setIcon(s->standardIcon(QStyle::SP_DialogApplyButton));
    bValidar_->setStatusTip(QStringLiteral("Valida arquivo origem da  Convênio ICMS 115/03"));
    bDiagnostico_ =
        Acao("BDiagnostico", QStringLiteral("&Diagnóstico"),
             QStringLiteral("Diagnóstico registro a registro"), &Tprincipal::BDiagnosticoClick);
    bDiagnostico_->setIcon(s->standardIcon(QStyle::SP_FileDialogInfoView));
    bExportar_ = Acao("BExportar", QStringLiteral("E&xportar…"),
                      QStringLiteral("Exportar os registros do conjunto para SQLite e CSV"),
                      &Tprincipal::BExportarClick);
    bFechar_ = Acao("BFechar", QStringLiteral("&Fechar"), QStringLiteral("Fechar arquivo"),
                    &Tprincipal::BFecharClick);
    bFechar_->setIcon(s->standardIcon(QStyle::SP_DialogCloseButton));
    bDividir_ = Acao("Bdividir", QStringLiteral("&Extrair"), QStringLiteral("Extrair Operações"),
                     &Tprincipal::BdividirClick);
    bDividir_->setIcon(s->standardIcon(QStyle::SP_FileDialogNewFolder));
    bRecibo_ = Acao("BRecibo", QStringLiteral("&Gerar Recibo de Entrega"),
                    QStringLiteral("Gerar Recibo de  Entrega"), &Tprincipal::BReciboClick);
    bRecibo_->setIcon(s->standardIcon(QStyle::SP_FileDialogDetailedView));
    bConsulta_ = Acao("BConsultaNF", QStringLiteral("&Nota Fiscal"),
                      QStringLiteral("Consultar Nota Fiscal"), &Tprincipal::NotaFiscal1Click);
    bConsulta_->setIcon(s->standardIcon(QStyle::SP_FileDialogContentsView));
    bResumo_ = Acao("BResumo", QStringLiteral("&Resumo…"),
                    QStringLiteral("Resumo do conjunto: chaves, contagens e totais lidos dos "
                                   "arquivos"),
                    &Tprincipal::BResumoClick);
    bTotais_ = Acao("BTotais", QStringLiteral("&Totais…"),
                    QStringLiteral("Totais dos registros por UF, modelo, situação, CFOP, "
                                   "classificação ou alíquota"),
                    &Tprincipal::BTotaisClick);
    // Sair and Sobre pass an empty dica, so Acao gives them no tooltip.
    QAction* sair = Acao("Sair1", QStringLiteral("&Sair"), QString(), &Tprincipal::Sair1Click);
    QAction* sobre = Acao("Sobre1", QStringLiteral("&Sobre"), QString(), &Tprincipal::Sobre1Click);
    sobre->setShortcut(QKeySequence(Qt::Key_F1));

    auto* barra = addToolBar(QStringLiteral("Ferramentas"));
    barra->setObjectName(QStringLiteral("barraFerramentas"));
    barra->setMovable(false);
    barra->setIconSize(QSize(22, 22));
    barra->addActions(
        {bAbrir_, bValidar_, bDiagnostico_, bFechar_, bDividir_, bRecibo_, bConsulta_});

    origem_ = menuBar()->addMenu(QStringLiteral("&Origem"));
    origem_->addActions({bAbrir_, bAbrirDados_, bValidar_, bDiagnostico_, bExportar_, bFechar_});
    // This separator is the anchor before which MontaRecentes inserts the recent sets, so they sit
    // between the commands and Sair.
    separadorRecentes_ = origem_->addSeparator();
    origem_->addAction(sair);
    QMenu* extrair = menuBar()->addMenu(QStringLiteral("&Extrair"));
    extrair->addActions({bDividir_, bRecibo_});
    menuBar()->addMenu(QStringLiteral("&Consultar"))->addActions({bConsulta_, bResumo_, bTotais_});
    menuBar()->addMenu(QStringLiteral("A&juda"))->addAction(sobre);
}

QWidget* Tprincipal::MontaCampos() {
    auto* central = new QWidget;

    const QFont base = font();
    // base is captured by value. Each field is a read-only, frameless, unfocusable QLineEdit with
    // a transparent background, so it shows text without acting as an input.
    auto campo = [base](const char* nome, Fonte tipo = Fonte::Normal) {
        auto* ed = new QLineEdit;
        ed->setObjectName(QString::fromLatin1(nome));
        ed->setReadOnly(true);
        ed->setFrame(false);
        ed->setFocusPolicy(Qt::NoFocus);
        ed->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
        QFont f =
            tipo == Fonte::FixaNegrito ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : base;
        if (tipo == Fonte::Grande) f.setPointSize(f.pointSize() + 5);
        // Every kind except Normal is bold.
        f.setBold(tipo != Fonte::Normal);
        ed->setFont(f);
        if (tipo == Fonte::FixaNegrito) ed->setAlignment(Qt::AlignRight);
        return ed;
    };

    auto* coluna = new QVBoxLayout(central);
    coluna->setContentsMargins(4, 4, 4, 4);
    coluna->setSpacing(1);

    // Issuer on the left, responsible person on the right.
    auto* topo = new QGridLayout;
    topo->setHorizontalSpacing(4);
    topo->setVerticalSpacing(1);
    topo->addWidget(Faixa(QStringLiteral("  Identificação do Emitente")), 0, 0);
    topo->addWidget(Faixa(QStringLiteral("  Responsável pelas Informações")), 0, 1);
    const char* esquerda[] = {"EdEEmitente", "EdEEndereco", "EdEIE"};
    const char* direita[] = {"EdResponsavel", "EdTel", "EdEmail"};
    // The fields go in rows 1 to 3, under the captions in row 0, and only the first row is bold.
    // For example, i = 0 places EdEEmitente at (1,0) and EdResponsavel at (1,1), both bold.
    for (int i = 0; i < 3; ++i) {
        const Fonte f = i == 0 ? Fonte::Negrito : Fonte::Normal;
        topo->addWidget(campo(esquerda[i], f), i + 1, 0);
        topo->addWidget(campo(direita[i], f), i + 1, 1);
    }
    // Stretches of 2 and 1 give the issuer column two thirds of any spare width.
    topo->setColumnStretch(0, 2);
    topo->setColumnStretch(1, 1);
    coluna->addLayout(topo);

    coluna->addWidget(Faixa(QStringLiteral("  Documentos Fiscais")));
    coluna->addWidget(campo("EdModelo", Fonte::Negrito));
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(campo("EdPeriodoEmissao"), 1);
    periodo->addWidget(campo("EdFaixaNumeracao"), 1);
    coluna->addLayout(periodo);
    coluna->addWidget(campo("EdQtdeDoctosFiscais"));

    // The five totals, right-aligned under captions in the same columns.
    auto* totais = new QGridLayout;
    totais->setHorizontalSpacing(4);
    totais->setVerticalSpacing(1);
    // The captions are right-aligned to match the right-aligned fixed-width totals beneath them.
    FaixaColunas(totais, 0, {"BC ICMS", "ICMS", "Isentas/NT", "Outras", "Total"}, Qt::AlignRight);
    int c = 0;
    // Each of the five columns gets stretch 1, so they share the width equally; c ends at 5.
    for (const char* nome : {"EdBCICMS", "EdICMS", "EdIsentas", "EdOutras", "EdTotal"}) {
        totais->addWidget(campo(nome, Fonte::FixaNegrito), 1, c);
        totais->setColumnStretch(c++, 1);
    }
    coluna->addLayout(totais);

    // The file grid: role, name, digest and situation under their captions.
    auto* grade = new QGridLayout;
    grade->setHorizontalSpacing(4);
    grade->setVerticalSpacing(1);
    FaixaColunas(grade, 0, {"Arquivo", "Nome", "Chave de Codificação Digital", "Situação"});
    // l starts at 1, below the captions. Each name is a prefix joined to the row word. For
    // example, "EdHash" + "Mestre" gives EdHashMestre at row 2, column 2.
    int l = 1;
    for (const char* linha : {"Controle", "Mestre", "Item", "Cadastro"}) {
        const std::string n = linha;
        // The c_str() of the temporary string stays valid until the end of the full expression,
        // which covers the whole campo call that copies it into the object name.
        grade->addWidget(campo(("EdFuncao" + n).c_str()), l, 0);
        grade->addWidget(campo(("EdFile" + n).c_str()), l, 1);
        grade->addWidget(campo(("EdHash" + n).c_str()), l, 2);
        grade->addWidget(campo(("EdVal" + n).c_str()), l++, 3);
    }
    // Room for a 33-character name of the 2017 naming.
    const int nome =
        fontMetrics().horizontalAdvance(QStringLiteral("SP12345678000195220011701N01M.001")) + 8;
    // These are minimum widths for columns 0 to 2. The name column is at least 150 pixels, or the
    // measured sample plus 8 pixels of padding if that is wider. Column 3 takes the spare width
    // through its stretch.
    const int larguras[] = {150, std::max(150, nome), 280};
    for (int colunaGrade = 0; colunaGrade < 3; ++colunaGrade)
        grade->setColumnMinimumWidth(colunaGrade, larguras[colunaGrade]);
    grade->setColumnStretch(3, 1);
    coluna->addLayout(grade);

    auto* rodape = new QGridLayout;
    rodape->setHorizontalSpacing(4);
    rodape->setVerticalSpacing(1);
    FaixaColunas(
        rodape, 0,
        {"Quantidade de Advertências", "Controle do Recibo de Entrega", "Versão do Validador"});
    rodape->addWidget(campo("EdQtdeAdvertencia", Fonte::Negrito), 1, 0);
    rodape->addWidget(campo("EdControle", Fonte::Negrito), 1, 1);
    rodape->addWidget(campo("EdVersao", Fonte::Grande), 1, 2);
    // Stretches of 2, 3 and 2 share the footer width among its three columns.
    rodape->setColumnStretch(0, 2);
    rodape->setColumnStretch(1, 3);
    rodape->setColumnStretch(2, 2);
    coluna->addLayout(rodape);
    // The trailing stretch keeps the fields at the top when the window is taller than they need.
    coluna->addStretch(1);
    return central;
}

// Shows the model's fields through ligacao_, then copies each command's enabled flag from
// modelo_.estados. Abrir, AbrirDados, Recibo, Sair and Sobre are not touched here, so they keep
// the state they were built with.
void Tprincipal::Atualiza() {
    ligacao_->Mostra(modelo_.campos);
    const EstadosComando& e = modelo_.estados;
    bValidar_->setEnabled(e.validar);
    bDiagnostico_->setEnabled(e.diagnosticar);
    bExportar_->setEnabled(e.exportar);
    // A set opened by its data files has no control record to validate or extract by.
    const bool semControle = modelo_.volume.porDados;
    // The tooltips are rebuilt on every call, so the hint disappears again once a set is opened by
    // its control file.
    const QString precisaControle =
        QStringLiteral(" (precisa do arquivo de controle: abra o conjunto por ele)");
    bValidar_->setToolTip(QStringLiteral("Validar do arquivo") +
                          (semControle ? precisaControle : QString()));
    bDividir_->setToolTip(QStringLiteral("Extrair Operações") +
                          (semControle ? precisaControle : QString()));
    bFechar_->setEnabled(e.fechar);
    bConsulta_->setEnabled(e.consultar);
    bResumo_->setEnabled(e.resumir);
    bTotais_->setEnabled(e.totais);
    bDividir_->setEnabled(e.extrair);
}

void Tprincipal::BAbrirClick() { modelo_.BAbrirClick(); }
void Tprincipal::BAbrirDadosClick() { modelo_.BAbrirDadosClick(); }

// The last sets opened, numbered, between the commands and "Sair".
void Tprincipal::MontaRecentes() {
    // The previous entries are deleted, including the separator that was appended to
    // acoesRecentes_ last. Deleting a QAction removes it from its menu, so each rebuild starts
    // from an empty gap before separadorRecentes_.
    qDeleteAll(acoesRecentes_);
    acoesRecentes_.clear();
    // n numbers the entries from 1, giving the accelerators &1, &2 and so on, and the object names
    // Recente1, Recente2 and so on.
    int n = 0;
    for (const std::string& caminho : recentes_->Caminhos()) {
        const QString nome = QFile::decodeName(QByteArray::fromStdString(caminho));
        auto* acao = new QAction(QStringLiteral("&%1 %2").arg(++n).arg(nome), this);
        acao->setObjectName(QStringLiteral("Recente%1").arg(n));
        acao->setStatusTip(nome);
        // caminho is captured by value. When ConfereEscolha refuses the entry, the menu is rebuilt
        // from the list as that call left it.
        connect(acao, &QAction::triggered, this, [this, caminho] {
            if (recentes_->ConfereEscolha(caminho, modelo_.dialogos()))
                ExecutaComando([this, caminho] { modelo_.Abre(caminho); });
            else
                MontaRecentes();
        });
        // Inserting each entry just before the separator keeps the entries in the order Caminhos
        // returns.
        origem_->insertAction(separadorRecentes_, acao);
        acoesRecentes_ << acao;
    }
    // A separator before the first entry divides the recent sets from the commands. With no
    // entries, no extra separator appears.
    if (!acoesRecentes_.isEmpty())
        acoesRecentes_ << origem_->insertSeparator(acoesRecentes_.front());
}

// Only a drag of exactly one local file is accepted; anything else is left unaccepted.
void Tprincipal::dragEnterEvent(QDragEnterEvent* e) {
    const QList<QUrl> urls = e->mimeData()->urls();
    if (urls.size() == 1 && urls.front().isLocalFile()) e->acceptProposedAction();
}

void Tprincipal::dropEvent(QDropEvent* e) {
    const QList<QUrl> urls = e->mimeData()->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) return;
    e->acceptProposedAction();
    // encodeName converts the path to the local file-name encoding, the inverse of the decodeName
    // used for the menu text.
    const std::string caminho = QFile::encodeName(urls.front().toLocalFile()).toStdString();
    // Opened once the drop has finished, so that its messages do not hold the drag source.
    QMetaObject::invokeMethod(
        this, [this, caminho] { ExecutaComando([this, caminho] { modelo_.Abre(caminho); }); },
        Qt::QueuedConnection);
}

// The validation window opens only if the model's BValidarClick returns true and a callback is
// set. The repaint follows once the callback returns.
void Tprincipal::BValidarClick() {
    if (modelo_.BValidarClick() && abreValidacao) {
        abreValidacao();
        Atualiza();
    }
}

// Unlike Validar and Nota Fiscal, this handler makes no model check first. When the callback is
// unset, the handler does nothing.
void Tprincipal::BDiagnosticoClick() {
    if (abreDiagnostico) {
        abreDiagnostico();
        Atualiza();
    }
}

void Tprincipal::BExportarClick() {
    if (abreExportacao) {
        abreExportacao();
        Atualiza();
    }
}

void Tprincipal::BFecharClick() { modelo_.BFecharClick(); }

void Tprincipal::BdividirClick() {
    if (abreExtracao) {
        abreExtracao();
        Atualiza();
    }
}

void Tprincipal::BReciboClick() {
    if (abreRecibo) {
        abreRecibo();
        Atualiza();
    }
}

// This handler follows the same pattern as BValidarClick: the model's check must pass before the
// lookup window opens.
void Tprincipal::NotaFiscal1Click() {
    if (modelo_.NotaFiscal1Click() && abreConsulta) {
        abreConsulta();
        Atualiza();
    }
}

void Tprincipal::BResumoClick() {
    if (abreResumo) {
        abreResumo();
        Atualiza();
    }
}

// This re-checks the same flag that Atualiza uses to enable the Totais action.
void Tprincipal::BTotaisClick() {
    if (modelo_.estados.totais && abreTotais) {
        abreTotais();
        Atualiza();
    }
}

void Tprincipal::Sair1Click() { close(); }

// No repaint follows the about box.
void Tprincipal::Sobre1Click() {
    if (abreSobre) abreSobre();
}

}  // namespace triador
