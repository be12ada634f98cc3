#include <iostream>
#include <memory>

#include "Comandos.h"
#include "Json.h"
#include "app/ModeloPrincipal.h"

namespace triador::cli {
namespace {

// No one to answer a dialog: file choices are cancelled, messages are kept.
class DialogosGuardados : public Dialogos {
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

// CR LF and lone CR as the line breaks of a terminal.
std::string QuebrasDeLinha(const std::string& texto) {
    std::string saida;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] != '\r') {
            saida += texto[i];
        } else if (i + 1 >= texto.size() || texto[i + 1] != '\n') {
            saida += '\n';
        }
    }
    return saida;
}

int Abre(const std::string& controle, bool json) {
    DialogosGuardados dialogos;
    ModeloPrincipal modelo(dialogos, SeparadoresDoLocal());
    if (!modelo.AbreControle(controle)) {
        // An Open stopped without a message only when the Mestre file vanished meanwhile.
        const std::string recusa =
            !dialogos.mensagem.empty()
                ? dialogos.mensagem
                : "Arquivo Mestre " + modelo.campos.EdFileMestre + " " + modelo.campos.EdValMestre;
        if (json) {
            EscritorJson(std::cout).AbreObjeto().Par("recusa", recusa).FechaObjeto();
        } else {
            std::cout << QuebrasDeLinha(recusa) << "\n";
        }
        return 3;
    }
    if (json) {
        EscritorJson j(std::cout);
        j.AbreObjeto();
        for (const auto& [nome, valor] : modelo.campos.Lista()) j.Par(nome, *valor);
        j.Par("VersaoLayout", modelo.volume.VersaoLayout).FechaObjeto();
    } else {
        for (const auto& [nome, valor] : modelo.campos.Lista())
            std::cout << nome << ": " << *valor << "\n";
        std::cout << "VersaoLayout: " << modelo.volume.VersaoLayout << "\n";
    }
    return 0;
}

}  // namespace

void RegistraAbrir(CLI::App& app, int& status) {
    auto* cmd =
        app.add_subcommand("abrir", "Abre um volume pelo arquivo de controle e mostra o resumo");
    auto controle = std::make_shared<std::string>();
    auto json = std::make_shared<bool>(false);
    cmd->add_option("controle", *controle, "Arquivo de controle e identificação (*C.*)")
        ->required();
    cmd->add_flag("--json", *json, "Saída em JSON");
    cmd->callback([controle, json, &status] {
        try {
            status = Abre(*controle, *json);
        } catch (const std::exception& e) {
            std::cout.flush();
            std::cerr << e.what() << "\n";
            status = 4;
        }
    });
}

}  // namespace triador::cli
