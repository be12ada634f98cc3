#include "validation/ModeloValida.h"

#include <cerrno>
#include <cstdio>
#include <memory>

#include "formats/Arquivo.h"
#include "formats/Erros.h"
#include "formats/Texto.h"

namespace triador {

ModeloValida::ModeloValida(ModeloPrincipal& principal, Dialogos& dialogos)
    : principal_(principal), dialogos_(dialogos) {}

void ModeloValida::Iniciar() {
    campos = CamposValidacao{};
    Mensagem.clear();
    relatorios = false;
    barraVisivel = false;
    Avisa();
}

bool ModeloValida::Comeca() {
    if (executando) return false;
    Iniciar();
    executando = true;
    barraVisivel = true;
    principal_.estados.extrair = false;
    principal_.Notifica();
    Avisa();
    return true;
}

void ModeloValida::MostraSecao(const ResultadoValidacao& parcial) {
    campos = parcial.campos;
    Mensagem = parcial.ocorrencias;
    CamposPrincipal& p = principal_.campos;
    if (!parcial.mestre.situacao.empty()) p.EdValMestre = parcial.mestre.situacao;
    if (!parcial.item.situacao.empty()) p.EdValItem = parcial.item.situacao;
    if (!parcial.cadastro.situacao.empty()) p.EdValCadastro = parcial.cadastro.situacao;
    principal_.Notifica();
    Avisa();
}

void ModeloValida::Conclui(const ResultadoValidacao& r) {
    MostraSecao(r);
    switch (r.veredicto) {
        case Veredicto::VeredictoInconsistente:
            relatorios = true;
            Avisa();
            dialogos_.Erro(TextoVeredicto(r));
            break;
        case Veredicto::VeredictoControleDivergente:
            dialogos_.Erro(TextoVeredicto(r));
            break;
        case Veredicto::VeredictoConfirmado:
            dialogos_.Informacao(TextoVeredicto(r));
            principal_.estados.extrair = true;
            principal_.Notifica();
            break;
        case Veredicto::Nenhum:
            break;
    }
    executando = false;
    barraVisivel = false;
    Avisa();
}

void ModeloValida::Interrompe(const ResultadoValidacao& parcial) {
    MostraSecao(parcial);
    executando = false;
    barraVisivel = false;
    Avisa();
}

void ModeloValida::Falha(const ResultadoValidacao& parcial, const std::string& mensagem) {
    Interrompe(parcial);
    dialogos_.Erro(mensagem);
}

void ModeloValida::BValidarClick(AcompanhaValidacao* progresso) {
    if (!Comeca()) return;
    ResultadoValidacao r;
    try {
        ValidaVolume(principal_.volume, principal_.separadores(), r, progresso);
    } catch (...) {
        Interrompe(r);
        throw;
    }
    Conclui(r);
}

std::vector<std::string> ModeloValida::LinhasImpressao() const {
    std::vector<std::string> linhas{" ", " "};
    for (const std::string& m : Mensagem) linhas.push_back(std::string(10, ' ') + m);
    return linhas;
}

std::string ModeloValida::TextoCopia() const {
    std::string texto;
    for (std::size_t i = 0; i < Mensagem.size(); ++i) {
        if (i > 0) texto += "\r\n";
        texto += Mensagem[i];
    }
    return texto;
}

std::string ModeloValida::NomeProposto() const {
    return "Erros " + principal_.campos.EdFileMestre + ".txt";
}

void ModeloValida::BSalvarClick() {
    const auto caminho = dialogos_.EscolheArquivoSalvar(
        "Salvar Mensagens", "Arquivo Texto (*.txt)|*.txt|Qualquer Arquivo (*.*)|*.*",
        NomeProposto(), principal_.volume.PastaVolume);
    if (!caminho) return;
    GravaRelatorio(*caminho, Mensagem);
}

void GravaRelatorio(const std::filesystem::path& caminho, const std::vector<std::string>& linhas) {
    std::string bytes;
    for (const std::string& l : linhas) bytes += Utf8ParaCp1252(l) + "\r\n";
    const auto falha = [&caminho](const char* acao) {
        throw ErroArquivo(MensagemErroArquivo(acao, caminho, errno));
    };
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(caminho.c_str(), "wb"),
                                                      &std::fclose);
    if (!f) falha("criar");
    if (std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) falha("gravar");
    if (std::fclose(f.release()) != 0) falha("gravar");
}

}  // namespace triador
