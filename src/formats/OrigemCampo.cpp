#include "formats/OrigemCampo.h"

namespace triador {
namespace {

std::string Agrupado(std::int64_t n) {
    const std::string digitos = std::to_string(n);
    std::string saida;
    for (std::size_t i = 0; i < digitos.size(); ++i) {
        if (i > 0 && (digitos.size() - i) % 3 == 0) saida += '.';
        saida += digitos[i];
    }
    return saida;
}

}  // namespace

ErroConversao ErroNoCampo(const ErroConversao& erro, std::string_view arquivo,
                          std::int64_t registro, int coluna, int largura) {
    return ErroConversao(std::string(erro.what()) + " (arquivo " + std::string(arquivo) +
                         ", registro " + Agrupado(registro) + ", colunas " +
                         std::to_string(coluna) + "-" + std::to_string(coluna + largura - 1) + ")");
}

}  // namespace triador
