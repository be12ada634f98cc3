#include "diagnosis/RelatorioDiagnostico.h"

#include "formats/GravacaoSegura.h"

namespace triador {
namespace {

std::string CampoCsv(const std::string& texto) {
    if (texto.find_first_of(";\"\r\n") == std::string::npos) return texto;
    std::string q = "\"";
    for (char c : texto) {
        if (c == '"') q += '"';
        q += c;
    }
    return q + "\"";
}

}  // namespace

std::string CsvDiagnostico(const ResultadoDiagnostico& r) {
    std::string csv = "\xEF\xBB\xBF";
    csv += "Código;Verificação;Arquivo;Registro;Nota;Campo;Encontrado;Esperado\r\n";
    for (const ResultadoVerificacao& v : r.verificacoes) {
        const DefinicaoVerificacao& d = Definicao(v.verificacao);
        for (const Ocorrencia& o : v.ocorrencias) {
            const std::string campos[] = {d.codigo,
                                          d.titulo,
                                          NomeArquivoExibido(o.arquivo),
                                          std::to_string(o.registro),
                                          o.nota,
                                          o.campo,
                                          o.encontrado,
                                          o.esperado};
            for (std::size_t i = 0; i < std::size(campos); ++i) {
                if (i > 0) csv += ';';
                csv += CampoCsv(campos[i]);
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

std::vector<std::string> ResumoDiagnostico(const ResultadoDiagnostico& r) {
    std::vector<std::string> linhas;
    for (const ResultadoVerificacao& v : r.verificacoes) {
        const DefinicaoVerificacao& d = Definicao(v.verificacao);
        std::string linha = d.codigo;
        linha.resize(24, ' ');
        linha += d.titulo;
        linha += ": " + std::to_string(v.quantidade);
        linhas.push_back(linha);
        if (!v.observacao.empty()) linhas.push_back(std::string(4, ' ').append(v.observacao));
    }
    linhas.push_back("Total: " + std::to_string(r.Total()));
    return linhas;
}

std::string TextoOcorrencia(const Ocorrencia& o) {
    std::string t = std::string(NomeArquivoExibido(o.arquivo)) + " " + std::to_string(o.registro);
    if (!o.nota.empty()) t += ", nota " + o.nota;
    return t + ", " + o.campo + ": encontrado " + o.encontrado + ", esperado " + o.esperado;
}

}  // namespace triador
