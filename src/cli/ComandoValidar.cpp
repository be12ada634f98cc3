// triador-cli validar: open, then the validation run; the findings, the verdict and its status.
// Several sets: one line each and the worst status.
#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

#include "cli/BarraTerminal.h"
#include "cli/Comandos.h"
#include "cli/Json.h"
#include "cli/Sinais.h"
#include "cli/Terminal.h"
#include "cli/ValidarVolumes.h"
#include "formats/Texto.h"
#include "validation/RelatorioValidacao.h"
#include "validation/ValidaVolume.h"

namespace triador::cli {
namespace {

// The result as one JSON object: findings, verdict, control numbers, situations, fields.
void EscreveJson(const ResultadoValidacao& r) {
    EscritorJson j(std::cout);
    j.AbreObjeto().Chave("ocorrencias").AbreLista();
    for (const std::string& o : r.ocorrencias) j.Valor(o);
    j.FechaLista()
        .Par("veredicto", NomeVeredicto(r.veredicto))
        .Par("controleCalculado", r.controleCalculado)
        .Par("controleInformado", Cp1252ParaUtf8(r.controleInformado));
    j.Chave("situacao")
        .AbreObjeto()
        .Par("Mestre", r.mestre.situacao)
        .Par("Item", r.item.situacao)
        .Par("Cadastro", r.cadastro.situacao)
        .FechaObjeto();
    j.Chave("campos").AbreObjeto();
    for (const auto& c : CamposValidacao::Nomeados()) j.Par(c.nome, (r.campos.*c.membro).texto);
    j.FechaObjeto().Chave("vermelhos").AbreLista();
    for (const auto& c : CamposValidacao::Nomeados())
        if ((r.campos.*c.membro).vermelho) j.Valor(c.nome);
    j.FechaLista().FechaObjeto();
}

// Opens only the control file. When that gives nullopt, this returns Recusado and prints nothing
// more itself.
Termino Valida(const std::string& controle, bool json, const std::string& relatorio) {
    const auto aberto = AbreControleOuRecusa(controle, json);
    if (!aberto) return Termino::Recusado;
    const VolumeAberto& volume = aberto->volume;
    ResultadoValidacao r;
    // If the run throws, the findings gathered so far are still printed in text mode before the
    // exception goes on. The wrapper from LinhaDeComando::Registra then prints a std::exception's
    // message and ends with Falha.
    try {
        RodaValidacao(volume, r);
    } catch (...) {
        if (!json)
            for (const std::string& o : r.ocorrencias) std::cout << NomeNoTerminal(o) << "\n";
        throw;
    }
    // The report gets the findings and the volume's files, and only when --relatorio was given. It
    // is written before anything goes to standard output.
    if (!relatorio.empty()) GravaRelatorio(relatorio, r.ocorrencias, volume.Arquivos());
    if (json) {
        EscreveJson(r);
    } else {
        for (const std::string& o : r.ocorrencias) std::cout << NomeNoTerminal(o) << "\n";
        std::cout << "Veredicto: " << NomeVeredicto(r.veredicto)
                  << " - controle calculado: " << r.controleCalculado << "\n";
    }
    // The verdict picks the exit status: Confirmado gives 0, Inconsistente 1, ControleDivergente
    // 2, and Nenhum gives Falha (4).
    return ResultadoDoVeredicto(r.veredicto);
}

// One control file keeps the detailed output; several, or folders, one line per set.
Termino ValidaArgumentos(const std::vector<std::string>& argumentos, bool json,
                         const std::string& relatorio) {
    // With the error_code overload, is_directory does not throw. On an error, such as a missing
    // path, it returns false, so a single missing path goes to Valida, which handles the refusal.
    std::error_code erro;
    if (argumentos.size() == 1 && !std::filesystem::is_directory(argumentos.front(), erro))
        return Valida(argumentos.front(), json, relatorio);
    // For example, `validar pasta/ --relatorio r.txt` or two control files with --relatorio end
    // here with Uso, exit status 64.
    if (!relatorio.empty()) {
        std::cerr << "triador-cli validar: --relatorio só é aceito com um único arquivo de "
                     "controle\n";
        return Termino::Uso;
    }
    return ValidaVarios(argumentos, json);
}

}  // namespace

// The five labels give the bar one step per stage of ValidaVolume. acompanha carries both the bar
// and the stop token to the validation.
void RodaValidacao(const VolumeAberto& volume, ResultadoValidacao& r) {
    BarraTerminal barra({"Mestre: chave", "soma", "Item: chave", "soma", "Cadastro: chave"});
    AcompanhaValidacao acompanha;
    acompanha.progresso = &barra;
    acompanha.parar = sinais::Parada();
    // While cancelavel lives, which spans the ValidaVolume call, a first signal stops the run
    // through Parada() instead of ending the program.
    const sinais::Cancelavel cancelavel;
    ValidaVolume(volume, SeparadoresDoLocal(), r, acompanha);
}

Termino ResultadoDoVeredicto(Veredicto v) {
    switch (v) {
        case Veredicto::VeredictoConfirmado:
            return Termino::Feito;
        case Veredicto::VeredictoInconsistente:
            return Termino::Inconsistente;
        case Veredicto::VeredictoControleDivergente:
            return Termino::ControleDivergente;
        // Nenhum, a run that reached no verdict, leaves the switch and gets Falha below, as does
        // any value not listed.
        case Veredicto::Nenhum:
            break;
    }
    return Termino::Falha;
}

void RegistraValidar(LinhaDeComando& linha) {
    // The option values live in shared_ptrs. Both the CLI11 bindings, through references, and the
    // callback lambda use them after this function returns, once parsing has filled them.
    auto controles = std::make_shared<std::vector<std::string>>();
    auto relatorio = std::make_shared<std::string>();
    auto json = std::make_shared<bool>(false);
    auto* cmd = linha.Registra(
        "validar", "Valida os arquivos Mestre, Item e Destinatário de um volume",
        [controles, relatorio, json] { return ValidaArgumentos(*controles, *json, *relatorio); });
    // Takes one or more positional paths. `validar x/ y/` fills two entries, so ValidaArgumentos
    // sends them to ValidaVarios.
    cmd->add_option("controle", *controles,
                    "Arquivos de controle e identificação (*C.*), ou pastas: cada *C.* nelas")
        ->required();
    cmd->add_flag("--json", *json, "Saída em JSON");
    // OpcaoDeSaida rejects an empty or blank file name as a usage error at parse time, before the
    // command runs.
    OpcaoDeSaida(cmd, "--relatorio", *relatorio,
                 "Grava as ocorrências neste arquivo (Windows-1252, CR LF); só com um volume");
}

}  // namespace triador::cli
