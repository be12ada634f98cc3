/*
 * Turns the group totals into text. CabecalhoTotais gives the headings, LinhasTotais gives one row
 * per group plus Total, and TextoConferencia gives the check message. Three outputs build on
 * these: a column-aligned table for a terminal, tab-separated text for the clipboard, and a CSV of
 * one or more sets. Headings and rows take their amount count from the same file definition, so
 * they have the same number of cells.
 */
#include "workbench/TotaisGrupoTexto.h"

#include <algorithm>

#include "formats/Csv.h"
#include "formats/Texto.h"

namespace triador {
namespace {

// Characters of a UTF-8 text: the bytes that start one.
std::size_t Caracteres(const std::string& texto) {
    // Counts the bytes that are not continuation bytes (10xxxxxx): "Não" is 4 bytes and 3
    // characters, so columns line up as a terminal shows them.
    return static_cast<std::size_t>(std::ranges::count_if(
        texto, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Counts get no decimals and amounts get two, being centavos. Only the first `valores` of the
// seven amounts become cells, matching the headings.
std::vector<std::string> Linha(const std::string& grupo, const GrupoApurado& g, std::size_t valores,
                               const Separadores& sep, bool agrupa) {
    std::vector<std::string> linha = {grupo, FormataNumero(g.documentos, 0, sep, agrupa),
                                      FormataNumero(g.itens, 0, sep, agrupa)};
    for (std::size_t k = 0; k < valores; ++k)
        linha.push_back(FormataNumero(g.valores[k], 2, sep, agrupa));
    return linha;
}

// The amount count comes from the file the grouping reads, as CabecalhoTotais takes it.
std::size_t QuantosValores(Agrupamento por) {
    return ValoresTotalizados(Definicao(por).arquivo).size();
}

const char* Contra(Referencia r) {
    switch (r) {
        case Referencia::Controle:
            return "o arquivo de controle";
        case Referencia::Mestre:
            return "os totais do arquivo Mestre";
        case Referencia::Item:
            return "os totais do arquivo Item";
        // TextoConferencia answers Nenhuma before it calls Contra.
        case Referencia::Nenhuma:
            break;
    }
    return "";
}

}  // namespace

std::string TextoGrupo(const GrupoApurado& g) { return Cp1252ParaUtf8(g.grupo); }

std::vector<std::string> CabecalhoTotais(Agrupamento por) {
    const DefinicaoAgrupamento& d = Definicao(por);
    std::vector<std::string> c = {d.titulo, "Documentos", "Itens"};
    for (const ValorTotalizado& v : ValoresTotalizados(d.arquivo)) c.push_back(v.rotulo);
    return c;
}

std::vector<std::vector<std::string>> LinhasTotais(const TotaisGrupos& t, const Separadores& sep,
                                                   bool agrupa) {
    const std::size_t valores = QuantosValores(t.por);
    std::vector<std::vector<std::string>> linhas;
    for (const GrupoApurado& g : t.grupos)
        linhas.push_back(Linha(TextoGrupo(g), g, valores, sep, agrupa));
    linhas.push_back(Linha("Total", t.total, valores, sep, agrupa));
    return linhas;
}

std::string TextoConferencia(const TotaisGrupos& t, const Separadores& sep) {
    if (t.referencia == Referencia::Nenhuma) {
        // With nothing to check against, the message names the other file: a Mestre grouping names
        // Item.
        const char* outro = Definicao(t.por).arquivo == TipoArquivo::Mestre ? "Item" : "Mestre";
        return std::string("Sem arquivo de controle e sem o arquivo ") + outro +
               ": não há com que conferir os totais.";
    }
    if (t.Confere()) return std::string("Confere com ") + Contra(t.referencia) + ".";
    std::string texto = std::string("Não confere com ") + Contra(t.referencia) + ". Diferença:";
    const char* separador = " ";
    // Only amounts that differ are listed, each as calculated less informed: the first after a
    // space, the rest after "; ".
    for (const Conferencia& c : t.conferencias) {
        if (c.calculado == c.informado) continue;
        texto.append(separador).append(c.nome);
        if (!c.referencia.empty()) texto.append(" (contra ").append(c.referencia).append(")");
        texto.append(" ").append(FormataNumero(c.calculado - c.informado, 2, sep));
        separador = "; ";
    }
    return texto + ".";
}

std::vector<std::string> TabelaTotais(const TotaisGrupos& t, const Separadores& sep) {
    std::vector<std::vector<std::string>> linhas = LinhasTotais(t, sep);
    linhas.insert(linhas.begin(), CabecalhoTotais(t.por));
    // Widths in characters, over the headings and every row, Total included.
    std::vector<std::size_t> larguras(linhas.front().size(), 0);
    for (const auto& linha : linhas)
        for (std::size_t c = 0; c < linha.size(); ++c)
            larguras[c] = std::max(larguras[c], Caracteres(linha[c]));
    std::vector<std::string> saida;
    for (const auto& linha : linhas) {
        std::string texto;
        for (std::size_t c = 0; c < linha.size(); ++c) {
            // The first column is padded on the right; the others are right-aligned after two
            // spaces, so "12" in a column 8 wide gets 2 + 6 spaces before it.
            const std::size_t brancos = larguras[c] - Caracteres(linha[c]);
            if (c == 0) {
                texto.append(linha[c]).append(brancos, ' ');
                continue;
            }
            texto.append(2 + brancos, ' ').append(linha[c]);
        }
        saida.push_back(texto);
    }
    if (t.TemCancelados()) saida.push_back(kNotaCancelados);
    saida.push_back(TextoConferencia(t, sep));
    return saida;
}

std::string CopiaTotais(const TotaisGrupos& t, const Separadores& sep) {
    std::vector<std::vector<std::string>> linhas = LinhasTotais(t, sep);
    linhas.insert(linhas.begin(), CabecalhoTotais(t.por));
    std::string texto;
    for (const auto& linha : linhas) {
        for (std::size_t c = 0; c < linha.size(); ++c) {
            if (c > 0) texto += '\t';
            texto += linha[c];
        }
        texto += "\r\n";
    }
    if (t.TemCancelados()) texto += std::string(kNotaCancelados) + "\r\n";
    return texto + TextoConferencia(t, sep) + "\r\n";
}

std::string CsvTotais(std::span<const TotaisGrupos> conjuntos) {
    const Separadores sep{'.', ','};
    const bool varios = conjuntos.size() > 1;
    std::string csv(kBomUtf8);
    std::vector<std::string> cabecalho;
    // The headings come from the first set alone.
    if (!conjuntos.empty()) cabecalho = CabecalhoTotais(conjuntos.front().por);
    if (varios) cabecalho.insert(cabecalho.begin(), "Conjunto");
    csv += LinhaCsv(cabecalho);
    for (const TotaisGrupos& t : conjuntos) {
        // Amounts have no thousands grouping here; the check line alone is formatted with
        // SeparadoresBrasileiros.
        std::vector<std::vector<std::string>> linhas = LinhasTotais(t, sep, false);
        linhas.push_back({"Conferência", TextoConferencia(t, SeparadoresBrasileiros())});
        for (auto& linha : linhas) {
            // With several sets, every line, check included, starts with the set's name under
            // "Conjunto".
            if (varios) linha.insert(linha.begin(), t.conjunto);
            csv += LinhaCsv(linha);
        }
    }
    return csv;
}

std::string ValorDecimal(std::int64_t centavos) {
    return FormataNumero(centavos, 2, Separadores{',', '.'}, false);
}

}  // namespace triador
