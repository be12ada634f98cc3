#pragma once

#include <deque>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/Dialogos.h"
#include "common/Resultado.h"

namespace triador {

// Box kinds by name in a failed assertion.
inline void PrintTo(TipoCaixa caixa, std::ostream* os) {
    constexpr const char* nomes[] = {"Erro", "Informacao", "Mensagem", "Nenhuma"};
    *os << "TipoCaixa::" << nomes[static_cast<int>(caixa)];
}

}  // namespace triador

namespace triador::teste {

// Scripted dialogs: file and folder choices are answered from queues (empty queue = the user
// cancels); every message box is recorded with its kind.
class DialogosFalsos : public Dialogos {
  public:
    struct Caixa {
        TipoCaixa caixa;
        std::string texto;
        std::string pasta;  // the folder an information box offers to open
    };
    struct Escolha {
        std::string titulo, filtro, nomeProposto, pasta;
    };

    std::deque<std::optional<std::string>> respostasAbrir, respostasSalvar, respostasPasta;
    std::vector<Caixa> caixas;
    std::vector<Escolha> escolhas;  // every file dialog shown, in order

    std::optional<std::string> EscolheArquivoAbrir(const std::string& titulo,
                                                   const std::string& filtro,
                                                   const std::string& pasta) override {
        escolhas.push_back({titulo, filtro, "", pasta});
        return Proxima(respostasAbrir);
    }
    std::optional<std::string> EscolheArquivoSalvar(const std::string& titulo,
                                                    const std::string& filtro,
                                                    const std::string& nomeProposto,
                                                    const std::string& pasta) override {
        escolhas.push_back({titulo, filtro, nomeProposto, pasta});
        return Proxima(respostasSalvar);
    }
    std::optional<std::string> EscolhePasta(const std::string& inicial) override {
        escolhas.push_back({"", "", inicial, inicial});
        return Proxima(respostasPasta);
    }
    void Erro(const std::string& t) override { caixas.push_back({TipoCaixa::Erro, t, ""}); }
    void Informacao(const std::string& t) override {
        caixas.push_back({TipoCaixa::Informacao, t, ""});
    }
    void Mensagem(const std::string& t) override { caixas.push_back({TipoCaixa::Mensagem, t, ""}); }
    void InformacaoPasta(const std::string& t, const std::string& pasta) override {
        caixas.push_back({TipoCaixa::Informacao, t, pasta});
    }

    // The texts of the recorded boxes, in order.
    std::vector<std::string> Textos() const {
        std::vector<std::string> t;
        for (const Caixa& c : caixas) t.push_back(c.texto);
        return t;
    }

  private:
    static std::optional<std::string> Proxima(std::deque<std::optional<std::string>>& fila) {
        if (fila.empty()) return std::nullopt;
        auto r = fila.front();
        fila.pop_front();
        return r;
    }
};

}  // namespace triador::teste
