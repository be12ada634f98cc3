/*
 * Turns a ResultadoDiagnostico into two outputs: a CSV text and the lines of a printed report.
 * Both walk the checks in enum order and, within each, the kept findings, taking each check's code
 * and title from Definicao. The CSV writes one row per kept finding. The report writes a summary
 * line per check and a total, then the findings grouped under their check, each written by
 * TextoOcorrencia.
 */
#include "diagnosis/RelatorioDiagnostico.h"

#include "formats/Csv.h"
#include "formats/GravacaoSegura.h"

namespace triador {

std::string CsvDiagnostico(const ResultadoDiagnostico& r) {
    std::string csv = "\xEF\xBB\xBF";
    // The column order here must match the campos array below, and the two change together.
    csv += "Código;Verificação;Arquivo;Registro;Nota;Campo;Encontrado;Esperado\r\n";
    for (const ResultadoVerificacao& v : r.verificacoes) {
        const DefinicaoVerificacao& d = Definicao(v.verificacao);
        for (const Ocorrencia& o : v.ocorrencias) {
            // Eight cells in the header's order. The record number is plain decimal digits here,
            // while the printed report formats numbers with FormataNumero.
            const std::string campos[] = {d.codigo,
                                          d.titulo,
                                          NomeArquivoExibido(o.arquivo),
                                          std::to_string(o.registro),
                                          o.nota,
                                          o.campo,
                                          o.encontrado,
                                          o.esperado};
            // The separator goes before every cell but the first. Each cell goes through
            // CelulaCsv, so a ';' inside a cell does not split the row.
            for (std::size_t i = 0; i < std::size(campos); ++i) {
                if (i > 0) csv += ';';
                csv += CelulaCsv(campos[i]);
            }
            csv += "\r\n";
        }
    }
    return csv;
}

void GravaCsvDiagnostico(const std::filesystem::path& caminho, const ResultadoDiagnostico& r,
                         const std::vector<std::filesystem::path>& protegidos) {
    GravaArquivoSeguro(caminho, CsvDiagnostico(r), protegidos);
}

std::vector<std::string> RelatorioImpresso(const ResultadoDiagnostico& r, const Separadores& sep) {
    std::vector<std::string> linhas = {"Diagnóstico do conjunto " + r.nomeControle, ""};
    for (const ResultadoVerificacao& v : r.verificacoes) {
        const DefinicaoVerificacao& d = Definicao(v.verificacao);
        std::string linha = d.codigo;
        // Pads the code with spaces to 24 bytes so the titles line up; resize would cut a longer
        // code.
        linha.resize(24, ' ');
        linhas.push_back(linha + d.titulo + ": " + FormataNumero(v.quantidade, 0, sep));
        // A check's note goes on its own line, indented four spaces.
        if (!v.observacao.empty()) linhas.push_back(std::string(4, ' ').append(v.observacao));
    }
    // Total adds up the counts, so findings that were counted but not kept are included.
    linhas.push_back("Total: " + FormataNumero(r.Total(), 0, sep));
    for (const ResultadoVerificacao& v : r.verificacoes) {
        // A check with no kept findings gets no section.
        if (v.ocorrencias.empty()) continue;
        const DefinicaoVerificacao& d = Definicao(v.verificacao);
        linhas.insert(linhas.end(), {"", std::string(d.titulo) + " (" + d.codigo +
                                             "): " + FormataNumero(v.quantidade, 0, sep)});
        for (const Ocorrencia& o : v.ocorrencias) linhas.push_back("  " + TextoOcorrencia(o));
        const auto guardadas = static_cast<std::int64_t>(v.ocorrencias.size());
        // The count can exceed the number kept. For example, with 1500 counted and 1000 kept, this
        // line reads "the first 1000 of 1500".
        if (guardadas < v.quantidade)
            linhas.push_back("  Listadas as primeiras " + FormataNumero(guardadas, 0, sep) +
                             " de " + FormataNumero(v.quantidade, 0, sep) + " ocorrências.");
    }
    return linhas;
}

std::string TextoOcorrencia(const Ocorrencia& o) {
    std::string t = std::string(NomeArquivoExibido(o.arquivo)) + " " + std::to_string(o.registro);
    // The document part is left out when the finding has no document number.
    if (!o.nota.empty()) t += ", nota " + o.nota;
    return t + ", " + o.campo + ": encontrado " + o.encontrado + ", esperado " + o.esperado;
}

}  // namespace triador
