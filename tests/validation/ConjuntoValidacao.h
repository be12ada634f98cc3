#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "GeradorVolume.h"
#include "support/ConjuntoAbertura.h"
#include "validation/ValidaVolume.h"

namespace triador::teste {

// Two documents with every kind of amount: Mestre totals 297,00 / 300,00 / 54,00 / 3,00 /
// 1,00; Item totals 300,00 / 5,00 / 2,00 / 300,00 / 54,00 / 3,00 / 1,00.
inline std::vector<gerador::DocumentoGerado> DocumentosPadrao() {
    gerador::DocumentoGerado a, b;
    b.itens[0].valor = 20000;
    b.itens[0].descontos = 500;
    b.itens[0].acrescimos = 200;
    b.itens[0].bcicms = 20000;
    b.itens[0].icms = 3600;
    b.itens[0].isentas = 300;
    b.itens[0].outros = 100;
    return {a, b};
}

// Names of the red display fields of a run.
inline std::vector<std::string> Vermelhos(const CamposValidacao& campos) {
    std::vector<std::string> nomes;
    for (const auto& c : CamposValidacao::Nomeados())
        if ((campos.*c.membro).vermelho) nomes.push_back(c.nome);
    return nomes;
}

// A consistent set in a fresh folder, opened through the Open use case and validated through
// ValidaVolume, with no window.
struct ConjuntoValidacao : ConjuntoAbertura {
    explicit ConjuntoValidacao(
        std::vector<gerador::DocumentoGerado> documentos = DocumentosPadrao(),
        std::string versao = "v_02")
        : ConjuntoAbertura(std::move(versao), "", std::move(documentos)) {}

    // Opens the set; fails the test when the Open does not go through.
    void Abre() {
        ResultadoAbertura r = Abertura();
        ASSERT_TRUE(r.Feito()) << r.Texto();
        aberto = std::move(r.valor);
    }
    // Rewrites a control-record field and reseals the record (control code included).
    void AlteraControle(CampoDef campo, std::string_view valor) { Altera(campo, valor, true); }
    // A run over the open set.
    ResultadoValidacao Valida(const AcompanhaValidacao& acompanha = {}) const {
        return ValidaVolume(aberto.volume, SeparadoresBrasileiros(), acompanha);
    }

    triador::Abertura aberto;  // the open set and the main window's fields the Open filled
};

}  // namespace triador::teste
