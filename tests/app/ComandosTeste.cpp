// Commands of the main window and their states: Close, Validate, Look up invoice, reopening,
// the summary.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "ConjuntoResumo.h"
#include "ConjuntoTeste.h"
#include "formats/Md5.h"
#include "formats/RegistroControle.h"
#include "lookup/ConfereConsulta.h"
#include "summary/ModeloResumo.h"
#include "support/Arquivos.h"
#include "support/LacoTeste.h"

using namespace triador;
using namespace triador::teste;

namespace {

bool Algum(const EstadosComando& e) { return e.validar || e.fechar || e.consultar || e.extrair; }

}  // namespace

TEST(Comandos, Inicio_SoAbrirEOsSempreAtivos) {
    ConjuntoTeste t;
    EXPECT_FALSE(Algum(t.modelo.estados));
    EXPECT_FALSE(t.modelo.BValidarClick());
    EXPECT_EQ(t.dialogos.Textos(), std::vector<std::string>{"Nenhum arquivo selecionado!"});
    EXPECT_EQ(t.dialogos.caixas[0].caixa, TipoCaixa::Erro);
}

TEST(Comandos, Fechar_EsvaziaOs34CamposEDesligaComandos) {
    ConjuntoTeste t;
    ASSERT_TRUE(t.Abre());
    t.modelo.estados.extrair = true;  // as after a confirmed validation
    int avisos = 0;
    const Inscricao inscricao = t.modelo.Observa([&avisos] { ++avisos; });
    t.modelo.BFecharClick();
    EXPECT_GT(avisos, 0);
    const auto lista = CamposPrincipal::Nomeados();
    EXPECT_EQ(lista.size(), 34u);
    for (const auto& c : lista) EXPECT_TRUE((t.modelo.campos.*c.membro).empty()) << c.nome;
    EXPECT_FALSE(Algum(t.modelo.estados));
    // The open set itself is kept; only the display is emptied.
    EXPECT_EQ(t.modelo.volume.VersaoLayout, "v_02");
    EXPECT_FALSE(t.modelo.BValidarClick());
}

TEST(Comandos, Reabrir_DesligaExtrair) {
    ConjuntoTeste t;
    ASSERT_TRUE(t.Abre());
    EXPECT_TRUE(t.modelo.BValidarClick());
    t.modelo.estados.extrair = true;
    t.modelo.campos.EdValMestre = "   consistente";
    ASSERT_TRUE(t.Abre());
    EXPECT_FALSE(t.modelo.estados.extrair);
    EXPECT_EQ(t.modelo.campos.EdValMestre, "...");
}

// After an Open that stops, for whatever reason, nothing can reach the refused record:
// Validate, Extract and Look up invoice stay off until an Open goes through.
TEST(Comandos, AberturaInterrompida_DesligaValidarExtrairEConsultar) {
    struct Caso {
        const char* nome;
        std::function<std::string(ConjuntoTeste&)> prepara;  // the control file to open
        bool excecao;
    };
    const std::vector<Caso> casos = {
        {"versão 2.08",
         [](ConjuntoTeste& r) {
             r.Altera(Controle::Versao, "208", true);
             return r.volume.controle.string();
         },
         false},
        {"arquivo Mestre sem Mestre ao lado",
         [](ConjuntoTeste& r) {
             std::filesystem::remove(r.volume.mestre);
             return r.volume.item.string();
         },
         false},
        {"arquivo de dados ausente",
         [](ConjuntoTeste& r) {
             std::filesystem::remove(r.volume.item);
             return r.volume.controle.string();
         },
         false},
        {"número inválido",
         [](ConjuntoTeste& r) {
             r.Altera(Controle::NumeroUltima, "00000X003");
             return r.volume.controle.string();
         },
         true},
        {"arquivo ilegível", [](ConjuntoTeste& r) { return (r.pasta / "NAOEXISTEC.001").string(); },
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ConjuntoTeste t;
        ASSERT_TRUE(t.Abre());
        ResultadoValidacao confirmado;
        confirmado.veredicto = Veredicto::VeredictoConfirmado;
        t.modelo.RecebeValidacao(confirmado);
        ASSERT_TRUE(t.modelo.estados.extrair);

        ConjuntoTeste recusado("v_01");
        const std::string controle = c.prepara(recusado);
        std::vector<bool> cursor;
        t.modelo.aoOcupar = [&cursor](bool ocupado) { cursor.push_back(ocupado); };
        t.dialogos.caixas.clear();
        if (c.excecao)
            EXPECT_THROW(t.modelo.Abre(controle), std::exception);
        else
            EXPECT_FALSE(t.modelo.Abre(controle));
        EXPECT_EQ(t.dialogos.caixas.size(), c.excecao ? 0u : 1u);
        EXPECT_EQ(cursor, (std::vector<bool>{true, false}));
        const EstadosComando& e = t.modelo.estados;
        EXPECT_FALSE(e.validar || e.extrair || e.consultar || e.totais);
        t.dialogos.caixas.clear();
        EXPECT_FALSE(t.modelo.BValidarClick());
        EXPECT_FALSE(t.modelo.NotaFiscal1Click());
        EXPECT_TRUE(t.dialogos.caixas.empty());

        ASSERT_TRUE(t.Abre());  // a good Open brings them back
        EXPECT_TRUE(e.validar && e.consultar && e.fechar && e.totais);
        EXPECT_FALSE(e.extrair);
    }
}

TEST(Comandos, NotaFiscal1Click_MensagensDeArquivos) {
    struct Caso {
        const char* nome;
        bool semMestre, semItem, semCadastro;
        std::vector<std::string> mensagens;
    } const casos[] = {
        {"completo", false, false, false, {}},
        {"sem Item", false, true, false, {"Arquivo Item de Documento Fiscal não localizado!"}},
        {"sem Cadastro",
         false,
         false,
         true,
         {"Arquivo Cadastro de Documento Fiscal não localizado!"}},
        {"sem Mestre nem Item",
         true,
         true,
         false,
         {"Arquivo Mestre de Documento Fiscal não localizado!"}},
        {"sem nenhum",
         true,
         true,
         true,
         {"Arquivo Mestre de Documento Fiscal não localizado!",
          "Arquivo Cadastro de Documento Fiscal não localizado!"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ConjuntoTeste t;
        ASSERT_TRUE(t.Abre());
        if (c.semMestre) std::filesystem::remove(t.volume.mestre);
        if (c.semItem) std::filesystem::remove(t.volume.item);
        if (c.semCadastro) std::filesystem::remove(t.volume.cadastro);
        EXPECT_TRUE(t.modelo.NotaFiscal1Click());  // the lookup window opens after the messages
        EXPECT_EQ(t.dialogos.Textos(), c.mensagens);
        for (const auto& caixa : t.dialogos.caixas) EXPECT_EQ(caixa.caixa, TipoCaixa::Erro);
    }
}

TEST(Comandos, ConfereConsulta_SemMestreApresentadoNaoAbre) {
    const ConferenciaConsulta c = ConfereConsulta(VolumeAberto{});
    EXPECT_FALSE(c.abre);
    EXPECT_EQ(c.avisos,
              std::vector<Recusa>{{"Arquivo Mestre de Documento Fiscal não apresentado!"}});
    ConjuntoTeste t;
    EXPECT_FALSE(t.modelo.NotaFiscal1Click());  // off before any Open
    EXPECT_TRUE(t.dialogos.caixas.empty());
}

TEST(Comandos, RecebeValidacao_SituacoesEExtrairSoComConfirmado) {
    struct Caso {
        const char* nome;
        Veredicto veredicto;
        bool extrair;
    } const casos[] = {
        {"sem veredicto (início ou interrupção)", Veredicto::Nenhum, false},
        {"inconsistente", Veredicto::VeredictoInconsistente, false},
        {"controle divergente", Veredicto::VeredictoControleDivergente, false},
        {"confirmado", Veredicto::VeredictoConfirmado, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ConjuntoTeste t;
        ASSERT_TRUE(t.Abre());
        t.modelo.estados.extrair = !c.extrair;
        int avisos = 0;
        const Inscricao inscricao = t.modelo.Observa([&avisos] { ++avisos; });
        ResultadoValidacao r;
        r.mestre.situacao = kSituacaoConsistente;
        r.cadastro.situacao = kSituacaoNaoLocalizado;  // the Item word stays empty
        r.veredicto = c.veredicto;
        t.modelo.RecebeValidacao(r);
        EXPECT_EQ(t.modelo.estados.extrair, c.extrair);
        EXPECT_EQ(t.modelo.campos.EdValMestre, kSituacaoConsistente);
        EXPECT_EQ(t.modelo.campos.EdValItem, "");  // no word of an earlier run stays
        EXPECT_EQ(t.modelo.campos.EdValCadastro, kSituacaoNaoLocalizado);
        EXPECT_EQ(avisos, 1);
    }
}

// A set opened by a data file: look-up, diagnosis and export on, Validate and Extract off (they
// need the control record); a missing Item file is said once; the recent list gets the file given.
TEST(Comandos, AberturaPorArquivoDeDados) {
    ConjuntoTeste t;
    ASSERT_TRUE(t.Abre());
    ASSERT_TRUE(t.modelo.estados.validar);
    std::filesystem::remove(t.volume.item);
    std::vector<std::string> abertos;
    t.modelo.aoAbrir = [&abertos](const std::string& c) { abertos.push_back(c); };
    ASSERT_TRUE(t.modelo.Abre(t.volume.cadastro.string()));
    const EstadosComando& e = t.modelo.estados;
    EXPECT_TRUE(e.consultar && e.diagnosticar && e.fechar && e.totais && e.exportar);
    EXPECT_FALSE(e.validar || e.extrair);
    ASSERT_EQ(t.dialogos.caixas.size(), 1u);
    EXPECT_EQ(t.dialogos.caixas[0].caixa, TipoCaixa::Informacao);
    EXPECT_NE(t.dialogos.caixas[0].texto.find(t.volume.item.filename().string()),
              std::string::npos);
    EXPECT_EQ(abertos, std::vector<std::string>{t.volume.cadastro.string()});
    EXPECT_EQ(t.modelo.campos.EdValItem, "não encontrado");
    EXPECT_TRUE(t.modelo.campos.EdFileControle.empty());
}

// The summary is asked for once after an Open by a data file, never after one by the control
// file or one that stops; Resumo is on while a set is shown.
TEST(Comandos, AberturaPorDadosPedeOResumo) {
    ConjuntoTeste t;
    int pedidos = 0;
    t.modelo.aoResumir = [&pedidos] { ++pedidos; };
    ASSERT_TRUE(t.Abre());
    EXPECT_EQ(pedidos, 0);
    EXPECT_TRUE(t.modelo.estados.resumir);
    ASSERT_TRUE(t.modelo.Abre(t.volume.item.string()));
    EXPECT_EQ(pedidos, 1);
    EXPECT_TRUE(t.modelo.estados.resumir);
    EXPECT_FALSE(t.modelo.Abre((t.pasta / "SP0011207NM.999").string()));
    EXPECT_EQ(pedidos, 1);
    EXPECT_FALSE(t.modelo.estados.resumir);
    ASSERT_TRUE(t.modelo.Abre(t.volume.mestre.string()));
    t.modelo.BFecharClick();
    EXPECT_FALSE(t.modelo.estados.resumir);
}

// Wired as the application wires it, the summary run after an Open by a data file fills the
// digests and totals; the fields of a set opened by its control file stay as its record has
// them, and a summary of another set changes nothing.
TEST(Comandos, RecebeResumo_ChavesETotaisDoConjuntoSemControle) {
    ConjuntoTeste t("v_02", "", DocumentosResumo("v_02"));
    LacoTeste laco;
    std::optional<ResumoConjunto> ultimo;
    ModeloResumo resumo(t.modelo.volume, t.dialogos, SeparadoresBrasileiros(), laco.Posta(),
                        [&](const ResumoConjunto& r) {
                            ultimo = r;
                            t.modelo.RecebeResumo(r);
                        });
    t.modelo.aoResumir = [&] {
        resumo.Reinicia();
        ASSERT_TRUE(resumo.BResumirClick());
        laco.ExecutaAte([&] { return !resumo.executando; });
    };
    ASSERT_TRUE(t.modelo.Abre(t.volume.item.string()));
    const CamposPrincipal& c = t.modelo.campos;
    EXPECT_EQ(c.EdHashItem, MD5HexTexto(LeArquivo(t.volume.item)));
    EXPECT_EQ(c.EdHashCadastro, MD5HexTexto(LeArquivo(t.volume.cadastro)));
    EXPECT_EQ(c.EdTotal, "         2,93");
    EXPECT_EQ(c.EdIsentas, "        -0,02");

    ASSERT_TRUE(ultimo);
    ResumoConjunto outro = *ultimo;
    outro.conjunto = "OUTRO";
    outro.calculado.mestre.ValorTotal = 1;
    t.modelo.RecebeResumo(outro);
    EXPECT_EQ(c.EdTotal, "         2,93");

    ASSERT_TRUE(t.Abre());
    const CamposPrincipal doControle = c;
    resumo.Reinicia();
    ASSERT_TRUE(resumo.BResumirClick());
    laco.ExecutaAte([&] { return !resumo.executando; });
    for (const auto& n : CamposPrincipal::Nomeados())
        EXPECT_EQ(c.*n.membro, doControle.*n.membro) << n.nome;
}
