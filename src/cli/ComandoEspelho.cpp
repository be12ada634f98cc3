#include <QGuiApplication>
#include <iostream>
#include <memory>

#include "Comandos.h"
#include "app/ModeloPrincipal.h"
#include "lookup/ModeloConsulta.h"
#include "lookup/ModeloImprime.h"
#include "page/PintorPagina.h"

namespace triador::cli {
namespace {

// No one to answer a dialog: choices are cancelled, the first message is kept.
class DialogosDoEspelho : public Dialogos {
  public:
    std::string mensagem;
    std::optional<std::string> EscolheArquivoAbrir(const std::string&,
                                                   const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> EscolheArquivoSalvar(const std::string&, const std::string&,
                                                    const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> EscolhePasta(const std::string&) override { return std::nullopt; }
    void Erro(const std::string& t) override { Guarda(t); }
    void Informacao(const std::string& t) override { Guarda(t); }
    void Mensagem(const std::string& t) override { Guarda(t); }

  private:
    void Guarda(const std::string& t) {
        if (mensagem.empty()) mensagem = t;
    }
};

int Recusa(const std::string& mensagem) {
    std::string texto;
    for (std::size_t i = 0; i < mensagem.size(); ++i) {
        if (mensagem[i] != '\r')
            texto += mensagem[i];
        else if (i + 1 >= mensagem.size() || mensagem[i + 1] != '\n')
            texto += '\n';
    }
    std::cout << texto << "\n";
    return 3;
}

// The fonts of the page need a GUI application; without a display it runs offscreen.
std::unique_ptr<QGuiApplication> AplicacaoGrafica() {
    if (QGuiApplication::instance()) return nullptr;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char nome[] = "triador-cli";
    static char* argv[] = {nome, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

// Opens the set, types the number in the lookup window, then builds its mirror and writes
// every page to the PDF file.
int Espelho(const std::string& controle, const std::string& nota, const std::string& pdf) {
    DialogosDoEspelho dialogos;
    ModeloPrincipal principal(dialogos, SeparadoresDoLocal());
    if (!principal.AbreControle(controle) || !dialogos.mensagem.empty())
        return Recusa(dialogos.mensagem.empty()
                          ? "Arquivo Mestre " + principal.campos.EdFileMestre + " " +
                                principal.campos.EdValMestre
                          : dialogos.mensagem);
    if (!principal.NotaFiscal1Click() || !dialogos.mensagem.empty())
        return Recusa(dialogos.mensagem);
    ModeloConsulta consulta(principal.volume, principal.campos, dialogos, SeparadoresDoLocal());
    consulta.Reinicia();
    consulta.campos.EdNotaFiscal = nota;
    consulta.EdNotaFiscalExit();
    if (!dialogos.mensagem.empty()) return Recusa(dialogos.mensagem);

    ModeloImprime espelho(principal.volume, principal.campos, consulta.campos, dialogos,
                          SeparadoresDoLocal());
    if (!espelho.FormActivate()) return Recusa(dialogos.mensagem);
    const auto app = AplicacaoGrafica();
    GravaPdf(espelho.documento, QString::fromStdString(pdf),
             QString::fromStdString(espelho.tituloImpressao));
    std::cout << espelho.tituloImpressao << ": " << espelho.documento.QuantidadePaginas()
              << (espelho.documento.QuantidadePaginas() == 1 ? " página" : " páginas") << " em "
              << pdf << "\n";
    return 0;
}

}  // namespace

void RegistraEspelho(CLI::App& app, int& status) {
    auto* cmd = app.add_subcommand("espelho", "Grava o espelho de uma nota fiscal em PDF");
    auto controle = std::make_shared<std::string>();
    auto nota = std::make_shared<std::string>();
    auto pdf = std::make_shared<std::string>();
    cmd->add_option("controle", *controle, "Arquivo de controle e identificação (*C.*)")
        ->required();
    cmd->add_option("--nota", *nota, "Número da nota fiscal")->required();
    cmd->add_option("--pdf", *pdf, "Arquivo PDF a gravar")->required();
    cmd->callback([controle, nota, pdf, &status] {
        try {
            status = Espelho(*controle, *nota, *pdf);
        } catch (const std::exception& e) {
            std::cout.flush();
            std::cerr << e.what() << "\n";
            status = 4;
        }
    });
}

}  // namespace triador::cli
