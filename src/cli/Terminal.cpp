#include "Terminal.h"

#include <iostream>

#include "Json.h"
#include "app/ModeloPrincipal.h"

namespace triador::cli {

std::optional<std::string> DialogosTerminal::EscolheArquivoAbrir(const std::string&,
                                                                 const std::string&,
                                                                 const std::string&) {
    return std::nullopt;
}

std::optional<std::string> DialogosTerminal::EscolheArquivoSalvar(const std::string&,
                                                                  const std::string&,
                                                                  const std::string&,
                                                                  const std::string&) {
    return std::nullopt;
}

std::optional<std::string> DialogosTerminal::EscolhePasta(const std::string&) {
    return std::nullopt;
}

void DialogosTerminal::Mostra(const std::string& texto) {
    textos.push_back(texto);
    if (imprimeNaHora) std::cout << QuebrasDeLinha(texto) << std::endl;
}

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

bool AbreOuRecusa(ModeloPrincipal& principal, DialogosTerminal& dialogos,
                  const std::string& controle, bool json) {
    if (principal.AbreControle(controle) && dialogos.textos.empty()) return true;
    ImprimeRecusa(!dialogos.textos.empty() ? dialogos.Primeira()
                                           : "Arquivo Mestre " + principal.campos.EdFileMestre +
                                                 " " + principal.campos.EdValMestre,
                  json);
    return false;
}

}  // namespace triador::cli
