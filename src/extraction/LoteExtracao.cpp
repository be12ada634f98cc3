#include "extraction/LoteExtracao.h"

#include "extraction/ExtraiUF.h"
#include "extraction/TabelaUF.h"
#include "formats/Campos.h"

namespace fs = std::filesystem;

namespace triador {
namespace {

ExtracaoUF UmaUF(const VolumeAberto& volume, std::string_view codigo, const fs::path& destino,
                 Progresso* progresso, const std::stop_token& parar) {
    const LinhaUF& linha = TabelaUF()[static_cast<std::size_t>(IndiceUF(codigo))];
    ExtracaoUF uf;
    uf.uf = std::string(codigo);
    // What was put right in the folder stays in the result when the UF then fails.
    try {
        ExtraiUFEm(uf, volume, codigo, linha.rotulo, destino.string(), progresso, parar);
    } catch (...) {
        uf.fim = FalhaOuCancela(std::current_exception());
    }
    return uf;
}

}  // namespace

std::vector<std::string> LoteExtracao::Extraidas() const {
    std::vector<std::string> codigos;
    for (const ExtracaoUF& u : ufs)
        if (u.Feito() && u.valor.Gravada()) codigos.push_back(u.uf);
    return codigos;
}

const ExtracaoUF* LoteExtracao::QueFalhou() const {
    for (const ExtracaoUF& u : ufs)
        if (u.Falhou()) return &u;
    return nullptr;
}

std::vector<std::string> LoteExtracao::Retomadas() const {
    std::vector<std::string> textos;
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

ResultadoLote ExtraiLote(const VolumeAberto& volume, const std::vector<std::string>& marcadas,
                         const std::string& destino, Progresso* progresso, std::stop_token parar,
                         const Relogio& relogio) {
    ResultadoLote resultado;
    LoteExtracao& lote = resultado.valor;
    lote.inicio = lote.fim = Agora(relogio);
    if (marcadas.empty()) {
        resultado.fim = Recusa{std::string(kNenhumaUF), TipoCaixa::Erro};
        return resultado;
    }
    const std::string pasta = std::string(TiraBrancos(destino));
    if (pasta.empty()) {
        resultado.fim = Recusa{std::string(kSemDestino), TipoCaixa::Erro};
        return resultado;
    }
    lote.destino = fs::absolute(pasta).lexically_normal();
    for (std::string_view codigo : OrdemExtracao()) {
        bool marcada = false;
        for (const std::string& m : marcadas) marcada = marcada || m == codigo;
        if (!marcada) continue;
        if (parar.stop_requested()) {
            lote.cancelado = true;
            break;
        }
        try {
            lote.ufs.push_back(UmaUF(volume, codigo, lote.destino, progresso, parar));
        } catch (const ExecucaoCancelada&) {
            lote.cancelado = true;
            break;
        }
        if (lote.ufs.back().Falhou()) break;
    }
    lote.fim = Agora(relogio);
    return resultado;
}

std::string AvisoDivergencia(const ExtracaoUF& uf) {
    if (uf.valor.divergencias.empty()) return {};
    std::string campos;
    for (const std::string& d : uf.valor.divergencias) campos += (campos.empty() ? "" : ", ") + d;
    return "Atenção: UF " + uf.uf + " - os totais dos arquivos Mestre e Item extraídos não " +
           "conferem (" + campos + "); a validação do volume extraído o apontará como " +
           "inconsistente.";
}

std::string TextoResumo(const LoteExtracao& lote) {
    std::string texto = "Extração de arquivos concluída!\r\r" +
                        TextoHorario("extração", HorarioLote(lote)) + "\r\r";
    const std::vector<std::string> gravadas = lote.Extraidas();
    if (gravadas.empty()) {
        texto += "Nenhum volume foi gravado.\r";
    } else {
        texto += "Volumes gravados para: ";
        for (std::size_t i = 0; i < gravadas.size(); ++i) texto += (i ? ", " : "") + gravadas[i];
        texto += "\rDestino: " + lote.destino.string() + "\r";
    }
    texto += TextoRetomadas(lote);
    for (const ExtracaoUF& uf : lote.ufs) {
        const std::string aviso = AvisoDivergencia(uf);
        if (!aviso.empty()) texto += aviso + "\r";
    }
    return texto;
}

HorarioExecucao HorarioLote(const LoteExtracao& lote) {
    const auto duracao = std::chrono::duration_cast<std::chrono::seconds>(lote.fim - lote.inicio);
    return {SegundosDoDia(lote.inicio), SegundosDoDia(lote.fim), duracao.count()};
}

}  // namespace triador
