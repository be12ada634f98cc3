/*
 * Each finding is converted to Windows-1252 and ends with CR LF, the last one included. The whole
 * text is passed to a single GravaArquivoSeguro call.
 */
#include "validation/RelatorioValidacao.h"

#include "formats/GravacaoSegura.h"
#include "formats/Texto.h"

namespace triador {

void GravaRelatorio(const std::filesystem::path& caminho, const std::vector<std::string>& linhas,
                    const std::vector<std::filesystem::path>& protegidos) {
    std::string bytes;
    for (const std::string& l : linhas) bytes += Utf8ParaCp1252(l) + "\r\n";
    GravaArquivoSeguro(caminho, bytes, protegidos);
}

}  // namespace triador
