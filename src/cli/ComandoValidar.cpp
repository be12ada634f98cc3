#include <unistd.h>

#include <array>
#include <cstdio>
#include <iostream>
#include <memory>
#include <mutex>

#include "Comandos.h"
#include "Json.h"
#include "Terminal.h"
#include "app/ModeloPrincipal.h"
#include "formats/Texto.h"
#include "validation/ModeloValida.h"
#include "validation/ValidaVolume.h"

namespace triador::cli {
namespace {

// The Open's refusal is kept; nothing is asked.
// The five bars as percentages on one terminal line, redrawn when one of them moves.
class BarraTerminal : public AcompanhaValidacao {
  public:
    ~BarraTerminal() override {
        if (desenhou_) std::fputs("\r\033[K", stderr);
    }
    void Inicia(BarraValidacao barra, std::int64_t maximo) override {
        std::lock_guard<std::mutex> trava(trava_);
        maximos_[Indice(barra)] = maximo;
        Desenha(barra, 0);
    }
    void Avanca(BarraValidacao barra, std::int64_t feito) override {
        const std::int64_t maximo = maximos_[Indice(barra)];
        const int pc = maximo > 0 ? static_cast<int>(feito * 100 / maximo) : 100;
        if (pc == cache_[Indice(barra)]) return;
        std::lock_guard<std::mutex> trava(trava_);
        Desenha(barra, pc);
    }

  private:
    static std::size_t Indice(BarraValidacao b) { return static_cast<std::size_t>(b); }
    void Desenha(BarraValidacao barra, int pc) {
        cache_[Indice(barra)] = pc;
        std::fprintf(stderr,
                     "\rMestre: chave %3d%% soma %3d%% | Item: chave %3d%% soma %3d%% | "
                     "Cadastro: chave %3d%%",
                     cache_[0], cache_[1], cache_[2], cache_[3], cache_[4]);
        std::fflush(stderr);
        desenhou_ = true;
    }
    std::mutex trava_;
    std::array<std::int64_t, 5> maximos_{};
    std::array<int, 5> cache_{};
    bool desenhou_ = false;
};

// CR LF and lone CR as the line breaks of a terminal.
void EscreveJson(const ResultadoValidacao& r) {
    EscritorJson j(std::cout);
    j.AbreObjeto().Chave("ocorrencias").AbreLista();
    for (const std::string& o : r.ocorrencias) j.Valor(o);
    j.FechaLista()
        .Par("veredicto", NomeVeredicto(r.veredicto))
        .Par("controleCalculado", r.controleCalculado)
        .Par("controleInformado", Cp1252ParaUtf8(r.controleInformado));
    j.Chave("situacao")
        .AbreObjeto()
        .Par("Mestre", r.mestre.situacao)
        .Par("Item", r.item.situacao)
        .Par("Cadastro", r.cadastro.situacao)
        .FechaObjeto();
    j.Chave("campos").AbreObjeto();
    for (const auto& [nome, campo] : r.campos.Lista()) j.Par(nome, campo->texto);
    j.FechaObjeto().Chave("vermelhos").AbreLista();
    for (const auto& [nome, campo] : r.campos.Lista())
        if (campo->vermelho) j.Valor(nome);
    j.FechaLista().FechaObjeto();
}

Resultado Valida(const std::string& controle, bool json, const std::string& relatorio) {
    DialogosTerminal dialogos;
    ModeloPrincipal principal(dialogos, SeparadoresDoLocal());
    if (!AbreOuRecusa(principal, dialogos, controle, json)) return Resultado::Recusado;
    ResultadoValidacao r;
    std::unique_ptr<BarraTerminal> barra;
    if (::isatty(STDERR_FILENO)) barra = std::make_unique<BarraTerminal>();
    try {
        ValidaVolume(principal.volume, principal.separadores(), r, barra.get());
    } catch (...) {
        barra.reset();
        if (!json)
            for (const std::string& o : r.ocorrencias) std::cout << o << "\n";
        throw;
    }
    barra.reset();
    if (!relatorio.empty()) GravaRelatorio(relatorio, r.ocorrencias);
    if (json) {
        EscreveJson(r);
    } else {
        for (const std::string& o : r.ocorrencias) std::cout << o << "\n";
        std::cout << "Veredicto: " << NomeVeredicto(r.veredicto)
                  << " - controle calculado: " << r.controleCalculado << "\n";
    }
    switch (r.veredicto) {
        case Veredicto::VeredictoConfirmado:
            return Resultado::Feito;
        case Veredicto::VeredictoInconsistente:
            return Resultado::Inconsistente;
        case Veredicto::VeredictoControleDivergente:
            return Resultado::ControleDivergente;
        case Veredicto::Nenhum:
            break;
    }
    return Resultado::Falha;
}

}  // namespace

void RegistraValidar(LinhaDeComando& linha) {
    auto controle = std::make_shared<std::string>();
    auto relatorio = std::make_shared<std::string>();
    auto json = std::make_shared<bool>(false);
    auto* cmd = linha.Registra(
        "validar", "Valida os arquivos Mestre, Item e Destinatário de um volume",
        [controle, relatorio, json] { return Valida(*controle, *json, *relatorio); });
    cmd->add_option("controle", *controle, "Arquivo de controle e identificação (*C.*)")
        ->required();
    cmd->add_flag("--json", *json, "Saída em JSON");
    cmd->add_option("--relatorio", *relatorio,
                    "Grava as ocorrências neste arquivo (Windows-1252, CR LF)");
}

}  // namespace triador::cli
