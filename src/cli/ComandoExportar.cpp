// triador-cli exportar: the records of sets into a SQLite database, CSV files, or both.
#include <iostream>
#include <memory>
#include <vector>

#include "cli/BarraTerminal.h"
#include "cli/Comandos.h"
#include "cli/Sinais.h"
#include "cli/Terminal.h"
#include "workbench/ExportaConjuntos.h"
#include "workbench/ExportaEntradas.h"

namespace triador::cli {
namespace {

// The option values of one run, filled in by CLI11 through the shared_ptr that RegistraExportar
// creates.
struct OpcoesExportar {
    std::vector<std::string> entradas;
    std::string sqlite, csv;
    bool acrescentar = false;
};

Termino Exportar(const OpcoesExportar& o) {
    // The two usage checks come before any input is opened, so a malformed command line never
    // reads any files.
    if (o.sqlite.empty() && o.csv.empty()) {
        std::cerr << "triador-cli exportar: diga onde gravar: --sqlite ARQUIVO, --csv PASTA, ou "
                     "os dois\n";
        return Termino::Uso;
    }
    if (o.acrescentar && o.sqlite.empty()) {
        std::cerr << "triador-cli exportar: --acrescentar só vale com --sqlite\n";
        return Termino::Uso;
    }
    const Separadores separadores = SeparadoresDoLocal();
    // All the inputs are opened first. A refusal or failure ends the command before the export
    // starts, while warnings go to standard error and do not stop it.
    const auto entradas = AbreEntradas(o.entradas, separadores);
    if (const auto termino = ImprimeFim(entradas, false)) return *termino;
    for (const std::string& aviso : entradas.valor.avisos)
        std::cerr << TextoNoTerminal(aviso) << "\n";

    PedidoExportacao pedido;
    pedido.conjuntos = entradas.valor.conjuntos;
    pedido.banco = o.sqlite;
    pedido.modo = o.acrescentar ? ModoBanco::Acrescenta : ModoBanco::Novo;
    pedido.pastaCsv = o.csv;
    // Cancelavel and Relato both live for the whole export; the Relato text is what gets written
    // if a signal stops Exporta.
    const sinais::Cancelavel cancelavel;
    sinais::Relato relato("triador-cli exportar: interrompido; nada foi gravado.\n");
    auto barra = std::make_unique<BarraTerminal>(std::vector<std::string>{"Registros", "Índices"});
    ResultadoExportacao r;
    // Exporta is given sinais::Parada(), and a stop shows up here as an ExecucaoCancelada
    // exception.
    try {
        r = Exporta(pedido, barra.get(), sinais::Parada());
    } catch (const ExecucaoCancelada&) {
        // The bar is destroyed before the interruption message is written, in both the cancelled
        // path and the normal path.
        barra.reset();
        relato.Escreve();
        return Termino::Falha;  // main gives the signal's status
    }
    barra.reset();
    if (const auto termino = ImprimeFim(r, false)) return *termino;
    // Everything is in place: a signal from now on changes neither the output nor the status.
    sinais::Conclui(StatusSaida(Termino::Feito));
    // The summary goes to standard error; the export itself prints nothing on standard output.
    std::cerr << "triador-cli exportar: " << TextoResumo(r.valor, separadores) << "\n";
    return Termino::Feito;
}

}  // namespace

void RegistraExportar(LinhaDeComando& linha) {
    auto o = std::make_shared<OpcoesExportar>();
    auto* cmd = linha.Registra("exportar",
                               "Grava os registros de volumes num banco SQLite e em arquivos CSV",
                               [o] { return Exportar(*o); });
    // The entrada option collects every positional argument, so one run can export several sets.
    cmd->add_option("entrada", o->entradas,
                    "Arquivos de controle (*C.*), arquivos de dados, ou pastas: cada conjunto "
                    "nelas")
        ->required();
    OpcaoDeSaida(cmd, "--sqlite", o->sqlite,
                 "Grava neste banco SQLite as tabelas mestre, item e destinatario (e as que as "
                 "explicam)");
    OpcaoDeSaida(cmd, "--csv", o->csv,
                 "Grava nesta pasta mestre.csv, item.csv, destinatario.csv e problemas.csv "
                 "(UTF-8, ';')");
    cmd->add_flag("--acrescentar", o->acrescentar,
                  "Junta os conjuntos ao banco que já existe (sem ela, um banco existente é "
                  "recusado)");
}

}  // namespace triador::cli
