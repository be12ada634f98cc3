/*
 * Prepares text for the terminal and prints refusals and openings. QuebrasDeLinha normalizes line
 * ends and NomeNoTerminal masks control characters. TextoNoTerminal combines the two line by line,
 * and LinhaMd5 builds a checksum line. The opening helpers print the end of a failed opening, or
 * the warning of a good one, and return the opened set.
 */
#include "cli/Terminal.h"

#include <iostream>

#include "cli/Json.h"
#include "opening/AbreDados.h"

namespace triador::cli {

std::string QuebrasDeLinha(const std::string& texto) {
    std::string saida;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        // A lone CR becomes LF and a CR before LF is dropped, so "a\r\nb\rc\n" becomes "a\nb\nc"
        // once the trailing newlines are stripped.
        if (texto[i] != '\r')
            saida += texto[i];
        else if (i + 1 >= texto.size() || texto[i + 1] != '\n')
            saida += '\n';
    }
    while (!saida.empty() && saida.back() == '\n') saida.pop_back();
    return saida;
}

std::string NomeNoTerminal(std::string_view nome) {
    static constexpr std::string_view kSubstituto = "\xEF\xBF\xBD";
    std::string saida;
    saida.reserve(nome.size());
    for (std::size_t i = 0; i < nome.size(); ++i) {
        const auto c = static_cast<unsigned char>(nome[i]);
        // C0 controls and DEL become U+FFFD. The next case catches C1 controls encoded as C2 80
        // through C2 9F; the mask 0xE0 == 0x80 matches second bytes 0x80 through 0x9F.
        if (c < 0x20 || c == 0x7F) {
            saida += kSubstituto;
        } else if (c == 0xC2 && i + 1 < nome.size() &&
                   (static_cast<unsigned char>(nome[i + 1]) & 0xE0) == 0x80) {
            saida += kSubstituto;  // U+0080-U+009F
            ++i;
        } else {
            saida += nome[i];
        }
    }
    return saida;
}

std::string TextoNoTerminal(const std::string& texto) {
    const std::string linhas = QuebrasDeLinha(texto);
    std::string saida;
    std::size_t inicio = 0;
    for (std::size_t fim; (fim = linhas.find('\n', inicio)) != std::string::npos; inicio = fim + 1)
        saida += NomeNoTerminal(std::string_view(linhas).substr(inicio, fim - inicio)) + '\n';
    return saida + NomeNoTerminal(std::string_view(linhas).substr(inicio));
}

std::string LinhaMd5(std::string_view digest, std::string_view nome) {
    std::string escrito;
    bool escapado = false;
    for (const char c : nome) {
        const char* escape = c == '\n' ? "\\n" : c == '\r' ? "\\r" : c == '\\' ? "\\\\" : nullptr;
        escapado = escapado || escape != nullptr;
        if (escape)
            escrito += escape;
        else
            escrito += c;
    }
    std::string linha = escapado ? "\\" : "";
    linha.append(digest).append("  ").append(NomeNoTerminal(escrito)).append("\n");
    return linha;
}

Termino ImprimeRecusa(const std::string& texto, bool json) {
    if (json)
        EscritorJson(std::cout).AbreObjeto().Par("recusa", texto).FechaObjeto();
    else
        std::cout << TextoNoTerminal(texto) << "\n";
    return Termino::Recusado;
}

namespace {

std::optional<Abertura> ImprimeAbertura(ResultadoAbertura r, bool json) {
    if (ImprimeFim(r, json)) return std::nullopt;
    // A successful opening's warning goes to stderr, so stdout, which may carry JSON, keeps only
    // the command's output.
    if (!r.valor.aviso.empty()) std::cerr << TextoNoTerminal(r.valor.aviso) << "\n";
    return std::move(r.valor);
}

}  // namespace

std::optional<Abertura> AbreOuRecusa(const std::string& arquivo, bool json) {
    return ImprimeAbertura(AbreConjunto(arquivo, SeparadoresDoLocal(), {}), json);
}

std::optional<Abertura> AbreControleOuRecusa(const std::string& controle, bool json) {
    return ImprimeAbertura(AbreSoControle(controle, SeparadoresDoLocal(), {}), json);
}

}  // namespace triador::cli
