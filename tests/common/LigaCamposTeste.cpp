// Binding a model's named fields to the widgets of a window.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/LigaCampos.h"
#include "support/AplicacaoQt.h"

using namespace triador;

namespace {

// Model for the tests: three string fields whose names match the widgets' object names.
struct CamposExemplo {
    std::string EdEmitente, EdTotal, EdSituacao;
    // The binding table pairs each name with a member pointer. The span points at a function-local
    // static, so it stays valid after the call returns.
    static std::span<const CampoNomeado<CamposExemplo>> Nomeados() {
        using C = CamposExemplo;
        static const CampoNomeado<C> kCampos[] = {
            {"EdEmitente", &C::EdEmitente},
            {"EdTotal", &C::EdTotal},
            {"EdSituacao", &C::EdSituacao},
        };
        return kCampos;
    }
};

// A window with a QLineEdit for each name, nested one level down as the windows do.
std::unique_ptr<QWidget> JanelaCom(const std::vector<const char*>& nomes) {
    auto janela = std::make_unique<QWidget>();
    janela->setObjectName(QStringLiteral("FrmExemplo"));
    // The line edits sit under an inner panel, not under the window, so the binding must search
    // descendants. The window owns everything through Qt's parent chain.
    auto* painel = new QWidget(janela.get());
    auto* layout = new QVBoxLayout(painel);
    for (const char* nome : nomes) {
        // Created without a parent; addWidget gives it the panel as parent.
        auto* ed = new QLineEdit;
        ed->setObjectName(QString::fromLatin1(nome));
        layout->addWidget(ed);
    }
    return janela;
}

}  // namespace

TEST(LigaCampos, MostraCadaCampoNoSeuWidget) {
    teste::GaranteAplicacao();
    // The widgets come in a different order from the fields, so a match has to go by name.
    const auto janela = JanelaCom({"EdSituacao", "EdEmitente", "EdTotal"});
    const LigaCampos<CamposExemplo> ligacao(*janela);
    ASSERT_EQ(ligacao.Ligados().size(), 3u);
    CamposExemplo c;
    c.EdEmitente = "Telefônica";
    c.EdTotal = "1.234,56";
    c.EdSituacao = "Normal";
    ligacao.Mostra(c);
    const struct {
        const char* nome;
        const char* texto;
    } esperados[] = {
        {"EdEmitente", "Telefônica"}, {"EdTotal", "1.234,56"}, {"EdSituacao", "Normal"}};
    for (const auto& e : esperados)
        EXPECT_EQ(janela->findChild<QLineEdit*>(e.nome)->text(), QString::fromUtf8(e.texto))
            << e.nome;
}

// A field whose widget is missing or misspelt stops the binding, and the message names every
// such field and the window.
TEST(LigaCampos, NomeSemWidgetNaoPassaCalado) {
    teste::GaranteAplicacao();
    const struct {
        std::vector<const char*> widgets;
        std::vector<std::string> faltam;
    } casos[] = {
        {{"EdEmitente", "EdTotal"}, {"EdSituacao"}},
        {{"EdEmitente", "Edtotal", "EdSituacao"}, {"EdTotal"}},
        {{}, {"EdEmitente", "EdTotal", "EdSituacao"}},
    };
    for (const auto& c : casos) {
        const auto janela = JanelaCom(c.widgets);
        try {
            // The constructor must throw std::logic_error; reaching the next line means it bound
            // despite a missing widget.
            LigaCampos<CamposExemplo> ligacao(*janela);
            ADD_FAILURE() << "bound with " << c.faltam.front() << " missing";
        } catch (const std::logic_error& e) {
            const std::string texto = e.what();
            EXPECT_NE(texto.find("FrmExemplo"), std::string::npos) << texto;
            for (const std::string& nome : c.faltam)
                EXPECT_NE(texto.find(" " + nome), std::string::npos) << texto;
        }
    }
}
