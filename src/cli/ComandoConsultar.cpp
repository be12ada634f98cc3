/*
 * Implements the consultar command, which opens a set, looks up one invoice number the way the
 * lookup window does, and prints its fields plus each Detalhe line, as JSON or as text.
 * ConsultaOuRecusa is also the lookup step of the espelho command, so both commands refuse and
 * find invoices the same way.
 */
#include <iostream>
#include <memory>

#include "cli/Comandos.h"
#include "cli/Json.h"
#include "cli/SaidaCampos.h"
#include "cli/Terminal.h"
#include "lookup/ConfereConsulta.h"
#include "lookup/ConsultaNota.h"

namespace triador::cli {
namespace {

void Escreve(const CamposConsulta& c, bool json) {
    if (json) {
        EscritorJson j(std::cout);
        j.AbreObjeto();
        // In JSON, Detalhe becomes an array of strings that follows the ordinary fields.
        ParesCampos(j, c).Chave("Detalhe").AbreLista();
        for (const std::string& linha : c.Detalhe) j.Valor(linha);
        j.FechaLista().FechaObjeto();
        return;
    }
    LinhasCampos(std::cout, c);
    for (const std::string& linha : c.Detalhe) std::cout << "Detalhe: " << linha << "\n";
}

}  // namespace

// The volume is checked before any lookup. If the check produces any warning, only the first
// warning's text is printed and the lookup is refused. Otherwise the number is looked up under the
// volume's issuer using the locale's separators; nullopt means the refusal or failure has already
// been printed.
std::optional<CamposConsulta> ConsultaOuRecusa(const VolumeAberto& volume, const std::string& nota,
                                               bool json) {
    const ConferenciaConsulta conferencia = ConfereConsulta(volume);
    if (!conferencia.avisos.empty()) {
        ImprimeRecusa(conferencia.avisos.front().texto, json);
        return std::nullopt;
    }
    ResultadoConsulta r = ConsultaNota(volume, Emitente(volume), nota, SeparadoresDoLocal());
    // When ImprimeFim reports an end, it has already printed the message, so the caller only has
    // to stop.
    if (ImprimeFim(r, json)) return std::nullopt;
    return std::move(r.valor);
}

namespace {

// Opens the set, then looks the number up as typed in the lookup window.
Termino Consulta(const std::string& controle, const std::string& nota, bool json) {
    const auto aberto = AbreOuRecusa(controle, json);
    if (!aberto) return Termino::Recusado;
    const auto campos = ConsultaOuRecusa(aberto->volume, nota, json);
    if (!campos) return Termino::Recusado;
    Escreve(*campos, json);
    return Termino::Feito;
}

}  // namespace

void RegistraConsultar(LinhaDeComando& linha) {
    auto controle = std::make_shared<std::string>();
    auto nota = std::make_shared<std::string>();
    auto json = std::make_shared<bool>(false);
    auto* cmd =
        linha.Registra("consultar", "Mostra uma nota fiscal do volume aberto",
                       [controle, nota, json] { return Consulta(*controle, *nota, *json); });
    cmd->add_option("controle", *controle,
                    "Arquivo de controle (*C.*), ou Mestre, Item ou Destinatário")
        ->required();
    cmd->add_option("--nota", *nota, "Número da nota fiscal")->required();
    cmd->add_flag("--json", *json, "Saída em JSON");
}

}  // namespace triador::cli
