#include "cli/Terminal.h"

#include <iostream>

#include "cli/Json.h"

namespace triador::cli {

std::string QuebrasDeLinha(const std::string& texto) {
    std::string saida;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] != '\r')
            saida += texto[i];
        else if (i + 1 >= texto.size() || texto[i + 1] != '\n')
            saida += '\n';
    }
    while (!saida.empty() && saida.back() == '\n') saida.pop_back();
    return saida;
}

Termino ImprimeRecusa(const std::string& texto, bool json) {
    if (json)
        EscritorJson(std::cout).AbreObjeto().Par("recusa", texto).FechaObjeto();
    else
        std::cout << QuebrasDeLinha(texto) << "\n";
    return Termino::Recusado;
}

std::optional<Abertura> AbreOuRecusa(const std::string& controle, bool json) {
    ResultadoAbertura r = AbreVolume(controle, SeparadoresDoLocal(), {});
    if (ImprimeFim(r, json)) return std::nullopt;
    return std::move(r.valor);
}

}  // namespace triador::cli
