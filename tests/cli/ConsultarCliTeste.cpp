/*
 * Checks consultar and espelho against the lookup window model. For each number, the command's
 * text must equal the model's fields printed by name. Refusals carry the window's message with
 * status 3, and espelho writes a PDF whose page objects are counted in the bytes. One fixture
 * opens a v_02 set by its control file; the other opens a 2017 set through its data files.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

#include "lookup/ApoioConsulta.h"
#include "lookup/ConsultaNota.h"
#include "lookup/ModeloConsulta.h"
#include "support/Arquivos.h"
#include "support/Cli.h"
#include "support/DialogosFalsos.h"
#include "support/PastaTemporaria.h"

using namespace triador;

namespace {

teste::SaidaPrograma Executa(const std::string& argumentos) {
    // The subcommand is part of the arguments here.
    return teste::ExecutaCli(argumentos);
}

// What `consultar` prints: the window model's fields by their names, then its item lines.
std::string TextoDaJanela(const CamposConsulta& c) {
    std::string t;
    for (const auto& campo : CamposConsulta::Nomeados())
        t += std::string(campo.nome) + ": " + c.*campo.membro + "\n";
    for (const std::string& l : c.Detalhe) t += "Detalhe: " + l + "\n";
    return t;
}

class ConsultarCli : public ::testing::Test {
  protected:
    void SetUp() override {
        gerador::OpcoesVolume o;
        o.pasta = pasta.Caminho();
        o.quantidade = 30;
        // Thirty documents whose content varies with the number k.
        o.documento = [](std::int64_t k) { return gerador::DocumentoVariado(k, 90); };
        gerado = gerador::GeraVolume(o);
        volume = teste::VolumeDe(gerado, "v_02");
        principal = teste::PrincipalDe(gerado);
    }
    std::string Controle() const { return "'" + gerado.controle.string() + "'"; }

    teste::PastaTemporaria pasta;
    gerador::VolumeGerado gerado;
    VolumeAberto volume;
    CamposPrincipal principal;
};

TEST_F(ConsultarCli, ConsultarMostraOQueAJanelaMostra) {
    teste::DialogosFalsos dialogos;
    // Brazilian separators, so amounts read like "-5,00" as the command prints them.
    ModeloConsulta janela(volume, dialogos, SeparadoresBrasileiros());
    // FormActivate runs once; each number is then typed in and EdNotaFiscalExit fills the fields
    // as leaving the box would.
    janela.FormActivate();
    // 1 and 30 are the two ends of the range.
    for (const char* numero : {"1", "6", "23", "30"}) {
        janela.campos.EdNotaFiscal = numero;
        janela.EdNotaFiscalExit();
        const teste::SaidaPrograma s = Executa("consultar " + Controle() + " --nota " + numero);
        EXPECT_EQ(s.status, 0) << numero;
        EXPECT_EQ(s.texto, TextoDaJanela(janela.campos)) << numero;
    }
    EXPECT_TRUE(dialogos.caixas.empty());

    const teste::SaidaPrograma json = Executa("consultar " + Controle() + " --nota 23 --json");
    EXPECT_EQ(json.status, 0);
    // rfind at position 0 checks a prefix: the JSON opens with the first named field.
    EXPECT_EQ(json.texto.rfind("{\"EdEEmitente\": ", 0), 0u) << json.texto;
    EXPECT_NE(json.texto.find("\"Detalhe\": [\""), std::string::npos);
    // The number is shown padded to nine digits.
    EXPECT_NE(json.texto.find("\"EdNotaFiscal\": \"000000023\""), std::string::npos);
}

TEST_F(ConsultarCli, ConsultarRecusaComAMensagemDaJanela) {
    // 31 is one past the last document, so the message names 30; a non-numeric "abc" gets the
    // first-number message instead.
    teste::SaidaPrograma s = Executa("consultar " + Controle() + " --nota 31 --json");
    EXPECT_EQ(s.status, 3);
    EXPECT_EQ(s.texto, "{\"recusa\": \"A última nota fiscal é 30\"}\n");
    s = Executa("consultar " + Controle() + " --nota abc");
    EXPECT_EQ(s.status, 3);
    EXPECT_EQ(s.texto, "A primeira nota fiscal é 1\n");
}

// A document of 1 + (22 * 7) % 179 = 155 lines: pages of 67, 86 and 2 lines.
TEST_F(ConsultarCli, EspelhoGravaUmPdfComAsPaginasDaNota) {
    const std::string pdf = (pasta / "nota.pdf").string();
    const teste::SaidaPrograma s =
        Executa("espelho " + Controle() + " --nota 23 --pdf '" + pdf + "'");
    ASSERT_EQ(s.status, 0) << s.texto;
    EXPECT_EQ(s.texto, "Nota Fiscal 000000023: 3 páginas em " + pdf + "\n");
    std::ifstream f(pdf, std::ios::binary);
    std::stringstream conteudo;
    conteudo << f.rdbuf();
    const std::string bytes = conteudo.str();
    ASSERT_EQ(bytes.rfind("%PDF", 0), 0u);
    // "[^s]" excludes the "/Pages" tree node, so only page objects are counted.
    const std::regex pagina("/Type\\s*/Page[^s]");
    const auto n = std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), pagina),
                                 std::sregex_iterator());
    EXPECT_EQ(n, 3);

    const teste::SaidaPrograma fora =
        Executa("espelho " + Controle() + " --nota 0 --pdf '" + pdf + "x'");
    EXPECT_EQ(fora.status, 3);
    EXPECT_EQ(fora.texto, "A primeira nota fiscal é 1\n");
    EXPECT_FALSE(std::filesystem::exists(pdf + "x"));
}

// A 2017 set given by one of its data files: 12 documents from number 1, some with a credit
// line; document 3 (index 2) ends with a negative total.
class ConsultarCli2017 : public ::testing::Test {
  protected:
    void SetUp() override {
        gerador::OpcoesVolume o;
        o.pasta = pasta.Caminho();
        o.versao = "2017";
        o.quantidade = 12;
        o.documento = [](std::int64_t k) { return gerador::DocumentoVariado(k, 3, true); };
        gerado = gerador::GeraVolume(o);
        // The volume is opened without the control file, from the Item file alone.
        volume = teste::AbrePorDados(gerado.item);
    }
    static std::string Aspas(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

    teste::PastaTemporaria pasta;
    gerador::VolumeGerado gerado;
    VolumeAberto volume;
};

TEST_F(ConsultarCli2017, ConsultarPorArquivoDeDados) {
    teste::DialogosFalsos dialogos;
    ModeloConsulta janela(volume, dialogos, SeparadoresBrasileiros());
    janela.FormActivate();
    for (const char* numero : {"1", "3", "12"}) {
        janela.campos.EdNotaFiscal = numero;
        janela.EdNotaFiscalExit();
        const teste::SaidaPrograma s =
            Executa("consultar " + Aspas(gerado.mestre) + " --nota " + numero);
        EXPECT_EQ(s.status, 0) << numero;
        EXPECT_EQ(s.texto, TextoDaJanela(janela.campos)) << numero;
    }
    EXPECT_TRUE(dialogos.caixas.empty());

    const teste::SaidaPrograma json =
        Executa("consultar " + Aspas(gerado.cadastro) + " --nota 3 --json");
    ASSERT_EQ(json.status, 0);
    // Expectations include an empty emitter, the negative total of document 3 and its padded
    // credit line.
    for (const std::string& trecho : std::vector<std::string>{
             "\"EdEEmitente\": \"\"", "\"EdEEndereco\": \"UF: SP\"",
             "\"EdEIE\": \"CNPJ:  12345678000195\"", "\"EdNotaFiscal\": \"000000003\"",
             "\"EdTotal\": \"        -5,00\"",
             "\"CREDITO POR INTERRUPCAO" + std::string(17, ' ') + "       -56,25"})
        EXPECT_NE(json.texto.find(trecho), std::string::npos) << trecho << "\n" << json.texto;
    EXPECT_EQ(json.texto.find("inválido"), std::string::npos) << json.texto;
}

TEST_F(ConsultarCli2017, EspelhoPorArquivoDeDados) {
    const std::string pdf = (pasta / "nota 3.pdf").string();
    const teste::SaidaPrograma s =
        Executa("espelho " + Aspas(gerado.item) + " --nota 3 --pdf '" + pdf + "'");
    ASSERT_EQ(s.status, 0) << s.texto;
    // One page gives the singular "página".
    EXPECT_EQ(s.texto, "Nota Fiscal 000000003: 1 página em " + pdf + "\n");
    std::ifstream f(pdf, std::ios::binary);
    std::stringstream conteudo;
    conteudo << f.rdbuf();
    EXPECT_EQ(conteudo.str().rfind("%PDF", 0), 0u);
}

// Without its Item file the set opens with a word on standard error, and the lookup is refused
// with the message the window shows.
TEST_F(ConsultarCli2017, SemArquivoItem) {
    std::filesystem::remove(gerado.item);
    // stderr is merged, so the opening warning comes first and the refusal line last.
    const teste::SaidaPrograma s = Executa("consultar " + Aspas(gerado.mestre) + " --nota 3 2>&1");
    EXPECT_EQ(s.status, 3);
    EXPECT_NE(
        s.texto.find("Arquivo Item \"" + gerado.item.filename().string() + "\" não localizado."),
        std::string::npos)
        << s.texto;
    EXPECT_TRUE(s.texto.ends_with("Arquivo Item de Documento Fiscal não localizado!\n")) << s.texto;
}

}  // namespace
