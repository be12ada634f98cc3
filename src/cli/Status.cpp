#include "cli/Status.h"

#include <cstdio>

namespace triador::cli {
namespace {

struct LinhaStatus {
    Resultado resultado;
    int status;
    const char* significado;
};

constexpr LinhaStatus kStatus[] = {
    {Resultado::Feito, 0, "concluído"},
    {Resultado::Inconsistente, 1, "volume inconsistente"},
    {Resultado::ControleDivergente, 2, "controle do recibo de entrega divergente"},
    {Resultado::Recusado, 3, "recusado (a mensagem diz por quê)"},
    {Resultado::Falha, 4, "falha (arquivo ilegível, campo não numérico, erro de escrita)"},
    {Resultado::Uso, 64, "uso incorreto (opção desconhecida, argumento ausente)"},
};

}  // namespace

int StatusSaida(Resultado r) {
    for (const LinhaStatus& l : kStatus)
        if (l.resultado == r) return l.status;
    return 4;
}

std::string TextoStatus() {
    std::string texto = "Status de saída:\n";
    for (const LinhaStatus& l : kStatus) {
        char numero[8];
        std::snprintf(numero, sizeof numero, "%4d", l.status);
        texto += std::string(numero) + "  " + l.significado + "\n";
    }
    return texto + " 128+N interrompido pelo sinal N (130 SIGINT, 143 SIGTERM, 129 SIGHUP)\n";
}

}  // namespace triador::cli
