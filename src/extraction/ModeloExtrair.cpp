#include "extraction/ModeloExtrair.h"

#include <cstdio>
#include <ctime>

#include "extraction/ArquivoIni.h"

namespace triador {
namespace {

std::string DoisDigitos(long long h, long long m, long long s) {
    char texto[48];
    std::snprintf(texto, sizeof texto, "%02lld:%02lld:%02lld", h, m, s);
    return texto;
}

}  // namespace

// Marks the batch as running and clears the mark on every way out, telling the view both times.
struct ModeloExtrair::Execucao {
    ModeloExtrair& m;
    explicit Execucao(ModeloExtrair& modelo) : m(modelo) {
        m.emExecucao = true;
        m.Notifica();
    }
    ~Execucao() {
        m.emExecucao = false;
        m.Notifica();
    }
};

std::string HoraLonga(std::chrono::system_clock::time_point instante) {
    const std::time_t t = std::chrono::system_clock::to_time_t(instante);
    std::tm local{};
    localtime_r(&t, &local);
    return DoisDigitos(local.tm_hour, local.tm_min, local.tm_sec);
}

std::string DuracaoLonga(std::chrono::system_clock::duration duracao) {
    long long s = std::chrono::duration_cast<std::chrono::seconds>(duracao).count() % 86400;
    if (s < 0) s += 86400;
    return DoisDigitos(s / 3600, s / 60 % 60, s % 60);
}

ModeloExtrair::ModeloExtrair(ModeloPrincipal& principal, std::string& destino,
                             std::filesystem::path arquivoIni)
    : principal_(principal), destino_(destino), arquivoIni_(std::move(arquivoIni)) {}

EstadoUF& ModeloExtrair::Estado(std::string_view codigo) {
    return ufs.at(static_cast<std::size_t>(IndiceUF(codigo)));
}

void ModeloExtrair::FormLoad() {
    const ArquivoIni ini(arquivoIni_);
    destino_ = ini.LeTexto("Diretorio", "Destino", destino_);
    for (std::size_t i = 0; i < ufs.size(); ++i) {
        const std::string_view codigo = TabelaUF()[i].codigo;
        ufs[i].habilitado = ini.LeBooleano("SIGNATARIA", codigo, false);
        ufs[i].marcado = ini.LeBooleano("UF", codigo, false);
    }
    EdNomeDiretorio = destino_;
    foco = "BtExtrair";
    Notifica();
}

void ModeloExtrair::BtSelTudoClick() {
    for (EstadoUF& uf : ufs)
        if (uf.habilitado) uf.marcado = true;
    Notifica();
}

void ModeloExtrair::BtDesmacarClick() {
    for (EstadoUF& uf : ufs) uf.marcado = false;
    Notifica();
}

void ModeloExtrair::DirectoryListBox1Change(const std::string& pasta) {
    EdNomeDiretorio = pasta;
    destino_ = pasta;
    Notifica();
}

void ModeloExtrair::BtEscolheDiretorioClick() {
    if (auto pasta = principal_.dialogos().EscolhePasta(EdNomeDiretorio))
        DirectoryListBox1Change(std::filesystem::absolute(*pasta).string());
}

void ModeloExtrair::BtExtrairClick(PainelExtracao* painel) {
    if (emExecucao) return;
    Dialogos& dialogos = principal_.dialogos();
    const auto inicio = relogio();
    auto fim = inicio;
    bool algumaMarcada = false;
    {
        Execucao execucao(*this);
        for (std::string_view codigo : OrdemExtracao()) {
            if (!Estado(codigo).marcado) continue;
            algumaMarcada = true;
            const LinhaUF& linha = TabelaUF()[static_cast<std::size_t>(IndiceUF(codigo))];
            const ResultadoExtracao r =
                ExtraiUF(principal_.volume, codigo, linha.rotulo, EdNomeDiretorio, painel);
            foco = "BtSair";
            if (r.situacao == ResultadoExtracao::Situacao::Recusada) {
                Notifica();
                dialogos.Erro(r.mensagem);
            }
            // The working folder is the volume's folder again after every run.
            std::error_code erro;
            if (!principal_.volume.PastaVolume.empty())
                std::filesystem::current_path(principal_.volume.PastaVolume, erro);
        }
        fim = relogio();
    }
    if (!algumaMarcada) {
        dialogos.Erro(std::string(kNenhumaUF));
        return;
    }
    dialogos.Informacao("Extração de arquivos concluída!\r\rProcesso de extração iniciado às : " +
                        HoraLonga(inicio) + " e concluído às : " + HoraLonga(fim) +
                        " duração: " + DuracaoLonga(fim - inicio) + "\r\r");
}

bool ModeloExtrair::BtSairClick() {
    ArquivoIni ini(arquivoIni_);
    ini.Escreve("Informação", "Versão", kVersaoIni);
    ini.Escreve("Informação", "Descrição", kDescricaoIni);
    ini.Escreve("Informação", "Direitos", kDireitosIni);
    ini.Escreve("Diretorio", "destino", destino_);
    for (std::string_view codigo : OrdemGravacao())
        ini.EscreveBooleano("UF", codigo, Estado(codigo).marcado);
    return true;
}

}  // namespace triador
