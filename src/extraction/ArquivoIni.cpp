/*
 * Holds a profile file as raw Windows-1252 lines and answers each read by scanning them. Procura
 * finds a section's header, its first matching key and its last non-blank line. The read and write
 * methods convert names and values between UTF-8 and Windows-1252 around that scan. Escreve edits
 * a copy of the lines, swaps it in and rewrites the whole file through Grava, putting the old
 * lines back if writing fails, so memory and disk stay alike. InteiroDePerfil gives the integer
 * reading that LeBooleano relies on.
 */
#include "extraction/ArquivoIni.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "formats/Erros.h"
#include "formats/Texto.h"

namespace triador {
namespace {

// Case folding of Windows-1252 letters: ASCII and the accented Latin-1 range.
char Dobra(char c) {
    // Works on the unsigned byte, so bytes from 0x80 up compare by their codes and not as negative
    // chars.
    const auto u = static_cast<unsigned char>(c);
    if (u >= 'A' && u <= 'Z') return static_cast<char>(u + 32);
    // As in ASCII, adding 32 maps the upper-case block 0xC0–0xDE onto its lower-case block; one
    // code inside that block is left alone.
    if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return static_cast<char>(u + 32);
    return c;
}

bool Iguais(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Dobra(a[i]) != Dobra(b[i])) return false;
    return true;
}

std::string_view Apara(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    return t;
}

// The section name of a "[name]" line, or nothing.
std::optional<std::string_view> NomeSecao(std::string_view linha) {
    std::string_view t = Apara(linha);
    if (t.empty() || t.front() != '[') return std::nullopt;
    // A line with '[' but no ']' is not a header, so it stays an ordinary line of the current
    // section. Any text after ']' is ignored.
    const std::size_t fim = t.find(']');
    if (fim == std::string_view::npos) return std::nullopt;
    return Apara(t.substr(1, fim - 1));
}

// The key of a "key=value" line, or nothing (comments and other lines).
std::optional<std::string_view> NomeChave(std::string_view linha) {
    std::string_view t = Apara(linha);
    // A line starting with ';' is a comment even when it holds '='.
    if (t.empty() || t.front() == ';') return std::nullopt;
    const std::size_t igual = t.find('=');
    if (igual == std::string_view::npos) return std::nullopt;
    return Apara(t.substr(0, igual));
}

std::string_view ValorDaLinha(std::string_view linha) {
    // This is only called on a line that NomeChave accepted, so find('=') always succeeds here.
    // Example: ` k = "a b" ` gives a b.
    std::string_view v = Apara(linha.substr(linha.find('=') + 1));
    // Enclosing quotes are not part of the value.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return v;
}

struct Posicao {
    std::ptrdiff_t secao = -1;   // line of the "[section]" header
    std::ptrdiff_t chave = -1;   // line of the key
    std::ptrdiff_t ultima = -1;  // last non-blank line of the section
};

Posicao Procura(const std::vector<std::string>& linhas, std::string_view secao,
                std::string_view chave) {
    Posicao p;
    bool dentro = false;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        if (auto nome = NomeSecao(linhas[i])) {
            // A second header ends the matched section. A later section with the same name is
            // never searched, so its keys are neither read nor replaced.
            if (dentro) break;
            dentro = Iguais(*nome, secao);
            if (dentro) p.secao = p.ultima = static_cast<std::ptrdiff_t>(i);
            continue;
        }
        if (!dentro) continue;
        // ultima skips blank lines, so a new key lands before the blank lines that close the
        // section.
        if (!Apara(linhas[i]).empty()) p.ultima = static_cast<std::ptrdiff_t>(i);
        auto nome = NomeChave(linhas[i]);
        // p.chave < 0 keeps the first of any duplicate keys, and both Le and Escreve use that one.
        if (nome && p.chave < 0 && Iguais(*nome, chave)) p.chave = static_cast<std::ptrdiff_t>(i);
    }
    return p;
}

}  // namespace

std::optional<long long> InteiroDePerfil(std::string_view texto) {
    std::string_view t = Apara(texto);
    bool negativo = false;
    if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
        negativo = t.front() == '-';
        t.remove_prefix(1);
    }
    int base = 10;
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        base = 16;
        t.remove_prefix(2);
    }
    // At most 15 digits keep valor within long long: 16^15 = 2^60 and 10^15 both fit, so the loop
    // needs no overflow check. "0x" alone stays decimal and fails at 'x'.
    if (t.empty() || t.size() > 15) return std::nullopt;
    long long valor = 0;
    for (char c : t) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return std::nullopt;
        valor = valor * base + d;
    }
    return negativo ? -valor : valor;
}

ArquivoIni::ArquivoIni(std::filesystem::path caminho) : caminho_(std::move(caminho)) {
    // Binary mode keeps the '\r' of CRLF lines for the loop below to strip. A file that cannot be
    // opened leaves linhas_ empty.
    std::ifstream entrada(caminho_, std::ios::binary);
    if (!entrada) return;
    std::ostringstream tudo;
    tudo << entrada.rdbuf();
    const std::string texto = tudo.str();
    std::size_t inicio = 0;
    // A final newline adds no empty line: "a\r\nb\r\n" gives only a and b.
    while (inicio < texto.size()) {
        std::size_t fim = texto.find('\n', inicio);
        if (fim == std::string::npos) fim = texto.size();
        std::string linha = texto.substr(inicio, fim - inicio);
        if (!linha.empty() && linha.back() == '\r') linha.pop_back();
        linhas_.push_back(std::move(linha));
        inicio = fim + 1;
    }
}

std::optional<std::string> ArquivoIni::Le(std::string_view secao, std::string_view chave) const {
    // The stored lines are Windows-1252, so the names are converted to match them, and the value
    // is converted back.
    const Posicao p = Procura(linhas_, Utf8ParaCp1252(secao), Utf8ParaCp1252(chave));
    if (p.chave < 0) return std::nullopt;
    return Cp1252ParaUtf8(ValorDaLinha(linhas_[static_cast<std::size_t>(p.chave)]));
}

std::string ArquivoIni::LeTexto(std::string_view secao, std::string_view chave,
                                std::string_view padrao) const {
    auto v = Le(secao, chave);
    return v ? *v : std::string(padrao);
}

bool ArquivoIni::LeBooleano(std::string_view secao, std::string_view chave, bool padrao) const {
    auto v = Le(secao, chave);
    if (!v) return padrao;
    auto n = InteiroDePerfil(*v);
    // Text that is not a number, such as "true", gives padrao.
    return n ? *n != 0 : padrao;
}

void ArquivoIni::Escreve(std::string_view secao, std::string_view chave, std::string_view valor) {
    const std::string s = Utf8ParaCp1252(secao), k = Utf8ParaCp1252(chave);
    const std::string v = Utf8ParaCp1252(valor);
    // Editing a copy means linhas_ changes only together with the file.
    std::vector<std::string> novas = linhas_;
    const Posicao p = Procura(novas, s, k);
    if (p.chave >= 0) {
        std::string& linha = novas[static_cast<std::size_t>(p.chave)];
        // Keeps the key as it is spelled in the file, trimmed. The old value goes entirely, quotes
        // and surrounding spaces included.
        linha = std::string(*NomeChave(linha)) + "=" + v;
    } else if (p.secao >= 0) {
        novas.insert(novas.begin() + p.ultima + 1, k + "=" + v);
    } else {
        novas.push_back("[" + s + "]");
        novas.push_back(k + "=" + v);
    }
    std::swap(linhas_, novas);
    try {
        Grava();
    } catch (...) {
        // Swapping back restores the old lines, so later reads match the file still on disk; the
        // write error is then rethrown.
        std::swap(linhas_, novas);
        throw;
    }
}

void ArquivoIni::EscreveBooleano(std::string_view secao, std::string_view chave, bool valor) {
    Escreve(secao, chave, valor ? "1" : "0");
}

void ArquivoIni::Grava() const {
    const ErroArquivo falha("Unable to write to " + caminho_.string());
    std::error_code erro;
    // An existing file without write permission fails at once; otherwise the rename below, which
    // needs only folder access, would replace it.
    if (std::filesystem::exists(caminho_, erro) && ::access(caminho_.c_str(), W_OK) != 0)
        throw falha;
    // Written beside the file and moved over it, so a failed write leaves the old file whole.
    std::filesystem::path temporario = caminho_;
    temporario += ".tmp";
    {
        std::ofstream saida(temporario, std::ios::binary | std::ios::trunc);
        // Every line, the last included, ends in CRLF.
        for (const std::string& linha : linhas_) saida << linha << "\r\n";
        saida.flush();
        if (!saida) {
            saida.close();
            std::filesystem::remove(temporario, erro);
            throw falha;
        }
    }
    // The rename replaces the old file in one step. On failure the temporary file is removed and
    // the old file is left as it was.
    std::filesystem::rename(temporario, caminho_, erro);
    if (erro) {
        std::filesystem::remove(temporario, erro);
        throw falha;
    }
}

}  // namespace triador
