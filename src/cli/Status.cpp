/*
 * Keeps one table pairing each Termino with its exit status and help text. StatusSaida and the
 * --help footer both read those rows, so they cannot disagree. A Termino missing from the table
 * maps to 4.
 */
#include "cli/Status.h"

#include <cstdio>

namespace triador::cli {
namespace {

struct LinhaStatus {
    Termino resultado;
    int status;
    const char* significado;
};

constexpr LinhaStatus kStatus[] = {
    {Termino::Feito, 0, "concluído"},
    {Termino::Inconsistente, 1,
     "volume inconsistente (resumo: figura divergente do controle; totais: os grupos não "
     "conferem)"},
    {Termino::ControleDivergente, 2, "controle do recibo de entrega divergente"},
    {Termino::Recusado, 3, "recusado (a mensagem diz por quê)"},
    {Termino::Falha, 4, "falha (arquivo ilegível, campo não numérico, erro de escrita)"},
    {Termino::Uso, 64,
     "uso incorreto (comando ou opção desconhecidos, argumento ausente, nome de saída vazio)"},
};

}  // namespace

int StatusSaida(Termino r) {
    for (const LinhaStatus& l : kStatus)
        if (l.resultado == r) return l.status;
    return 4;
}

std::string TextoStatus() {
    std::string texto = "Status de saída:\n";
    for (const LinhaStatus& l : kStatus) {
        char numero[8];
        // Right-aligns the status in four columns: 0 gives "   0" and 64 gives "  64".
        std::snprintf(numero, sizeof numero, "%4d", l.status);
        texto += std::string(numero) + "  " + l.significado + "\n";
    }
    return texto + " 128+N interrompido pelo sinal N (130 SIGINT, 143 SIGTERM, 129 SIGHUP)\n";
}

}  // namespace triador::cli
