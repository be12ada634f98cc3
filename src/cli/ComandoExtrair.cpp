// triador-cli extrair: open, validate, then the extraction batch of the chosen UFs.
#include <iostream>
#include <memory>
#include <vector>

#include "cli/BarraTerminal.h"
#include "cli/Comandos.h"
#include "cli/Sinais.h"
#include "cli/Status.h"
#include "cli/Terminal.h"
#include "extraction/LoteExtracao.h"
#include "extraction/TabelaUF.h"
#include "validation/ValidaVolume.h"

namespace triador::cli {
namespace {

// How a batch that ran to its end ends: 3 when a UF was refused, 4 when one failed.
Termino TerminoDoLote(const ResultadoLote& resultado) {
    if (resultado.Falhou() || resultado.valor.QueFalhou()) return Termino::Falha;
    if (resultado.Recusado() || resultado.valor.AlgumaRecusada()) return Termino::Recusado;
    return Termino::Feito;
}

// The batch's outcome on standard output as the window shows it: each refusal, then the
// summary (with what was put right in the destination); a failure on standard error, what was
// put right still on standard output.
void ImprimeLote(const ResultadoLote& resultado) {
    if (ImprimeFim(resultado, false)) return;
    const LoteExtracao& lote = resultado.valor;
    for (const ExtracaoUF& uf : lote.ufs)
        if (const Recusa* recusa = uf.Recusado())
            std::cout << TextoNoTerminal(recusa->texto) << "\n";
    for (const ExtracaoUF& uf : lote.ufs)
        if (uf.Feito() && uf.valor.Gravada())
            std::cout << "UF " << uf.uf
                      << " extraída: " << NomeNoTerminal(uf.valor.controle.string()) << "\n";
    if (const ExtracaoUF* falhou = lote.QueFalhou()) {
        const std::string retomadas = TextoRetomadas(lote);
        if (!retomadas.empty()) std::cout << TextoNoTerminal(retomadas);
        std::cout.flush();
        std::cerr << TextoNoTerminal(falhou->Falhou()->texto) << "\n";
        return;
    }
    std::cout << TextoNoTerminal(TextoResumo(lote)) << "\n";
}

// What a stopped batch says on standard error.
std::string TextoParado(const LoteExtracao& lote) {
    return TextoNoTerminal(TextoInterrupcao(lote)) + "\n";
}

Termino Extrai(const std::string& controle, const std::vector<std::string>& ufs,
               const std::string& destino) {
    auto aberto = AbreControleOuRecusa(controle, false);
    if (!aberto) return Termino::Recusado;
    VolumeAberto& volume = aberto->volume;
    const Separadores separadores = SeparadoresDoLocal();
    const sinais::Cancelavel cancelavel;
    LoteExtracao antes;
    antes.pedidas = OrdemDasMarcadas(ufs);
    sinais::Relato relato(TextoParado(antes));
    // The same gate as the window's Extract command: only a confirmed validation.
    AcompanhaValidacao acompanha;
    acompanha.parar = sinais::Parada();
    ResultadoValidacao r;
    try {
        r = ValidaVolume(volume, separadores, acompanha);
    } catch (const ExecucaoCancelada&) {
        relato.Escreve();
        return Termino::Falha;  // main gives the signal's status
    }
    if (r.veredicto != Veredicto::VeredictoConfirmado) {
        std::cout << "Veredicto: " << NomeVeredicto(r.veredicto) << "\n";
        for (const std::string& o : r.ocorrencias) std::cout << NomeNoTerminal(o) << "\n";
        std::cout << "Nada foi extraído.\n";
        return r.veredicto == Veredicto::VeredictoControleDivergente ? Termino::ControleDivergente
                                                                     : Termino::Inconsistente;
    }
    GuardaValidados(volume, r);
    BarraTerminal barra({"Geração", "Mestre", "Item", "Cadastro"});
    AcompanhaLote lote;
    lote.progresso = &barra;
    lote.parar = sinais::Parada();
    // Each set in place is in the report before the next UF starts.
    lote.aposUF = [&relato](const LoteExtracao& ate) { relato.Atualiza(TextoParado(ate)); };
    const ResultadoLote resultado = ExtraiLote(volume, ufs, destino, lote);
    if (resultado.valor.cancelado) {
        relato.Atualiza(TextoParado(resultado.valor));
        relato.Escreve();
        return Termino::Falha;  // main gives the signal's status
    }
    // Every UF is in place: a signal from now on changes neither the output nor the status.
    const Termino termino = TerminoDoLote(resultado);
    sinais::Conclui(StatusSaida(termino));
    ImprimeLote(resultado);
    return termino;
}

}  // namespace

void RegistraExtrair(LinhaDeComando& linha) {
    auto controle = std::make_shared<std::string>();
    auto ufs = std::make_shared<std::vector<std::string>>();
    auto destino = std::make_shared<std::string>();
    auto* cmd = linha.Registra(
        "extrair", "Valida o volume e extrai as operações das UF escolhidas (Convênio ICMS 52/05)",
        [controle, ufs, destino] { return Extrai(*controle, *ufs, *destino); });
    cmd->add_option("controle", *controle, "Arquivo de controle e identificação (*C.*)")
        ->required();
    std::vector<std::string> codigos;
    for (const LinhaUF& l : TabelaUF()) codigos.emplace_back(l.codigo);
    cmd->add_option("--uf", *ufs, "UF a extrair, separadas por vírgula (SP,RJ,...)")
        ->required()
        ->delimiter(',')
        ->transform(CLI::IsMember(codigos, CLI::ignore_case));
    cmd->add_option("--destino", *destino, "Diretório de destino")->required();
}

}  // namespace triador::cli
