// The main window and the about box under the offscreen platform: the binding to the model,
// the texts of the frame, the shared actions and the top-level error handler.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <map>

#include "ConjuntoTeste.h"
#include "app/ListaRecentes.h"
#include "app/TfrmSobre.h"
#include "app/Tprincipal.h"
#include "common/DialogosQt.h"
#include "common/PonteQt.h"
#include "common/TratamentoErros.h"
#include "formats/Erros.h"
#include "support/LigacaoCompleta.h"

using namespace triador;
using namespace triador::teste;

namespace {

// Kept at namespace scope because QApplication holds on to argc and argv for its whole life, and
// the application created here is never deleted.
int argc = 1;
char nomePrograma[] = "testes_app_janelas";
char* argv[] = {nomePrograma, nullptr};

// Each test gets a fresh consistent set and a main window bound to that set's model. The set t is
// declared first, so it is built before the window and destroyed after it.
class Janelas : public ::testing::Test {
  protected:
    // Creates the application once for the whole suite. The guard skips creation when any earlier
    // test in the process already made one.
    static void SetUpTestSuite() {
        if (!QApplication::instance()) new AplicacaoTriador(argc, argv);
    }
    // Returns nullptr for an unknown action name. Campo below dereferences its lookup directly, so
    // a misspelt field name crashes the test instead of failing it.
    QAction* Acao(const char* nome) { return janela.findChild<QAction*>(nome); }
    QString Campo(const char* nome) { return janela.findChild<QLineEdit*>(nome)->text(); }

    ConjuntoTeste t;
    Tprincipal janela{t.modelo};
};

}  // namespace

// The window's fixed frame: its title, default size, the three section strips and the status panel
// text.
TEST_F(Janelas, Moldura_FaixasEBarraDeStatus) {
    EXPECT_EQ(janela.objectName(), "principal");
    EXPECT_EQ(janela.windowTitle(), "Triador de Operações do Convênio ICMS 52/05");
    EXPECT_EQ(janela.size(), QSize(717, 465));
    QStringList faixas;
    for (const QLabel* l : janela.findChildren<QLabel*>("faixa")) faixas << l->text();
    EXPECT_EQ(faixas, (QStringList{"  Identificação do Emitente", "  Responsável pelas Informações",
                                   "  Documentos Fiscais"}));
    EXPECT_EQ(janela.findChild<QLabel*>("painelStatus")->text(),
              " Triador5205 - versão 2.09 - 14/12/2015");
    const auto campos = janela.findChildren<QLineEdit*>();
    // 34 line edits, the same count as the display fields the model lists in
    // CamposPrincipal::Nomeados.
    EXPECT_EQ(campos.size(), 34);
    // Every field is display only: read-only, frameless and never takes focus.
    for (const QLineEdit* c : campos) {
        EXPECT_TRUE(c->isReadOnly()) << c->objectName().toStdString();
        EXPECT_FALSE(c->hasFrame());
        EXPECT_EQ(c->focusPolicy(), Qt::NoFocus);
    }
}

// The strips over the totals, the file grid and the footer hold one caption per column: widened
// or not, each caption stays over its own field.
TEST_F(Janelas, TitulosEValoresDividemColunas) {
    // Captions are looked up by text; if two labels had the same text, only the last one found
    // would be kept.
    std::map<QString, const QLabel*> titulos;
    for (const QLabel* l : janela.findChildren<QLabel*>("tituloColuna")) titulos[l->text()] = l;
    const struct {
        const char *titulo, *campo;
        bool direita;  // amounts: caption and value end together
    } pares[] = {
        {"BC ICMS", "EdBCICMS", true},
        {"ICMS", "EdICMS", true},
        {"Isentas/NT", "EdIsentas", true},
        {"Outras", "EdOutras", true},
        {"Total", "EdTotal", true},
        {"Arquivo", "EdFuncaoControle", false},
        {"Nome", "EdFileCadastro", false},
        {"Chave de Codificação Digital", "EdHashMestre", false},
        {"Situação", "EdValItem", false},
        {"Quantidade de Advertências", "EdQtdeAdvertencia", false},
        {"Controle do Recibo de Entrega", "EdControle", false},
        {"Versão do Validador", "EdVersao", false},
    };
    // Checked at the default width and again widened to 1300. Showing the window and processing
    // events lets the layout place the widgets before their geometry is read.
    for (const int largura : {717, 1300}) {
        janela.resize(largura, 465);
        janela.show();
        QApplication::processEvents();
        for (const auto& p : pares) {
            SCOPED_TRACE(std::string(p.titulo) + " at " + std::to_string(largura));
            // A caption text missing from the map stops this case before a null label is used.
            ASSERT_EQ(titulos.count(QString::fromUtf8(p.titulo)), 1u);
            const QWidget* rotulo = titulos[QString::fromUtf8(p.titulo)];
            const QWidget* c = janela.findChild<QLineEdit*>(p.campo);
            // mapTo brings both rectangles into window coordinates, so a caption and a field under
            // different parent widgets can be compared.
            const QRect rt(rotulo->mapTo(&janela, QPoint(0, 0)), rotulo->size());
            const QRect rc(c->mapTo(&janela, QPoint(0, 0)), c->size());
            EXPECT_EQ(rt.left(), rc.left());
            EXPECT_EQ(rt.width(), rc.width());
            // Same left edge and width puts the caption squarely over its field; the caption's
            // bottom must also be above the field's top.
            EXPECT_LT(rt.bottom(), rc.top()) << "the caption stands above its field";
        }
    }
    janela.hide();
}

// The table is in toolbar order. Only Abrir and Recibo start enabled, because every other command
// needs an open set.
TEST_F(Janelas, AcoesCompartilhadas_DicasMenusEEstadoInicial) {
    const struct {
        const char* nome;
        const char* dica;
        bool ativo;
    } acoes[] = {{"BAbrir", "Abrir arquivo", true},
                 {"BValidar", "Validar do arquivo", false},
                 {"BDiagnostico", "Diagnóstico registro a registro", false},
                 {"BFechar", "Fechar arquivo", false},
                 {"Bdividir", "Extrair Operações", false},
                 {"BRecibo", "Gerar Recibo de  Entrega", true},
                 {"BConsultaNF", "Consultar Nota Fiscal", false}};
    auto* barra = janela.findChild<QToolBar*>("barraFerramentas");
    ASSERT_NE(barra, nullptr);
    // Exactly seven toolbar actions, so index i in the table matches position i on the bar.
    ASSERT_EQ(barra->actions().size(), 7);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(acoes[i].nome);
        QAction* a = Acao(acoes[i].nome);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(barra->actions()[i], a);  // left to right
        EXPECT_EQ(a->toolTip(), QString::fromUtf8(acoes[i].dica));
        EXPECT_EQ(a->isEnabled(), acoes[i].ativo);
    }
    EXPECT_TRUE(Acao("Sair1")->isEnabled());
    EXPECT_TRUE(Acao("Sobre1")->isEnabled());

    QStringList menus;
    for (QAction* m : janela.menuBar()->actions()) {
        menus << m->text();
        // Each menu-bar entry is expected to carry a menu. Items are indented by two spaces and
        // separators are written as "-", so the whole menu tree compares as one flat list.
        for (QAction* item : m->menu()->actions())
            menus << "  " + (item->isSeparator() ? QString("-") : item->text());
    }
    EXPECT_EQ(menus,
              (QStringList{"&Origem", "  &Abrir", "  Abrir arquivos de &dados…", "  &Validar",
                           "  &Diagnóstico", "  E&xportar…", "  &Fechar", "  -", "  &Sair",
                           "&Extrair", "  &Extrair", "  &Gerar Recibo de Entrega", "&Consultar",
                           "  &Nota Fiscal", "  &Resumo…", "  &Totais…", "A&juda", "  &Sobre"}));
    EXPECT_FALSE(Acao("BResumo")->isEnabled());
    EXPECT_FALSE(Acao("BTotais")->isEnabled()) << "a set must be open";
    EXPECT_EQ(Acao("BValidar")->statusTip(), "Valida arquivo origem da  Convênio ICMS 115/03");
}

// The scripted Open dialog answers with the control file, so BAbrir opens the set without a real
// file chooser.
TEST_F(Janelas, AbrirPreencheCamposEFecharEsvazia) {
    t.dialogos.respostasAbrir.push_back(t.volume.controle.string());
    Acao("BAbrir")->trigger();
    EXPECT_EQ(Campo("EdEEmitente").trimmed().toStdString(),
              "EMPRESA DE TELECOMUNICAÇÕES SÃO PAULO S.A.");
    EXPECT_EQ(Campo("EdValControle"), "   consistente");
    EXPECT_EQ(Campo("EdVersao"), "          2.09");
    EXPECT_EQ(Campo("EdFuncaoItem"), "Detalhamento");
    for (const char* a :
         {"BValidar", "BDiagnostico", "BExportar", "BFechar", "BConsultaNF", "BResumo", "BTotais"})
        EXPECT_TRUE(Acao(a)->isEnabled()) << a;
    EXPECT_FALSE(Acao("Bdividir")->isEnabled());
    // No override cursor is left behind once the Open finishes.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The window's hooks are replaced with counters, so each command's trigger can be checked
    // without opening the real child windows.
    int consultas = 0, validacoes = 0, diagnosticos = 0, resumos = 0, totais = 0, exportacoes = 0;
    janela.abreConsulta = [&consultas] { ++consultas; };
    janela.abreResumo = [&resumos] { ++resumos; };
    janela.abreTotais = [&totais] { ++totais; };
    janela.abreDiagnostico = [&diagnosticos] { ++diagnosticos; };
    janela.abreExportacao = [&exportacoes] { ++exportacoes; };
    // This hook writes into the model just as a validation run would. The later checks then show
    // that the window refreshes EdValMestre and turns Bdividir on after the hook returns.
    janela.abreValidacao = [&validacoes, this] {
        ++validacoes;
        t.modelo.campos.EdValMestre = "   consistente";  // what a validation run writes
        t.modelo.estados.extrair = true;
    };
    Acao("BConsultaNF")->trigger();
    Acao("BValidar")->trigger();
    Acao("BDiagnostico")->trigger();
    Acao("BResumo")->trigger();
    Acao("BTotais")->trigger();
    Acao("BExportar")->trigger();
    EXPECT_EQ(consultas, 1);
    EXPECT_EQ(totais, 1);
    EXPECT_EQ(validacoes, 1);
    EXPECT_EQ(diagnosticos, 1);
    EXPECT_EQ(resumos, 1);
    EXPECT_EQ(exportacoes, 1);
    EXPECT_EQ(Campo("EdValMestre"), "   consistente");
    EXPECT_TRUE(Acao("Bdividir")->isEnabled());

    // Closing empties every line edit and turns off every set-dependent command, including
    // Bdividir, which the hook had turned on. Only Abrir stays enabled.
    Acao("BFechar")->trigger();
    for (const QLineEdit* c : janela.findChildren<QLineEdit*>())
        EXPECT_TRUE(c->text().isEmpty()) << c->objectName().toStdString();
    for (const char* a : {"BValidar", "BDiagnostico", "BExportar", "BFechar", "BConsultaNF",
                          "Bdividir", "BResumo", "BTotais"})
        EXPECT_FALSE(Acao(a)->isEnabled()) << a;
    EXPECT_TRUE(Acao("BAbrir")->isEnabled());
}

// The receipt hook sets a wait cursor and then throws. The top-level handler must show the message
// in a box and undo the cursor, and the window must keep accepting commands afterwards.
TEST_F(Janelas, FalhaInesperada_CaixaDeErroCursorNormalEJanelaSegue) {
    janela.abreRecibo = [] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        throw ErroArquivo(
            "Não foi possível ler o arquivo \"/tmp/SP0011207NC.001\": Input/output error");
    };
    QString texto;
    // The box runs its own modal loop and blocks inside trigger(). This timer, owned by the
    // window, polls every 5 ms, records the box's text, closes the box and stops itself.
    auto* relogio = new QTimer(&janela);
    QObject::connect(relogio, &QTimer::timeout, [&texto, relogio] {
        if (auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            texto = caixa->text();
            caixa->done(QMessageBox::Ok);
            relogio->stop();
        }
    });
    relogio->start(5);
    Acao("BRecibo")->trigger();
    EXPECT_EQ(texto, "Não foi possível ler o arquivo \"/tmp/SP0011207NC.001\": Input/output error");
    // The handler has to remove the override cursor that the throwing hook left set.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The next command still runs.
    t.dialogos.respostasAbrir.push_back(t.volume.controle.string());
    Acao("BAbrir")->trigger();
    EXPECT_TRUE(Acao("BValidar")->isEnabled());
}

TEST_F(Janelas, TeclasPadrao) {
    EXPECT_EQ(Acao("BAbrir")->shortcut(), QKeySequence(QKeySequence::Open));
    EXPECT_EQ(Acao("Sobre1")->shortcut(), QKeySequence(Qt::Key_F1));
}

// "Origem" lists the last sets opened, newest first, and opens them; the Open dialog starts in
// the newest one's folder; a control file dropped on the window opens like a chosen one.
TEST(JanelaPrincipal, RecentesNoMenuOrigemEArquivoSoltoNaJanela) {
    // Creates the application only when no earlier test in the process did.
    int argc1 = 1;
    if (!QApplication::instance()) new AplicacaoTriador(argc1, argv);
    // Two independent sets: outro is the older one in the recent list, and t is opened later by
    // the drop.
    ConjuntoTeste t, outro;
    PastaTemporaria config;
    const std::string antigo = outro.volume.controle.string();
    // The list is kept in a file inside a temporary config folder; reading it back later proves
    // the drop was saved to disk.
    ListaRecentes recentes(config / "recentes");
    recentes.Acrescenta(antigo);
    Tprincipal janela(t.modelo, &recentes);
    // The recent entries sit between the two separators that follow "&Fechar", so only this tail
    // of the Origem menu is compared.
    const auto itens = [&janela] {  // from "&Fechar" on
        QStringList texto;
        for (QAction* a : janela.menuBar()->actions().front()->menu()->actions())
            texto << (a->isSeparator() ? QString("-") : a->text());
        return texto.mid(texto.indexOf("&Fechar"));
    };
    // At construction the window points the Open dialog at the folder of the newest recent set.
    EXPECT_EQ(t.modelo.pastaRecente, outro.pasta.Caminho().string());
    EXPECT_EQ(itens(),
              (QStringList{"&Fechar", "-", "&1 " + QString::fromStdString(antigo), "-", "&Sair"}));

    // Dropped: opened once the drop is over, then first in the list.
    QMimeData dados;
    dados.setUrls({QUrl::fromLocalFile(QString::fromStdString(t.volume.controle.string()))});
    // The window must accept the drag-enter, or no drop event would follow for a real drag.
    QDragEnterEvent entra(QPoint(10, 10), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&janela, &entra);
    EXPECT_TRUE(entra.isAccepted());
    QDropEvent solta(QPointF(10, 10), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&janela, &solta);
    // The open runs after the drop handler returns, so pending events are processed before the
    // display is checked.
    QApplication::processEvents();
    EXPECT_EQ(janela.findChild<QLineEdit*>("EdFileControle")->text(), "SP0011207NC.001");
    EXPECT_TRUE(t.dialogos.caixas.empty());
    const QString novo = QString::fromStdString(t.volume.controle.string());
    EXPECT_EQ(itens(), (QStringList{"&Fechar", "-", "&1 " + novo,
                                    "&2 " + QString::fromStdString(antigo), "-", "&Sair"}));
    // A new ListaRecentes over the same file sees the dropped set first, so the list was written
    // to disk.
    EXPECT_EQ(ListaRecentes(config / "recentes").Caminhos().front(), t.volume.controle.string());

    // Several files at once are not a control file.
    QMimeData dois;
    dois.setUrls({QUrl::fromLocalFile("/a/SPC.001"), QUrl::fromLocalFile("/b/SPC.001")});
    QDragEnterEvent doisEntram(QPoint(1, 1), Qt::CopyAction, &dois, Qt::LeftButton, Qt::NoModifier);
    // Cleared first, so whether the event ends up accepted reflects only the window's decision on
    // two URLs.
    doisEntram.setAccepted(false);
    QApplication::sendEvent(&janela, &doisEntram);
    EXPECT_FALSE(doisEntram.isAccepted());

    // Choosing the older set from the menu opens it, and it moves to the front.
    janela.findChild<QAction*>("Recente2")->trigger();
    EXPECT_TRUE(t.dialogos.caixas.empty());
    EXPECT_EQ(t.modelo.volume.CaminhoControle(), outro.volume.controle);
    EXPECT_EQ(janela.findChild<QAction*>("Recente1")->text(),
              "&1 " + QString::fromStdString(antigo));

    // A set gone since: chosen, it leaves the menu with a box, and the open set stays.
    std::filesystem::remove(t.volume.controle);
    // Were it opened, its failure box would wait for a click: closed so the check can fail.
    QTimer::singleShot(0, &janela, [] {
        if (QWidget* caixa = QApplication::activeModalWidget()) caixa->close();
    });
    janela.findChild<QAction*>("Recente2")->trigger();
    // The missing file is reported through the scripted dialogs, as one Information box.
    ASSERT_EQ(t.dialogos.caixas.size(), 1u);
    EXPECT_EQ(t.dialogos.caixas[0].caixa, TipoCaixa::Informacao);
    EXPECT_EQ(itens(),
              (QStringList{"&Fechar", "-", "&1 " + QString::fromStdString(antigo), "-", "&Sair"}));
    // The set that was already open stays open.
    EXPECT_EQ(t.modelo.volume.CaminhoControle(), outro.volume.controle);
}

TEST_F(Janelas, Sobre_TextosEOkComFoco) {
    TfrmSobre sobre(&janela);
    EXPECT_EQ(sobre.windowTitle(), "Sobre o aplicativo");
    EXPECT_EQ(sobre.size(), QSize(493, 262));
    QStringList textos;
    for (const QLabel* l : sobre.findChildren<QLabel*>()) textos << l->text();
    for (const char* linha :
         {"Triador Fiscora", "Triador de operações do Convênio ICMS 52/05",
          "versão 2.09 14/12/2015", "Convênio ICMS 52/05", "Convênio ICMS 115/03 - atual.133/05"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(linha))) << linha;
    auto* ok = sobre.findChild<QPushButton*>("BtnOK");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "&OK");
    sobre.show();
    QApplication::processEvents();
    // The OK button has focus once the dialog is shown, so Enter accepts it.
    EXPECT_EQ(sobre.focusWidget(), ok);
    ok->click();
    EXPECT_FALSE(sobre.isVisible());
    EXPECT_EQ(sobre.result(), QDialog::Accepted);
}

// TextoCaixa turns CR LF and lone CR into LF: "linha 2\r\r\nfim" becomes "linha 2\n\nfim", and the
// trailing "\r" becomes "\n".
TEST(PonteQt, TextosEFiltros) {
    EXPECT_EQ(TextoCaixa(" ERRO: \r\n\r\nlinha 1\r\nlinha 2\r\r\nfim\r"),
              " ERRO: \n\nlinha 1\nlinha 2\n\nfim\n");
    EXPECT_EQ(TextoCaixa("calculado: X\rinformado: Y"), "calculado: X\ninformado: Y");
    // Record bytes are read one byte per character, so the single byte \xC3 becomes Ã and an
    // embedded NUL keeps the length at 3.
    EXPECT_EQ(RegistroParaQString("S\xC3O PAULO"), "SÃO PAULO");
    EXPECT_EQ(RegistroParaQString(std::string("A\0B", 3)).size(), 3);
    EXPECT_EQ(DeQString(ParaQString("Convênio")), "Convênio");
    // FiltroQt reads the filter as description|pattern pairs. A description that already shows its
    // pattern is kept as is, others get the pattern appended in parentheses with ';' turned into a
    // space, and the pairs are joined with ";;".
    EXPECT_EQ(FiltroQt("Arquivo Controle (*C.*)|*C.*"), "Arquivo Controle (*C.*)");
    EXPECT_EQ(FiltroQt("Texto (*.txt)|*.txt|Todos|*.*;*"), "Texto (*.txt);;Todos (*.* *)");
}

// Each box shows the caption of its kind (plain boxes the application title) and the text
// with its CR characters as line breaks.
TEST_F(Janelas, DialogosQt_TitulosIconesETexto) {
    // The dialogs are parented to the window, so each box is modal over it.
    DialogosQt dialogos(&janela);
    struct Visto {
        QString titulo, texto;
        QMessageBox::Icon icone = QMessageBox::NoIcon;
    } visto;
    auto* relogio = new QTimer(&janela);
    // Keeps polling, so every box opened by the loop below is recorded and closed in turn.
    QObject::connect(relogio, &QTimer::timeout, [&visto] {
        if (auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            visto = {caixa->windowTitle(), caixa->text(), caixa->icon()};
            caixa->done(QMessageBox::Ok);
        }
    });
    relogio->start(5);
    const struct {
        // A pointer to member lets one loop drive all three kinds of box with the same text.
        void (DialogosQt::*caixa)(const std::string&);
        const char* titulo;
        QMessageBox::Icon icone;
    } casos[] = {{&DialogosQt::Erro, "Erro", QMessageBox::Critical},
                 {&DialogosQt::Informacao, "Informação", QMessageBox::Information},
                 {&DialogosQt::Mensagem, "Fiscora", QMessageBox::NoIcon}};
    for (const auto& c : casos) {
        visto = {};
        (dialogos.*c.caixa)(" ERRO: \r\n\r\nlinha\rinformado: \xEF\xBF\xBD\xEF\xBF\xBD, ");
        EXPECT_EQ(visto.titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(visto.icone, c.icone);
        // CR LF and lone CR in the text show up as plain line breaks in the box.
        EXPECT_EQ(visto.texto,
                  QString::fromUtf8(" ERRO: \n\nlinha\ninformado: \xEF\xBF\xBD\xEF\xBF\xBD, "));
    }
    // Stopped here, or it would close the folder box below before its buttons were read.
    relogio->stop();

    // The summary of files written also offers to open their folder.
    QStringList botoes;
    QTimer::singleShot(5, &janela, [&botoes] {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caixa) return;
        for (QAbstractButton* b : caixa->buttons()) botoes << b->text();
        caixa->done(QMessageBox::Ok);
    });
    dialogos.InformacaoPasta("Extração de arquivos concluída!", "/tmp");
    // Sorted because the order of buttons in a QMessageBox depends on the platform style.
    botoes.sort();
    EXPECT_EQ(botoes, (QStringList{"Abrir &pasta", "OK"}));

    // "Abrir pasta" where no file manager answers says so in an error box.
    QString aberta, erro;
    // Replaces the call that opens a file manager; returning false drives the error path while
    // still recording the folder asked for.
    dialogos.abrePasta = [&aberta](const QUrl& url) {
        aberta = url.toLocalFile();
        return false;
    };
    QTimer::singleShot(5, &janela, [&erro] {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caixa) return;
        // The button is found by its object name, not by its translated text.
        for (QAbstractButton* b : caixa->buttons())
            if (b->objectName() == QStringLiteral("BtAbrirPasta")) b->click();
        // Clicking opens the error box in a new modal loop, so a second queued call is needed to
        // read and close that box.
        QTimer::singleShot(5, [&erro] {
            auto* aviso = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!aviso) return;
            erro = aviso->text();
            aviso->done(QMessageBox::Ok);
        });
    });
    dialogos.InformacaoPasta("Extração de arquivos concluída!", "/tmp/saida");
    EXPECT_EQ(aberta, QStringLiteral("/tmp/saida"));
    EXPECT_EQ(erro, QStringLiteral("Não foi possível abrir a pasta \"/tmp/saida\": nenhum "
                                   "gerenciador de arquivos respondeu."));
}

// Every display field of the main window has its widget, and every widget its field.
TEST_F(Janelas, CamposLigadosAosWidgets) { ConfereLigacao(janela, janela.Ligacao()); }
