// triador-cli validar: open, then the validation run; the findings, the verdict and its status.
#include <iostream>
#include <memory>
#include <vector>

#include "BarraTerminal.h"
#include "Comandos.h"
#include "Json.h"
#include "Sinais.h"
#include "Terminal.h"
#include "formats/Texto.h"
#include "validation/ModeloValida.h"  // GravaRelatorio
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
    for (const auto& [nome, campo] : r.campos.Lista()) j.Par(nome, campo->texto);
    j.FechaObjeto().Chave("vermelhos").AbreLista();
    for (const auto& [nome, campo] : r.campos.Lista())
        if (campo->vermelho) j.Valor(nome);
    j.FechaLista().FechaObjeto();
}

Resultado Valida(const std::string& controle, bool json, const std::string& relatorio) {
    const auto aberto = AbreOuRecusa(controle, json);
    if (!aberto) return Resultado::Recusado;
    const VolumeAberto& volume = aberto->volume;
    const Separadores separadores = SeparadoresDoLocal();
    ResultadoValidacao r;
    auto barra = std::make_unique<BarraTerminal>(std::vector<std::string>{
        "Mestre: chave", "soma", "Item: chave", "soma", "Cadastro: chave"});
    AcompanhaValidacao acompanha;
    acompanha.progresso = barra.get();
    acompanha.parar = sinais::Parada();
    const sinais::Cancelavel cancelavel;
    try {
        ValidaVolume(volume, separadores, r, acompanha);
    } catch (...) {
        barra.reset();
        if (!json)
            for (const std::string& o : r.ocorrencias) std::cout << o << "\n";
        throw;
    }
    barra.reset();
    if (!relatorio.empty()) GravaRelatorio(relatorio, r.ocorrencias, volume.Arquivos());
    if (json) {
        EscreveJson(r);
    } else {
        for (const std::string& o : r.ocorrencias) std::cout << o << "\n";
        std::cout << "Veredicto: " << NomeVeredicto(r.veredicto)
                  << " - controle calculado: " << r.controleCalculado << "\n";
    }
    switch (r.veredicto) {
        case Veredicto::VeredictoConfirmado:
            return Resultado::Feito;
        case Veredicto::VeredictoInconsistente:
            return Resultado::Inconsistente;
        case Veredicto::VeredictoControleDivergente:
            return Resultado::ControleDivergente;
        case Veredicto::Nenhum:
            break;
    }
    return Resultado::Falha;
}

}  // namespace

void RegistraValidar(LinhaDeComando& linha) {
    auto controle = std::make_shared<std::string>();
    auto relatorio = std::make_shared<std::string>();
    auto json = std::make_shared<bool>(false);
    auto* cmd = linha.Registra(
        "validar", "Valida os arquivos Mestre, Item e Destinatário de um volume",
        [controle, relatorio, json] { return Valida(*controle, *json, *relatorio); });
    cmd->add_option("controle", *controle, "Arquivo de controle e identificação (*C.*)")
        ->required();
    cmd->add_flag("--json", *json, "Saída em JSON");
    cmd->add_option("--relatorio", *relatorio,
                    "Grava as ocorrências neste arquivo (Windows-1252, CR LF)");
}

}  // namespace triador::cli
