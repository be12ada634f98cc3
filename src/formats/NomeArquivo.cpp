/*
 * Parses a data file's bare name into UF, AAMM period, type letter and layout version. Names of
 * the wrong length, a bad period or a bad type raise ErroNomeArquivo with a message that quotes
 * the name. ConfereLinhaComNome parses the name the same way, so it raises the same errors. It
 * then uses the type and version to choose the expected record length and compares it with a first
 * line.
 */
#include "formats/NomeArquivo.h"

#include "formats/RegistroControle.h"
#include "formats/Registros.h"
#include "formats/Texto.h"

namespace triador {
namespace {

// True only for a non-empty all-digit text, because the loop alone would accept an empty one.
bool Digitos(std::string_view texto) {
    for (char c : texto)
        if (c < '0' || c > '9') return false;
    return !texto.empty();
}

// The name in quotes, so that blanks in it show; as UTF-8, as messages are.
std::string Aspas(std::string_view nome) {
    std::string texto(1, '"');
    texto += Cp1252ParaUtf8(nome);
    texto += '"';
    return texto;
}

}  // namespace

// The type letter's 0-based index in either naming. In "SP0011207NI.001" index 10 holds 'I' and
// index 11 the '.'.
std::size_t PosicaoTipo(std::string_view nome) {
    if (nome.size() == 15) return 10;
    if (nome.size() == 33) return 28;
    return std::string_view::npos;
}

NomeArquivo LeNomeArquivo(std::string_view nome) {
    NomeArquivo n;
    const std::size_t tipo = PosicaoTipo(nome);
    if (tipo == std::string_view::npos)
        throw ErroNomeArquivo("O nome do arquivo " + Aspas(nome) + " tem " +
                              std::to_string(nome.size()) +
                              " caracteres; os nomes dos arquivos têm 15 caracteres, ou 33 a "
                              "partir do leiaute 2017.");
    // AAMM at columns 6-9 of a 15-character name, 22-25 of a 33-character one.
    const std::size_t periodo = nome.size() == 33 ? 21 : 5;
    n.uf = nome.substr(0, 2);
    n.periodo = nome.substr(periodo, 4);
    // The month is the last two period characters. Two-character string comparison rejects "00"
    // and "13" and accepts "07", and Digitos has already ruled out non-digits.
    const std::string_view mes = nome.substr(periodo + 2, 2);
    if (!Digitos(n.periodo) || mes < "01" || mes > "12")
        throw ErroNomeArquivo("O nome do arquivo " + Aspas(nome) +
                              " não traz um período AAMM válido (\"" + Cp1252ParaUtf8(n.periodo) +
                              "\" nas colunas " + std::to_string(periodo + 1) + " a " +
                              std::to_string(periodo + 4) + "): o mês deve ir de 01 a 12.");
    // The letter must be one of M, I, D or C, followed by a '.'. Index tipo+1 (11 or 29) always
    // lies inside a name of either accepted length.
    n.tipo = nome[tipo];
    if (std::string_view("MIDC").find(n.tipo) == std::string_view::npos || nome[tipo + 1] != '.')
        throw ErroNomeArquivo("O nome do arquivo " + Aspas(nome) + " deve ter na coluna " +
                              std::to_string(tipo + 1) +
                              " o tipo do arquivo (M, I, D ou C), seguido de um ponto.");
    // A 33-character name always means the 2017 layout. A 15-character name takes its version from
    // VersaoDoPeriodo of the period.
    if (nome.size() == 33)
        n.versao = kVersao2017;
    else
        n.versao = VersaoDoPeriodo(n.periodo);
    return n;
}

std::string ConfereLinhaComNome(std::string_view nome, std::string_view linha) {
    const NomeArquivo n = LeNomeArquivo(nome);
    // At most one LF and then one CR are stripped, so "abc\r\n" and "abc\n" both measure 3.
    if (!linha.empty() && linha.back() == '\n') linha.remove_suffix(1);
    if (!linha.empty() && linha.back() == '\r') linha.remove_suffix(1);
    int esperado = Controle::kTamanho;
    const char* registro = "de controle";
    if (n.tipo == 'M') {
        esperado = CaracteresLinha(TipoArquivo::Mestre, n.versao);
        registro = "Mestre";
    } else if (n.tipo == 'I') {
        esperado = CaracteresLinha(TipoArquivo::Item, n.versao);
        registro = "Item";
    } else if (n.tipo == 'D') {
        esperado = CaracteresLinha(TipoArquivo::Destinatario, n.versao);
        registro = "Destinatário";
    }
    // An empty result means the lengths agree.
    if (static_cast<int>(linha.size()) == esperado) return {};
    return "O arquivo " + Aspas(nome) + " (período " + n.periodo + ", leiaute " +
           std::string(n.versao) + ") tem linhas de " + std::to_string(linha.size()) +
           " caracteres; o registro " + registro + " desse leiaute tem " +
           std::to_string(esperado) + " caracteres, sem contar CR LF.";
}

}  // namespace triador
