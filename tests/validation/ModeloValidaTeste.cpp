#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <sstream>

#include "VolumeTeste.h"
#include "formats/Erros.h"
#include "formats/Registros.h"
#include "support/Arquivos.h"
#include "validation/RelatorioValidacao.h"

using namespace triador;
using namespace triador::teste;

namespace {

// Records every report of the five bars; called from two threads.
struct Barras : Progresso {
    std::mutex trava;
    std::map<BarraValidacao, std::int64_t> maximos;
    std::map<BarraValidacao, std::vector<std::int64_t>> avancos;
    std::function<void()> aoAvancar;
    void Inicia(int b, std::int64_t m) override {
        std::lock_guard<std::mutex> l(trava);
        maximos[static_cast<BarraValidacao>(b)] = m;
    }
    void Avanca(int b, std::int64_t f) override {
        {
            std::lock_guard<std::mutex> l(trava);
            avancos[static_cast<BarraValidacao>(b)].push_back(f);
        }
        if (aoAvancar) aoAvancar();
    }
};

}  // namespace

TEST(ModeloValida, CincoBarrasESecoesNaOrdem) {
    std::vector<gerador::DocumentoGerado> documentos;
    for (int k = 0; k < 40; ++k) documentos.push_back(gerador::DocumentoVariado(k, 4));
    VolumeTeste t(documentos);
    t.Abre();
    std::filesystem::remove(t.volume.cadastro);  // a finding in the third section
    Barras barras;
    std::vector<std::size_t> ocorrenciasPorSecao;
    const Inscricao inscricao = t.valida.Observa([&] {
        const std::size_t n = t.valida.Mensagem.size();
        if (ocorrenciasPorSecao.empty() || ocorrenciasPorSecao.back() != n)
            ocorrenciasPorSecao.push_back(n);
    });
    t.Valida(&barras);

    const std::int64_t mestres = 40;
    const std::int64_t itens = std::filesystem::file_size(t.volume.item) / 256;
    EXPECT_EQ(barras.maximos[BarraValidacao::ChaveMestre], mestres * 260);
    EXPECT_EQ(barras.maximos[BarraValidacao::SomaMestre], mestres - 1);
    EXPECT_EQ(barras.maximos[BarraValidacao::ChaveItem], itens * 256 / 10);
    EXPECT_EQ(barras.maximos[BarraValidacao::SomaItem], itens - 1);
    EXPECT_EQ(barras.maximos.count(BarraValidacao::ChaveCadastro), 0u);
    // Each record's index once, in order, before it is summed.
    for (auto [barra, n] : {std::pair{BarraValidacao::SomaMestre, mestres},
                            std::pair{BarraValidacao::SomaItem, itens}}) {
        std::vector<std::int64_t> esperado;
        for (std::int64_t i = 0; i < n; ++i) esperado.push_back(i);
        EXPECT_EQ(barras.avancos[barra], esperado);
    }
    EXPECT_EQ(barras.avancos[BarraValidacao::ChaveMestre].back(), mestres * 260);
    EXPECT_EQ(barras.avancos[BarraValidacao::ChaveItem].back(), itens * 256 / 10);
    // Cleared at the start; the Cadastro section shows the first finding, the cross-checks the
    // second.
    EXPECT_EQ(ocorrenciasPorSecao, (std::vector<std::size_t>{0, 1, 2}));
}

// Each verdict: one box of its kind, the report commands, Extract and the main window's
// situation column.
TEST(ModeloValida, BotoesDeRelatorioPorVeredicto) {
    struct Caso {
        const char* nome;
        std::function<void(VolumeTeste&)> prepara;
        bool relatorios, extrair;
        TipoCaixa caixa;
        std::string situacoes[3];  // Mestre, Item, Cadastro
    };
    const std::string ok = kSituacaoConsistente, erro = kSituacaoInconsistente;
    const std::vector<Caso> casos = {
        {"confirmado", [](VolumeTeste&) {}, false, true, TipoCaixa::Informacao, {ok, ok, ok}},
        {"inconsistente",
         [](VolumeTeste& t) { std::filesystem::remove(t.volume.cadastro); },
         true,
         false,
         TipoCaixa::Erro,
         {erro, ok, erro}},
        {"controle divergente",
         [](VolumeTeste& t) { t.principal.volume.RegistroControle.replace(726, 6, "ABCDEF"); },
         false,
         false,
         TipoCaixa::Erro,
         {ok, ok, ok}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        VolumeTeste t;
        t.Abre();
        c.prepara(t);
        t.Valida();
        EXPECT_EQ(t.valida.relatorios, c.relatorios);
        EXPECT_EQ(t.principal.estados.extrair, c.extrair);
        ASSERT_EQ(t.dialogos.caixas.size(), 1u);
        EXPECT_EQ(t.dialogos.caixas[0].caixa, c.caixa);
        EXPECT_EQ(t.principal.campos.EdValMestre, c.situacoes[0]);
        EXPECT_EQ(t.principal.campos.EdValItem, c.situacoes[1]);
        EXPECT_EQ(t.principal.campos.EdValCadastro, c.situacoes[2]);
        EXPECT_FALSE(t.valida.barraVisivel);
        EXPECT_FALSE(t.valida.executando);
        EXPECT_FALSE(t.valida.campos.EdMestreQtde.texto.empty());
    }
}

// A run starts by clearing the window and turning Extract off; a second press while it goes on
// does nothing; "Cancelar" ends it with no verdict, Extract off, the window as it was shown, an
// information box saying so and no situation word of the earlier run in the main window.
TEST(ModeloValida, ComecaLimpandoEDesligandoExtrair_SegundaNaoComeca_CancelarSemVeredicto) {
    VolumeTeste t;
    t.Abre();
    std::filesystem::remove(t.volume.cadastro);
    t.Valida();
    ASSERT_FALSE(t.valida.Mensagem.empty());
    ASSERT_FALSE(t.principal.campos.EdValMestre.empty());  // the earlier run's word
    t.principal.estados.extrair = true;
    t.dialogos.caixas.clear();

    // The first bar report holds the run until the test has looked at the window.
    std::promise<void> solta;
    std::shared_future<void> soltou = solta.get_future().share();
    Barras barras;
    barras.aoAvancar = [soltou] { soltou.wait(); };
    ASSERT_TRUE(t.valida.BValidarClick(&barras));
    EXPECT_FALSE(t.principal.estados.extrair);
    EXPECT_EQ(t.principal.campos.EdValMestre, "");
    EXPECT_TRUE(t.valida.Mensagem.empty());
    EXPECT_TRUE(t.valida.barraVisivel);
    EXPECT_TRUE(t.valida.executando);
    EXPECT_FALSE(t.valida.relatorios);
    for (const auto& c : CamposValidacao::Nomeados()) {
        EXPECT_EQ(t.valida.campos.*c.membro, CampoValidacao{}) << c.nome;
    }
    EXPECT_FALSE(t.valida.BValidarClick(&barras));
    t.valida.BCancelarClick();
    solta.set_value();
    t.laco.ExecutaAte([&] { return !t.valida.executando; });
    ASSERT_EQ(t.dialogos.caixas.size(), 1u);
    EXPECT_EQ(t.dialogos.caixas[0].caixa, TipoCaixa::Informacao);
    EXPECT_EQ(t.dialogos.caixas[0].texto, kValidacaoCancelada);
    EXPECT_EQ(t.principal.campos.EdValMestre, "");
    EXPECT_EQ(t.principal.campos.EdValItem, "");
    EXPECT_EQ(t.principal.campos.EdValCadastro, "");
    EXPECT_TRUE(t.valida.Mensagem.empty());
    EXPECT_FALSE(t.valida.barraVisivel);
    EXPECT_FALSE(t.valida.relatorios);
    EXPECT_FALSE(t.principal.estados.extrair);
}

// A run stopped by a field that is not a number: its message in the error box, the findings
// made before it in the list, Extract off, the panel down and no report commands.
TEST(ModeloValida, FalhaDaExecucao_MostraAMensagemEMantemAsOcorrencias) {
    VolumeTeste t;
    t.Abre();
    t.Valida();  // confirmed: every situation "consistente", Extract on
    ASSERT_TRUE(t.principal.estados.extrair);
    ASSERT_FALSE(t.principal.campos.EdValCadastro.empty());
    t.dialogos.caixas.clear();
    // Second Item record, amount field "00000ABC000".
    for (int k = 0; k < 3; ++k)
        gerador::AlteraByte(t.volume.item, 256 + Item::Valor.coluna - 1 + 5 + k,
                            static_cast<char>('A' + k));
    t.Valida();
    ASSERT_EQ(t.dialogos.caixas.size(), 1u);
    EXPECT_EQ(t.dialogos.caixas[0].caixa, TipoCaixa::Erro);
    EXPECT_EQ(t.dialogos.caixas[0].texto,
              "'00000ABC000' is not a valid floating point value (arquivo SP0011207NI.001, "
              "registro 2, colunas 132-142)");
    ASSERT_EQ(t.valida.Mensagem.size(), 1u);
    EXPECT_EQ(t.valida.Mensagem[0].rfind("Erro: Item - Chave de Codificação Digital", 0), 0u)
        << t.valida.Mensagem[0];
    EXPECT_FALSE(t.principal.estados.extrair);
    EXPECT_EQ(t.principal.campos.EdValCadastro, "");  // not reached: no earlier run's word
    EXPECT_FALSE(t.valida.executando);
    EXPECT_FALSE(t.valida.barraVisivel);
    EXPECT_FALSE(t.valida.relatorios);
}

// The verdict box reports the times of the window's clock.
TEST(ModeloValida, VeredictoComAsHorasDoRelogioDaJanela) {
    std::tm h{};
    h.tm_year = 126, h.tm_mon = 2, h.tm_mday = 10, h.tm_hour = 23, h.tm_min = 59, h.tm_sec = 50;
    h.tm_isdst = -1;
    const auto hora = std::chrono::system_clock::from_time_t(std::mktime(&h));
    VolumeTeste t;
    t.Abre();
    t.valida.relogio = [hora] { return hora; };
    t.Valida();
    ASSERT_EQ(t.dialogos.caixas.size(), 1u);
    EXPECT_TRUE(t.dialogos.caixas[0].texto.starts_with(
        "Validação concluída!\r\rProcesso de validação iniciado às : 23:59:50 e concluído às : "
        "23:59:50 duração: 00:00:00\r\r"))
        << t.dialogos.caixas[0].texto;
}

TEST(ModeloValida, IniciarApagaOResultadoAnterior) {
    VolumeTeste t;
    t.Abre();
    std::filesystem::remove(t.volume.item);
    t.Valida();
    ASSERT_TRUE(t.valida.relatorios);
    t.valida.Iniciar();
    EXPECT_TRUE(t.valida.Mensagem.empty());
    EXPECT_FALSE(t.valida.relatorios);
    EXPECT_FALSE(t.valida.barraVisivel);
    for (const auto& c : CamposValidacao::Nomeados()) {
        EXPECT_EQ(t.valida.campos.*c.membro, CampoValidacao{}) << c.nome;
    }
}

TEST(ModeloValida, RelatorioImpressoECopiado) {
    VolumeTeste t;
    t.valida.Mensagem = {"um", "dois", "três"};
    EXPECT_EQ(
        t.valida.LinhasImpressao(),
        (std::vector<std::string>{" ", " ", "          um", "          dois", "          três"}));
    EXPECT_EQ(t.valida.TextoCopia(), "um\r\ndois\r\ntrês");
}

TEST(ModeloValida, SalvarGravaWindows1252ComCrLf_SubstituiOArquivo) {
    VolumeTeste t;
    t.Abre();
    std::filesystem::remove(t.volume.cadastro);
    t.Valida();
    const auto destino = t.pasta / "relatorio.txt";
    gerador::GravaArquivo(destino, std::string(5000, 'x'));  // replaced, not appended to
    t.dialogos.respostasSalvar.push_back(destino.string());
    t.valida.BSalvarClick();

    ASSERT_EQ(t.dialogos.escolhas.size(), 1u);
    EXPECT_EQ(t.dialogos.escolhas[0].filtro,
              "Arquivo Texto (*.txt)|*.txt|Qualquer Arquivo (*.*)|*.*");
    EXPECT_EQ(t.dialogos.escolhas[0].nomeProposto, "Erros SP0011207NM.001.txt");
    EXPECT_EQ(t.valida.PdfProposto(), "Validação SP0011207NC.001.pdf");  // printed to a file
    EXPECT_EQ(std::filesystem::path(t.dialogos.escolhas[0].pasta),
              t.volume.mestre.parent_path() / "")
        << "proposed beside the open set";
    EXPECT_EQ(teste::LeArquivo(destino),
              "Erro: Cadastro - Arquivo n\xE3o localizado.\r\n"
              "Erro: Mestre/Cadastro - Quantidade de registros do Cadastro diferente que a "
              "quantidade de registros Mestre.\r\n");

    // Cancelled dialog: nothing written.
    std::filesystem::remove(destino);
    t.valida.BSalvarClick();
    EXPECT_FALSE(std::filesystem::exists(destino));
}

TEST(ModeloValida, NomePropostoMantemBrancosDoNome) {
    VolumeTeste t;
    t.principal.campos.EdFileMestre = "RJ001 207NM.001";
    EXPECT_EQ(t.valida.NomeProposto(), "Erros RJ001 207NM.001.txt");
}

// "Salvar Mensagens" on one of the set's files, by its name or through a link: refused, the
// file as it was.
TEST(ModeloValida, SalvarSobreArquivoDoVolumeFalhaSemTocarNele) {
    VolumeTeste t;
    t.Abre();
    t.valida.Mensagem = {"Erro: x"};
    std::filesystem::create_symlink(t.volume.mestre, t.pasta / "atalho.txt");
    for (const auto& alvo : {t.volume.controle, t.volume.item, t.pasta / "atalho.txt"}) {
        const std::string antes = teste::LeArquivo(alvo);
        t.dialogos.respostasSalvar.push_back(alvo.string());
        EXPECT_THROW(t.valida.BSalvarClick(), ErroArquivo) << alvo;
        EXPECT_EQ(teste::LeArquivo(alvo), antes) << alvo;
    }
}

TEST(ModeloValida, SalvarEmPastaInexistenteFalhaComOCaminho) {
    VolumeTeste t;
    t.valida.Mensagem = {"x"};
    const auto destino = t.pasta / "nao-existe" / "r.txt";
    try {
        GravaRelatorio(destino, t.valida.Mensagem, {});
        ADD_FAILURE() << "no error";
    } catch (const ErroArquivo& e) {
        EXPECT_NE(std::string(e.what()).find(destino.string()), std::string::npos) << e.what();
    }
}
