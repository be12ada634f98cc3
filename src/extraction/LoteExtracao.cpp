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
    const ResultadoExtracao r =
        ExtraiUF(volume, codigo, linha.rotulo, destino.string(), progresso, parar);
    switch (r.situacao) {
        case ResultadoExtracao::Situacao::Extraida:
            uf.situacao = ExtracaoUF::Situacao::Extraida;
            uf.controle = r.controle;
            uf.divergencias = r.divergencias;
            break;
        case ResultadoExtracao::Situacao::Recusada:
            uf.situacao = ExtracaoUF::Situacao::Recusada;
            uf.recusa = r.recusa;
            break;
        case ResultadoExtracao::Situacao::SemMestre:
            break;
    }
    return uf;
}

}  // namespace

std::vector<std::string> ResultadoLote::Extraidas() const {
    std::vector<std::string> codigos;
    for (const ExtracaoUF& u : ufs)
        if (u.situacao == ExtracaoUF::Situacao::Extraida) codigos.push_back(u.uf);
    return codigos;
}

const ExtracaoUF* ResultadoLote::Falha() const {
    for (const ExtracaoUF& u : ufs)
        if (u.situacao == ExtracaoUF::Situacao::Falhou) return &u;
    return nullptr;
}

bool ResultadoLote::AlgumaRecusada() const {
    for (const ExtracaoUF& u : ufs)
        if (u.situacao == ExtracaoUF::Situacao::Recusada) return true;
    return false;
}

ResultadoLote ExtraiLote(const VolumeAberto& volume, const std::vector<std::string>& marcadas,
                         const std::string& destino, Progresso* progresso, std::stop_token parar,
                         const Relogio& relogio) {
    ResultadoLote lote;
    lote.inicio = lote.fim = Agora(relogio);
    if (marcadas.empty()) {
        lote.recusa = Recusa{std::string(kNenhumaUF), TipoCaixa::Erro};
        return lote;
    }
    const std::string pasta = std::string(TiraBrancos(destino));
    if (pasta.empty()) {
        lote.recusa = Recusa{std::string(kSemDestino), TipoCaixa::Erro};
        return lote;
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
        } catch (const std::exception& e) {
            ExtracaoUF falhou;
            falhou.uf = std::string(codigo);
            falhou.situacao = ExtracaoUF::Situacao::Falhou;
            falhou.falha = *e.what() ? e.what() : "falha";
            lote.ufs.push_back(std::move(falhou));
            break;
        }
    }
    lote.fim = Agora(relogio);
    return lote;
}

std::string AvisoDivergencia(const ExtracaoUF& uf) {
    if (uf.divergencias.empty()) return {};
    std::string campos;
    for (const std::string& d : uf.divergencias) campos += (campos.empty() ? "" : ", ") + d;
    return "Atenção: UF " + uf.uf + " - os totais dos arquivos Mestre e Item extraídos não " +
           "conferem (" + campos + "); a validação do volume extraído o apontará como " +
           "inconsistente.";
}

std::string TextoResumo(const ResultadoLote& lote) {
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
    for (const ExtracaoUF& uf : lote.ufs) {
        const std::string aviso = AvisoDivergencia(uf);
        if (!aviso.empty()) texto += aviso + "\r";
    }
    return texto;
}

HorarioExecucao HorarioLote(const ResultadoLote& lote) {
    const auto duracao = std::chrono::duration_cast<std::chrono::seconds>(lote.fim - lote.inicio);
    return {SegundosDoDia(lote.inicio), SegundosDoDia(lote.fim), duracao.count()};
}

std::string HoraLonga(std::chrono::system_clock::time_point instante) {
    return TextoHora(SegundosDoDia(instante));
}

std::string DuracaoLonga(std::chrono::system_clock::duration duracao) {
    return TextoDuracaoSegundos(std::chrono::duration_cast<std::chrono::seconds>(duracao).count());
}

}  // namespace triador
