/*
 * Implements the diagnosticar command, which opens a set and runs DiagnosticaVolume with a
 * progress bar. Each check's list of occurrences is then cut down to --limite, and the result is
 * optionally written as CSV and printed as JSON or as text. The exit status is Inconsistente
 * whenever Total() is nonzero, whatever the limit was.
 */
#include <iostream>
#include <memory>

#include "cli/BarraTerminal.h"
#include "cli/Comandos.h"
#include "cli/Json.h"
#include "cli/Terminal.h"
#include "diagnosis/DiagnosticaVolume.h"
#include "diagnosis/RelatorioDiagnostico.h"

namespace triador::cli {
namespace {

// The JSON has one object per check, holding its code, title, count, an optional note and its
// occurrences; an occurrence with no invoice number gets "nota": null instead of an empty string.
void EscreveJson(const ResultadoDiagnostico& r) {
    EscritorJson j(std::cout);
    j.AbreObjeto().Par("conjunto", r.nomeControle).Chave("verificacoes").AbreLista();
    for (const ResultadoVerificacao& v : r.verificacoes) {
        const DefinicaoVerificacao& d = Definicao(v.verificacao);
        j.AbreObjeto()
            .Par("codigo", d.codigo)
            .Par("titulo", d.titulo)
            .Par("quantidade", v.quantidade);
        if (!v.observacao.empty()) j.Par("observacao", v.observacao);
        j.Chave("ocorrencias").AbreLista();
        for (const Ocorrencia& o : v.ocorrencias) {
            j.AbreObjeto().Par("arquivo", NomeArquivo(o.arquivo)).Par("registro", o.registro);
            if (o.nota.empty())
                j.Chave("nota").Nulo();
            else
                j.Par("nota", o.nota);
            j.Par("campo", o.campo)
                .Par("encontrado", o.encontrado)
                .Par("esperado", o.esperado)
                .FechaObjeto();
        }
        j.FechaLista().FechaObjeto();
    }
    j.FechaLista().Par("total", r.Total()).FechaObjeto();
}

void EscreveTexto(const ResultadoDiagnostico& r) {
    for (const ResultadoVerificacao& v : r.verificacoes) {
        const DefinicaoVerificacao& d = Definicao(v.verificacao);
        std::cout << d.codigo << " - " << d.titulo << ": " << v.quantidade << "\n";
        if (!v.observacao.empty()) std::cout << "  " << NomeNoTerminal(v.observacao) << "\n";
        for (const Ocorrencia& o : v.ocorrencias)
            std::cout << "  " << NomeNoTerminal(TextoOcorrencia(o)) << "\n";
    }
    std::cout << "Total: " << r.Total() << "\n";
}

Termino Diagnostica(const std::string& controle, bool json, const std::string& csv,
                    std::size_t limite) {
    const auto aberto = AbreOuRecusa(controle, json);
    if (!aberto) return Termino::Recusado;
    const VolumeAberto& volume = aberto->volume;
    const Separadores separadores = SeparadoresDoLocal();
    // The bar is destroyed through reset() right after the diagnosis, before anything is written
    // to standard output.
    auto barra = std::make_unique<BarraTerminal>(std::vector<std::string>{"Diagnóstico"});
    ResultadoDiagnostico r = DiagnosticaVolume(volume, separadores, barra.get());
    barra.reset();
    // Only the occurrence lists are trimmed; quantidade keeps the full count. With --limite 2 and
    // 5 occurrences, the text still says 5 but lists 2. The trim happens before the CSV is
    // written, so the CSV also holds the trimmed lists.
    for (ResultadoVerificacao& v : r.verificacoes)
        if (v.ocorrencias.size() > limite) v.ocorrencias.resize(limite);
    if (!csv.empty()) GravaCsvDiagnostico(csv, r, volume.Arquivos());
    if (json)
        EscreveJson(r);
    else
        EscreveTexto(r);
    return r.Total() == 0 ? Termino::Feito : Termino::Inconsistente;
}

}  // namespace

void RegistraDiagnosticar(LinhaDeComando& linha) {
    auto controle = std::make_shared<std::string>();
    auto csv = std::make_shared<std::string>();
    auto json = std::make_shared<bool>(false);
    // The default limit is also the upper bound of the range check, so --limite can only shorten
    // the lists.
    auto limite = std::make_shared<std::size_t>(kOcorrenciasGuardadas);
    auto* cmd = linha.Registra(
        "diagnosticar", "Aponta, registro a registro, o que infringe os leiautes de um volume",
        [controle, csv, json, limite] { return Diagnostica(*controle, *json, *csv, *limite); });
    cmd->add_option("controle", *controle,
                    "Arquivo de controle (*C.*), ou Mestre, Item ou Destinatário")
        ->required();
    cmd->add_flag("--json", *json, "Saída em JSON");
    OpcaoDeSaida(cmd, "--csv", *csv, "Grava as ocorrências neste arquivo CSV (UTF-8, ';')");
    cmd->add_option("--limite", *limite,
                    "Ocorrências listadas por verificação (no máximo 1000; a contagem é sempre "
                    "completa)")
        ->check(CLI::Range(std::size_t{0}, kOcorrenciasGuardadas));
}

}  // namespace triador::cli
