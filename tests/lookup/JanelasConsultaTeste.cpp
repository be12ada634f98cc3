/*
 * Drives the lookup window and the printable mirror window through real Qt key, focus and click
 * events against a small generated volume. SetUp writes three documents numbered 10 to 12 into a
 * temporary folder, the middle one cancelled and holding 70 items. Each test then builds a model
 * over that volume, a window over the model, and calls Abre. Abre returns only after the window it
 * opened is closed, so checks that need the window on screen are queued with a zero-delay QTimer
 * before Abre, and they close the window themselves. A flag set inside each callback proves it
 * ran, and messages land in the fake dialogs, whose texts are read afterward.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QTimer>
#include <QtTest/QTest>
#include <tuple>

#include "lookup/ApoioConsulta.h"
#include "lookup/TFrmConsulta.h"
#include "lookup/TFrmImprime.h"
#include "page/VisualizacaoPagina.h"
#include "support/AplicacaoQt.h"
#include "support/DialogosFalsos.h"
#include "support/LigacaoCompleta.h"
#include "support/PastaTemporaria.h"

namespace triador {
namespace {

// Turns a UTF-8 literal into a QString, so accented expected texts compare correctly.
QString U(const char* texto) { return QString::fromUtf8(texto); }

// Types into a line edit as the keyboard does.
void Digita(QLineEdit* campo, const QString& texto) {
    // Selecting everything first makes the typed text replace the field's content instead of
    // adding to it.
    campo->selectAll();
    for (QChar c : texto) {
        // The key code is 0 and only the text is given, so QLineEdit inserts the character as
        // typed input and no key binding is triggered.
        QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(campo, &tecla);
    }
}

// Sends only the focus-out event, with no real focus change, so the window's handling of that
// reason can be exercised directly.
void Sai(QLineEdit* campo, Qt::FocusReason razao = Qt::TabFocusReason) {
    QFocusEvent saida(QEvent::FocusOut, razao);
    QApplication::sendEvent(campo, &saida);
}

// Each test gets a fresh temporary folder, volume and fake dialogs, so messages counted in one
// test never carry over to another.
class Janelas : public ::testing::Test {
  protected:
    void SetUp() override {
        teste::GaranteAplicacao();
        gerador::OpcoesVolume o;
        o.pasta = pasta.Caminho();
        // With the first number at 10 and three documents, the volume holds numbers 10, 11 and 12
        // at positions 0, 1 and 2.
        o.primeiroNumero = 10;
        std::vector<gerador::DocumentoGerado> docs(3);
        // The 70 items give number 11 a 70-line detail (69 newlines) and a two-page mirror;
        // numbers 10 and 12 keep the default items.
        docs[1].itens.assign(70, gerador::ItemGerado{});
        docs[1].cancelado = true;
        gerado = gerador::GeraVolume(o, docs);
        volume = teste::VolumeDe(gerado, "v_02");
        principal = teste::PrincipalDe(gerado);
    }

    teste::PastaTemporaria pasta;
    gerador::VolumeGerado gerado;
    VolumeAberto volume;
    CamposPrincipal principal;
    teste::DialogosFalsos dialogos;
};

TEST_F(Janelas, ConsultaAbreNoPrimeiroEPesquisaAoSairDoNumero) {
    ModeloConsulta modelo(volume, dialogos, SeparadoresBrasileiros());
    TFrmConsulta janela(modelo);
    EXPECT_EQ(janela.windowTitle(), "Consulta Nota Fiscal");
    EXPECT_EQ(janela.size(), QSize(707, 482));
    const struct {
        const char* nome;
        const char* dica;
    } botoes[] = {
        {"Btnfirst", "posiciona no primeiro documento fiscal"},
        {"Btnprevious", "posiciona no documento fiscal anterior"},
        {"Btnnext", "posiciona no próximo documento fiscal"},
        {"Btnlast", "posiciona no último documento fiscal"},
        {"Btnprint", "Imprime o espelho do documento fiscal"},
        {"Btnexit", "Sair"},
    };
    // Every button must exist under its object name and carry its exact tooltip text.
    for (const auto& b : botoes) {
        auto* botao = janela.findChild<QPushButton*>(b.nome);
        ASSERT_NE(botao, nullptr) << b.nome;
        EXPECT_EQ(botao->toolTip(), U(b.dica));
    }
    auto* numero = janela.findChild<QLineEdit*>("EdNotaFiscal");
    auto* situacao = janela.findChild<QLineEdit*>("EdSituacao");
    auto* emitente = janela.findChild<QLineEdit*>("EdEEmitente");
    auto* detalhe = janela.findChild<QPlainTextEdit*>("Detalhe");
    ASSERT_TRUE(numero && situacao && emitente && detalhe);
    EXPECT_FALSE(numero->isReadOnly());
    EXPECT_TRUE(situacao->isReadOnly());

    // Opening shows the first document with the focus in the number field.
    bool visto = false;
    // Queued before Abre so it runs once the window's event loop starts, with the first document
    // already loaded.
    QTimer::singleShot(0, &janela, [&] {
        visto = true;
        EXPECT_EQ(numero->text(), "000000010");
        EXPECT_EQ(janela.focusWidget(), numero);
        EXPECT_EQ(emitente->text(), QString::fromStdString(principal.EdEEmitente));
        // No newline means the first document's detail has at most one line.
        EXPECT_EQ(detalhe->toPlainText().count('\n'), 0);
        janela.close();
    });
    // Abre returns only after the callback closes the window, so visto must be true by now.
    janela.Abre();
    EXPECT_TRUE(visto);

    Digita(numero, "11");
    // Typing alone only updates the model's field text; the search happens on leaving the field.
    EXPECT_EQ(modelo.campos.EdNotaFiscal, "11");
    Sai(numero);
    // Position 1 is the second document, number 11, shown padded to nine digits.
    EXPECT_EQ(modelo.posicaoAtual, 1);
    EXPECT_EQ(numero->text(), "000000011");
    EXPECT_EQ(situacao->text(), "Cancelado");
    // 69 newlines means 70 lines, one per item of the cancelled document.
    EXPECT_EQ(detalhe->toPlainText().count('\n'), 69);

    // Switching to another window is not leaving the field.
    Digita(numero, "5");
    // Losing focus because another window became active must not search, so no message appears
    // yet.
    Sai(numero, Qt::ActiveWindowFocusReason);
    EXPECT_TRUE(dialogos.caixas.empty());
    Sai(numero);
    EXPECT_EQ(dialogos.Textos(), std::vector<std::string>{"A primeira nota fiscal é 10"});
    // Number 5 is below the first number 10: the message is shown, the typed text is kept and the
    // previous document stays displayed, hence still "Cancelado".
    EXPECT_EQ(numero->text(), "5");
    EXPECT_EQ(situacao->text(), "Cancelado");

    // Btnlast jumps to position 2, number 12, which is not cancelled, so the situation field
    // clears.
    janela.findChild<QPushButton*>("Btnlast")->click();
    EXPECT_EQ(numero->text(), "000000012");
    EXPECT_EQ(situacao->text(), "");
}

// The window opens with the number selected. Enter in the number field looks it up and keeps
// the focus there with the text selected, so the next number typed replaces it; a number not in the
// file says so and is kept.
TEST_F(Janelas, EnterPesquisaEFicaNoNumero) {
    ModeloConsulta modelo(volume, dialogos, SeparadoresBrasileiros());
    TFrmConsulta janela(modelo);
    auto* numero = janela.findChild<QLineEdit*>("EdNotaFiscal");
    // Each entry records the position after Enter, the selected text, and whether the number field
    // still has focus in a visible window.
    std::vector<std::tuple<std::int32_t, std::string, bool>> vistos;
    QTimer::singleShot(0, &janela, [&] {
        // Activating the window and processing events gives it real keyboard focus, which
        // QTest::keyClick needs.
        janela.activateWindow();
        QApplication::processEvents();
        for (const char* texto : {"11", "12", "5"}) {
            QTest::keyClicks(numero, QString::fromLatin1(texto));
            QTest::keyClick(numero, Qt::Key_Return);
            vistos.emplace_back(modelo.posicaoAtual, numero->selectedText().toStdString(),
                                janela.focusWidget() == numero && janela.isVisible());
        }
        janela.close();
    });
    janela.Abre();
    using Visto = std::tuple<std::int32_t, std::string, bool>;
    EXPECT_EQ(vistos,
              (std::vector<Visto>{{1, "000000011", true}, {2, "000000012", true}, {2, "5", true}}));
    EXPECT_EQ(dialogos.Textos(), std::vector<std::string>{"A primeira nota fiscal é 10"});
}

// A 50-character issuer name and a long address are shown whole: the window widens for them,
// up to half the screen for one field.
TEST_F(Janelas, ConsultaMostraOCabecalhoInteiro) {
    teste::PastaTemporaria outra;
    gerador::OpcoesVolume o;
    o.pasta = outra.Caminho();
    // A 50-character name made of wide glyphs, which forces the fields to need more than the
    // default 707-pixel width.
    o.razaoEmitente = std::string(25, 'W') + std::string(25, 'M');
    // Two default documents are enough; only the issuer's header fields matter here.
    const VolumeAberto largo = teste::VolumeDe(gerador::GeraVolume(o, {{}, {}}), "v_02");
    ModeloConsulta modelo(largo, dialogos, SeparadoresBrasileiros());
    TFrmConsulta janela(modelo);
    bool visto = false;
    QTimer::singleShot(0, &janela, [&] {
        visto = true;
        for (const char* nome : {"EdEEmitente", "EdEEndereco", "EdEIE", "EdModelo", "EdSerie"}) {
            auto* campo = janela.findChild<QLineEdit*>(nome);
            ASSERT_NE(campo, nullptr) << nome;
            EXPECT_FALSE(campo->text().isEmpty()) << nome;
            // The text's pixel width in the field's own font, compared against the field's width.
            const int texto = campo->fontMetrics().horizontalAdvance(campo->text());
            const int metadeDaTela = janela.screen()->availableGeometry().width() / 2;
            // A field passes if the whole text fits, or if it already reached half the available
            // screen width, with 20 pixels of slack for frames and margins.
            EXPECT_TRUE(texto <= campo->width() || campo->width() >= metadeDaTela - 20)
                << nome << ": " << texto << " > " << campo->width();
        }
        // 707 is the default width checked in the first test, so the window must have grown.
        EXPECT_GT(janela.width(), 707);
        janela.close();
    });
    janela.Abre();
    EXPECT_TRUE(visto);
}

TEST_F(Janelas, EspelhoPaginasZoomENavegacao) {
    ModeloConsulta consulta(volume, dialogos, SeparadoresBrasileiros());
    ModeloImprime modelo(volume, dialogos, SeparadoresBrasileiros());
    TFrmImprime janela(modelo);
    EXPECT_EQ(janela.windowTitle(), U("Impressão do Espelho da Nota Fiscal"));
    const struct {
        const char* nome;
        const char* texto;
        const char* dica;
    } botoes[] = {
        {"Btnfirst", "", "posiciona na primeira página"},
        {"Btnprevious", "", "posiciona na página anterior"},
        {"Btnnext", "", "posiciona na próxima página"},
        {"Btnlast", "", "posiciona na última página"},
        {"BitBtn1", "&Configurar", "Configurar impressora"},
        {"BitBtn3", "&Imprimir", "Imprimir Nota Fiscal"},
        {"BitBtn4", "&Sair", "Sair"},
    };
    for (const auto& b : botoes) {
        auto* botao = janela.findChild<QPushButton*>(b.nome);
        ASSERT_NE(botao, nullptr) << b.nome;
        EXPECT_EQ(botao->text(), U(b.texto));
        EXPECT_EQ(botao->toolTip(), U(b.dica));
    }
    auto* zoom = janela.findChild<QComboBox*>("ComboBox1");
    auto* rotulo = janela.findChild<QLabel*>("Label3");
    ASSERT_TRUE(zoom && rotulo);
    // Six zoom choices, starting on the whole-page view.
    ASSERT_EQ(zoom->count(), 6);
    EXPECT_EQ(zoom->currentText(), U("Página inteira"));

    // The mirror reads the number as the lookup would hand it over, padded to nine digits.
    consulta.campos.EdNotaFiscal = "000000011";
    bool visto = false;
    QTimer::singleShot(0, &janela, [&] {
        visto = true;
        // Number 11 has 70 items, which fill two pages.
        EXPECT_EQ(rotulo->text(), U("Página 1 de 2"));
        janela.findChild<QPushButton*>("Btnnext")->click();
        EXPECT_EQ(rotulo->text(), U("Página 2 de 2"));
        EXPECT_EQ(janela.PrintPreview1()->Documento().PaginaAtual(), 2);
        janela.findChild<QPushButton*>("Btnfirst")->click();
        EXPECT_EQ(rotulo->text(), U("Página 1 de 2"));
        // Index 1 of the zoom list switches the preview to percentage mode at 100 percent.
        janela.ComboBox1Change(1);
        EXPECT_EQ(janela.PrintPreview1()->ModoZoom(), VisualizacaoPagina::Modo::Percentual);
        EXPECT_EQ(janela.PrintPreview1()->Percentual(), 100);
        janela.close();
    });
    janela.Abre(consulta.campos.EdNotaFiscal);
    EXPECT_TRUE(visto);
    // The print title and proposed PDF name are built from the padded number; the PDF name appends
    // the volume's control name.
    EXPECT_EQ(modelo.tituloImpressao, "Nota Fiscal 000000011");
    EXPECT_EQ(modelo.PdfProposto(),
              "Nota Fiscal 000000011 " + modelo.volume().NomeControle + ".pdf");

    // Each opening rebuilds: the zoom list is back on the whole page.
    consulta.campos.EdNotaFiscal = "000000012";
    visto = false;
    QTimer::singleShot(0, &janela, [&] {
        visto = true;
        EXPECT_EQ(rotulo->text(), U("Página 1 de 1"));
        EXPECT_EQ(zoom->currentText(), U("Página inteira"));
        janela.close();
    });
    janela.Abre(consulta.campos.EdNotaFiscal);
    EXPECT_TRUE(visto);

    // A number outside the set: the message, and the window is not shown.
    consulta.campos.EdNotaFiscal = "13";
    visto = false;
    QTimer::singleShot(0, &janela, [&] {
        visto = true;
        janela.close();
    });
    janela.Abre(consulta.campos.EdNotaFiscal);
    // Lets the timer queued for the window that never opened run now, so it cannot fire during
    // later code.
    QApplication::processEvents();
    EXPECT_EQ(dialogos.Textos(), std::vector<std::string>{"A última nota fiscal é 12"});
    // With no window shown, the page label is never filled.
    EXPECT_EQ(rotulo->text(), "");
    EXPECT_FALSE(janela.isVisible());
}

}  // namespace
}  // namespace triador

namespace triador {
namespace {

// Keys while the window is up: PgUp/PgDn/Home/End move through documents (lookup) and pages
// (mirror); in the number field Home and End still move the cursor, Ctrl+Home and Ctrl+End
// go to the first and last document. Ctrl+P prints.
TEST_F(Janelas, TeclasDeNavegacao) {
    ModeloConsulta consulta(volume, dialogos, SeparadoresBrasileiros());
    TFrmConsulta janela(consulta);
    int espelhos = 0;
    // Replaces the mirror opening with a counter, so Ctrl+P can be checked without a second
    // window.
    janela.abreImprime = [&espelhos] { ++espelhos; };
    auto* numero = janela.findChild<QLineEdit*>("EdNotaFiscal");
    auto* detalhe = janela.findChild<QPlainTextEdit*>("Detalhe");
    std::vector<std::string> vistos;
    QTimer::singleShot(0, &janela, [&] {
        janela.activateWindow();
        QApplication::processEvents();
        // Each pair sets focus on a widget and sends one key; the number field and the detail list
        // are checked separately because Home and End behave differently in each.
        const std::pair<QWidget*, int> teclas[] = {
            {numero, Qt::Key_PageDown}, {numero, Qt::Key_PageDown}, {numero, Qt::Key_PageUp},
            {detalhe, Qt::Key_End},     {detalhe, Qt::Key_Home},    {numero, Qt::Key_End}};
        for (const auto& [alvo, tecla] : teclas) {
            alvo->setFocus();
            QTest::keyClick(alvo, static_cast<Qt::Key>(tecla));
            // Traced from number 10: PageDown 11, PageDown 12, PageUp 11, End in the detail 12,
            // Home in the detail 10, End in the number field stays 10 because it only moves the
            // cursor.
            vistos.push_back(consulta.campos.EdNotaFiscal);
        }
        // With Ctrl, End and Home leave the cursor alone and go to number 12 and then number 10.
        for (int tecla : {Qt::Key_End, Qt::Key_Home}) {
            QTest::keyClick(numero, static_cast<Qt::Key>(tecla), Qt::ControlModifier);
            vistos.push_back(consulta.campos.EdNotaFiscal);
        }
        EXPECT_EQ(janela.focusWidget(), numero);
        // Ctrl+P from the number field must call abreImprime exactly once.
        QTest::keyClick(numero, Qt::Key_P, Qt::ControlModifier);
        janela.close();
    });
    janela.Abre();
    EXPECT_EQ(vistos,
              (std::vector<std::string>{"000000011", "000000012", "000000011", "000000012",
                                        "000000010", "000000010", "000000012", "000000010"}));
    EXPECT_EQ(espelhos, 1);

    ModeloImprime modelo(volume, dialogos, SeparadoresBrasileiros());
    TFrmImprime espelho(modelo);
    std::vector<int> paginas;
    QTimer::singleShot(0, &espelho, [&] {
        espelho.activateWindow();
        QApplication::processEvents();
        // On number 11's two pages: PageDown 2, PageDown stays 2 at the last page, Home 1, End 2,
        // PageUp 1.
        for (int tecla :
             {Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp}) {
            QTest::keyClick(espelho.PrintPreview1(), static_cast<Qt::Key>(tecla));
            paginas.push_back(modelo.documento.PaginaAtual());
        }
        espelho.close();
    });
    espelho.Abre("000000011");
    EXPECT_EQ(paginas, (std::vector<int>{2, 2, 1, 2, 1}));
}

}  // namespace
}  // namespace triador

namespace triador {
namespace {

// The item headings stand over their columns: "Valor", "BC" and "Alíquota" end where the
// value, the base and the rate (with its "%") of every line end, in the lines' own font.
TEST_F(Janelas, CabecalhoDosItensSobreSuasColunas) {
    ModeloConsulta consulta(volume, dialogos, SeparadoresBrasileiros());
    TFrmConsulta janela(consulta);
    auto* cabecalho = janela.findChild<QLabel*>("CabecalhoDetalhe");
    auto* detalhe = janela.findChild<QPlainTextEdit*>("Detalhe");
    ASSERT_TRUE(cabecalho && detalhe);
    const QString texto = cabecalho->text();
    EXPECT_TRUE(texto.startsWith(U(" Descrição dos Serviços/Mercadorias")));
    // indexOf plus the heading's length gives the column where it ends: "Valor" at 53, the end of
    // the 13-character value column after the 40-character description.
    EXPECT_EQ(texto.indexOf("Valor") + 5, 40 + 13);
    // "BC" ends at 66, the end of the second 13-character column.
    EXPECT_EQ(texto.indexOf("BC") + 2, 40 + 26);
    // "Alíquota" ends at 80, the rate's 13 columns plus its "%".
    EXPECT_EQ(texto.indexOf(U("Alíquota")) + 8, 40 + 39 + 1);
    EXPECT_EQ(cabecalho->font().family(), detalhe->font().family());
    EXPECT_EQ(cabecalho->font().pointSize(), detalhe->font().pointSize());

    // Positions are only final once the window is shown and laid out.
    janela.show();
    QApplication::processEvents();
    // Both texts start at the same x: the label's margin is the list's frame and margin.
    const int inicioCabecalho =
        cabecalho->mapTo(&janela, QPoint(0, 0)).x() + cabecalho->contentsMargins().left();
    const int inicioLinhas = detalhe->viewport()->mapTo(&janela, QPoint(0, 0)).x() +
                             static_cast<int>(detalhe->document()->documentMargin());
    EXPECT_EQ(inicioCabecalho, inicioLinhas);
    janela.hide();
}

// Every display field of the lookup window has its widget, and every widget its field.
TEST_F(Janelas, CamposLigadosAosWidgets) {
    ModeloConsulta modelo(volume, dialogos, SeparadoresBrasileiros());
    TFrmConsulta janela(modelo);
    // ConfereLigacao checks the binding both ways: each display field of the model has a widget,
    // and each bound widget a field.
    teste::ConfereLigacao(janela, janela.Ligacao());
}

}  // namespace
}  // namespace triador
