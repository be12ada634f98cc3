/*
 * Runs an extraction batch one UF at a time and builds the texts of the boxes shown after it.
 * ExtraiLote refuses an empty selection or a blank destination, fixes the destination as an
 * absolute, normalised path, and puts the checked UFs in extraction order. It hands each UF to
 * UmaUF, which turns what ExtraiUFEm raises into that UF's own result. The batch stops at a stop
 * request, at an ExecucaoCancelada raised out of UmaUF, or right after the first UF that failed.
 * The query methods and text builders only read the finished LoteExtracao.
 */
#include "extraction/LoteExtracao.h"

#include <algorithm>

#include "extraction/ExtraiUF.h"
#include "extraction/TabelaUF.h"
#include "formats/Campos.h"

namespace fs = std::filesystem;

namespace triador {
namespace {

ExtracaoUF UmaUF(const VolumeAberto& volume, std::string_view codigo, const fs::path& destino,
                 Progresso* progresso, const std::stop_token& parar) {
    // The code comes from OrdemDasMarcadas, so it is always one listed in OrdemExtracao.
    const LinhaUF& linha = TabelaUF()[static_cast<std::size_t>(IndiceUF(codigo))];
    ExtracaoUF uf;
    uf.uf = std::string(codigo);
    // What was put right in the folder stays in the result when the UF then fails.
    try {
        ExtraiUFEm(uf, volume, codigo, linha.rotulo, destino.string(), progresso, parar);
    } catch (...) {
        // Only fim is replaced: valor keeps the retomadas that ExtraiUFEm recorded before the
        // throw.
        uf.fim = FalhaOuCancela(std::current_exception());
    }
    return uf;
}

std::string Lista(const std::vector<std::string>& codigos) {
    std::string texto;
    // {"SP", "RJ"} gives "SP, RJ"; an empty list gives "".
    for (std::size_t i = 0; i < codigos.size(); ++i) texto += (i ? ", " : "") + codigos[i];
    return texto;
}

// The UFs whose volumes were written and where, or that none was.
std::string TextoGravadas(const LoteExtracao& lote) {
    const std::vector<std::string> gravadas = lote.Extraidas();
    // "\r" ends each line of the box text.
    if (gravadas.empty()) return "Nenhum volume foi gravado.\r";
    return "Volumes gravados para: " + Lista(gravadas) + "\rDestino: " + lote.destino.string() +
           "\r";
}

std::string Avisos(const LoteExtracao& lote) {
    std::string texto;
    for (const ExtracaoUF& uf : lote.ufs) {
        const std::string aviso = AvisoDivergencia(uf);
        if (!aviso.empty()) texto += aviso + "\r";
    }
    return texto;
}

}  // namespace

std::vector<std::string> LoteExtracao::Extraidas() const {
    std::vector<std::string> codigos;
    for (const ExtracaoUF& u : ufs)
        if (u.Feito() && u.valor.Gravada()) codigos.push_back(u.uf);
    return codigos;
}

// Takes in UFs that never ran after a stop or failure, as well as those that ran without a set in
// place.
std::vector<std::string> LoteExtracao::NaoGravadas() const {
    const std::vector<std::string> gravadas = Extraidas();
    std::vector<std::string> codigos;
    for (const std::string& uf : pedidas)
        if (std::find(gravadas.begin(), gravadas.end(), uf) == gravadas.end())
            codigos.push_back(uf);
    return codigos;
}

// The loop in ExtraiLote breaks right after a failed UF, so at most one fails, and it is the last.
const ExtracaoUF* LoteExtracao::QueFalhou() const {
    for (const ExtracaoUF& u : ufs)
        if (u.Falhou()) return &u;
    return nullptr;
}

std::vector<std::string> LoteExtracao::Retomadas() const {
    std::vector<std::string> textos;
    // Failed UFs count too, since their valor survives the failure.
    for (const ExtracaoUF& u : ufs)
        textos.insert(textos.end(), u.valor.retomadas.begin(), u.valor.retomadas.end());
    return textos;
}

std::string TextoRetomadas(const LoteExtracao& lote) {
    std::string texto;
    for (const std::string& r : lote.Retomadas()) texto += r + "\r";
    return texto;
}

bool LoteExtracao::AlgumaRecusada() const {
    for (const ExtracaoUF& u : ufs)
        if (u.Recusado()) return true;
    return false;
}

// Walks OrdemExtracao rather than marcadas, so a code checked twice appears once and a code
// outside that order is dropped.
std::vector<std::string> OrdemDasMarcadas(const std::vector<std::string>& marcadas) {
    std::vector<std::string> codigos;
    for (std::string_view codigo : OrdemExtracao())
        if (std::find(marcadas.begin(), marcadas.end(), codigo) != marcadas.end())
            codigos.emplace_back(codigo);
    return codigos;
}

ResultadoLote ExtraiLote(const VolumeAberto& volume, const std::vector<std::string>& marcadas,
                         const std::string& destino, const AcompanhaLote& acompanha) {
    const std::stop_token& parar = acompanha.parar;
    ResultadoLote resultado;
    LoteExtracao& lote = resultado.valor;
    // Setting both ends here gives a refused batch a zero duration.
    lote.inicio = lote.fim = Agora(acompanha.relogio);
    if (marcadas.empty()) {
        resultado.fim = Recusa{std::string(kNenhumaUF), TipoCaixa::Erro};
        return resultado;
    }
    const std::string pasta = std::string(TiraBrancos(destino));
    if (pasta.empty()) {
        resultado.fim = Recusa{std::string(kSemDestino), TipoCaixa::Erro};
        return resultado;
    }
    // A relative folder is resolved against the current working folder, once, before any UF runs.
    lote.destino = fs::absolute(pasta).lexically_normal();
    lote.pedidas = OrdemDasMarcadas(marcadas);
    for (const std::string& codigo : lote.pedidas) {
        // Checked only between UFs: a stop arriving after the last UF leaves cancelado false.
        if (parar.stop_requested()) {
            lote.cancelado = true;
            break;
        }
        try {
            lote.ufs.push_back(UmaUF(volume, codigo, lote.destino, acompanha.progresso, parar));
        } catch (const ExecucaoCancelada&) {
            lote.cancelado = true;
            break;
        }
        // The observer sees each UF, a failed one included, before the loop breaks on it.
        if (acompanha.aposUF) acompanha.aposUF(lote);
        if (lote.ufs.back().Falhou()) break;
    }
    lote.fim = Agora(acompanha.relogio);
    return resultado;
}

std::string AvisoDivergencia(const ExtracaoUF& uf) {
    if (uf.valor.divergencias.empty()) return {};
    std::string campos;
    // The separator goes in only once campos holds something, giving "ICMS, Valor Total".
    for (const std::string& d : uf.valor.divergencias) campos += (campos.empty() ? "" : ", ") + d;
    return "Atenção: UF " + uf.uf + " - os totais dos arquivos Mestre e Item extraídos não " +
           "conferem (" + campos + "); a validação do volume extraído o apontará como " +
           "inconsistente.";
}

std::string TextoResumo(const LoteExtracao& lote) {
    return "Extração de arquivos concluída!\r\r" + TextoHorario("extração", HorarioLote(lote)) +
           "\r\r" + TextoGravadas(lote) + TextoRetomadas(lote) + Avisos(lote);
}

std::string TextoInterrupcao(const LoteExtracao& lote) {
    std::string texto = "Extração de arquivos interrompida!\r\r" + TextoGravadas(lote);
    const std::vector<std::string> faltam = lote.NaoGravadas();
    if (!faltam.empty()) texto += "Volumes não gravados para: " + Lista(faltam) + "\r";
    return texto + TextoRetomadas(lote) + Avisos(lote);
}

HorarioExecucao HorarioLote(const LoteExtracao& lote) {
    // duration_cast truncates: a 2.9-second batch reports 2.
    const auto duracao = std::chrono::duration_cast<std::chrono::seconds>(lote.fim - lote.inicio);
    return {SegundosDoDia(lote.inicio), SegundosDoDia(lote.fim), duracao.count()};
}

}  // namespace triador
