#include <iostream>
#include <memory>

#include "Comandos.h"
#include "ConsultaNota.h"
#include "Json.h"
#include "app/ModeloPrincipal.h"
#include "lookup/ModeloConsulta.h"

namespace triador::cli {
namespace {

void Escreve(const CamposConsulta& c, bool json) {
    const std::pair<const char*, const std::string*> antes[] = {
        {"EdModelo", &c.EdModelo},
        {"EdSerie", &c.EdSerie},
        {"EdNumero", &c.EdNumero},
        {"Edemissao", &c.Edemissao},
        {"EdDestinatario", &c.EdDestinatario},
        {"EdNumeroReferencia", &c.EdNumeroReferencia},
        {"EdCNPJ", &c.EdCNPJ},
        {"EdIE", &c.EdIE},
        {"EdLogradouro1", &c.EdLogradouro1},
        {"EdLogradouro2", &c.EdLogradouro2}};
    const std::pair<const char*, const std::string*> depois[] = {
        {"EdBCICMS", &c.EdBCICMS},     {"EdICMS", &c.EdICMS},
        {"EdIsentas", &c.EdIsentas},   {"EdOutras", &c.EdOutras},
        {"EdTotal", &c.EdTotal},       {"EdHash", &c.EdHash},
        {"EdSituacao", &c.EdSituacao}, {"EdNotaFiscal", &c.EdNotaFiscal}};
    if (json) {
        EscritorJson j(std::cout);
        j.AbreObjeto();
        for (const auto& [nome, valor] : antes) j.Par(nome, *valor);
        j.Chave("Detalhe").AbreLista();
        for (const std::string& linha : c.Detalhe) j.Valor(linha);
        j.FechaLista();
        for (const auto& [nome, valor] : depois) j.Par(nome, *valor);
        j.FechaObjeto();
        return;
    }
    for (const auto& [nome, valor] : antes) std::cout << nome << ": " << *valor << "\n";
    for (const std::string& linha : c.Detalhe) std::cout << "Detalhe: " << linha << "\n";
    for (const auto& [nome, valor] : depois) std::cout << nome << ": " << *valor << "\n";
}

// Opens the set, then looks the number up as typed in the lookup window.
Resultado Consulta(const std::string& controle, const std::string& nota, bool json) {
    DialogosTerminal dialogos;
    ModeloPrincipal principal(dialogos, SeparadoresDoLocal());
    const auto consulta = ConsultaNota(principal, dialogos, controle, nota, json);
    if (!consulta) return Resultado::Recusado;
    Escreve(consulta->campos, json);
    return Resultado::Feito;
}

}  // namespace

void RegistraConsultar(LinhaDeComando& linha) {
    auto controle = std::make_shared<std::string>();
    auto nota = std::make_shared<std::string>();
    auto json = std::make_shared<bool>(false);
    auto* cmd =
        linha.Registra("consultar", "Mostra uma nota fiscal do volume aberto",
                       [controle, nota, json] { return Consulta(*controle, *nota, *json); });
    cmd->add_option("controle", *controle, "Arquivo de controle e identificação (*C.*)")
        ->required();
    cmd->add_option("--nota", *nota, "Número da nota fiscal")->required();
    cmd->add_flag("--json", *json, "Saída em JSON");
}

}  // namespace triador::cli
