// triador-cli extrair: open, validate, then the extraction batch of the chosen UFs.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

#include "Comandos.h"
#include "Terminal.h"
#include "app/ModeloPrincipal.h"
#include "extraction/ModeloExtrair.h"
#include "validation/ValidaVolume.h"

namespace triador::cli {
namespace {

// The run's title and its record pass on standard error, when that is a terminal.
class PainelTerminal : public PainelExtracao {
  public:
    void Mostra(const std::string& titulo) override {
        titulo_ = titulo;
        ultimo_ = -1;
        std::cerr << titulo << (tty_ ? "" : "\n") << std::flush;
    }
    void Geracao(std::int64_t maximo, std::int64_t feito) override {
        const int pct = maximo > 0 ? static_cast<int>(feito * 100 / maximo) : 100;
        if (!tty_ || pct == ultimo_) return;
        ultimo_ = pct;
        std::cerr << "\r" << titulo_ << " " << pct << "%" << std::flush;
    }
    void Esconde() override {
        if (tty_ && !titulo_.empty()) std::cerr << "\n";
        titulo_.clear();
    }
    void Inicia(CanalProgresso, std::int64_t) override {}
    void Avanca(CanalProgresso, std::int64_t) override {}

  private:
    bool tty_ = ::isatty(2) != 0;
    std::string titulo_;
    int ultimo_ = -1;
};

Resultado Extrai(const std::string& controle, const std::vector<std::string>& ufs,
                 const std::string& destino) {
    DialogosTerminal dialogos;
    ModeloPrincipal principal(dialogos, SeparadoresDoLocal());
    // Absolute paths: the batch makes the volume's folder the working folder after each UF.
    if (!AbreOuRecusa(principal, dialogos, std::filesystem::absolute(controle).string(), false))
        return Resultado::Recusado;
    // The same gate as the window's Extract command: only a confirmed validation.
    const ResultadoValidacao r = ValidaVolume(principal.volume, principal.separadores());
    if (r.veredicto != Veredicto::VeredictoConfirmado) {
        std::cout << "Veredicto: " << NomeVeredicto(r.veredicto) << "\n";
        for (const std::string& o : r.ocorrencias) std::cout << o << "\n";
        std::cout << "Nada foi extraído.\n";
        return r.veredicto == Veredicto::VeredictoControleDivergente ? Resultado::ControleDivergente
                                                                     : Resultado::Inconsistente;
    }
    std::string memoria = std::filesystem::absolute(destino).lexically_normal().string();
    ModeloExtrair extrair(principal, memoria, {});
    extrair.EdNomeDiretorio = memoria;
    for (const std::string& uf : ufs) extrair.Estado(uf).marcado = true;
    dialogos.imprimeNaHora = true;
    PainelTerminal painel;
    extrair.BtExtrairClick(&painel);
    return Resultado::Feito;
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
