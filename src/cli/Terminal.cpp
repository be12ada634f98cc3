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

Resultado ImprimeRecusa(const std::string& texto, bool json) {
    if (json)
        EscritorJson(std::cout).AbreObjeto().Par("recusa", texto).FechaObjeto();
    else
        std::cout << QuebrasDeLinha(texto) << "\n";
    return Resultado::Recusado;
}

std::optional<ResultadoAbertura> AbreOuRecusa(const std::string& controle, bool json) {
    ResultadoAbertura r = AbreVolume(controle, SeparadoresDoLocal(), {});
    if (r.falha) std::rethrow_exception(r.falha);
    if (r.aberto) return r;
    ImprimeRecusa(r.recusa ? r.recusa->texto
                           : "Arquivo Mestre " + r.campos.EdFileMestre + " " + r.campos.EdValMestre,
                  json);
    return std::nullopt;
}

}  // namespace triador::cli
