// triador-cli extrair: open, validate, then the extraction batch of the chosen UFs.
#include <iostream>
#include <memory>
#include <vector>

#include "cli/BarraTerminal.h"
#include "cli/Comandos.h"
#include "cli/Sinais.h"
#include "cli/Terminal.h"
#include "extraction/LoteExtracao.h"
#include "extraction/TabelaUF.h"
#include "validation/ValidaVolume.h"

namespace triador::cli {
namespace {

// The batch's outcome on standard output as the window shows it: each refusal, then the
// summary (with what was put right in the destination); a failure on standard error, what was
// put right still on standard output. Status 3 when a UF was refused, 4 when one failed.
Termino ImprimeLote(const ResultadoLote& resultado) {
    if (auto fim = ImprimeFim(resultado, false)) return *fim;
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
        return Termino::Falha;
    }
    std::cout << TextoNoTerminal(TextoResumo(lote)) << "\n";
    return lote.AlgumaRecusada() ? Termino::Recusado : Termino::Feito;
}

Termino Extrai(const std::string& controle, const std::vector<std::string>& ufs,
               const std::string& destino) {
    auto aberto = AbreOuRecusa(controle, false);
    if (!aberto) return Termino::Recusado;
    VolumeAberto& volume = aberto->volume;
    const Separadores separadores = SeparadoresDoLocal();
    const sinais::Cancelavel cancelavel;
    // The same gate as the window's Extract command: only a confirmed validation.
    AcompanhaValidacao acompanha;
    acompanha.parar = sinais::Parada();
    const ResultadoValidacao r = ValidaVolume(volume, separadores, acompanha);
    if (r.veredicto != Veredicto::VeredictoConfirmado) {
        std::cout << "Veredicto: " << NomeVeredicto(r.veredicto) << "\n";
        for (const std::string& o : r.ocorrencias) std::cout << NomeNoTerminal(o) << "\n";
        std::cout << "Nada foi extraído.\n";
        return r.veredicto == Veredicto::VeredictoControleDivergente ? Termino::ControleDivergente
                                                                     : Termino::Inconsistente;
    }
    GuardaValidados(volume, r);
    BarraTerminal barra({"Geração", "Mestre", "Item", "Cadastro"});
    const ResultadoLote lote = ExtraiLote(volume, ufs, destino, &barra, sinais::Parada());
    if (lote.valor.cancelado) return Termino::Falha;  // main gives the signal's status
    return ImprimeLote(lote);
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
