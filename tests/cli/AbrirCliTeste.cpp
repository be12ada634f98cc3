// triador-cli abrir: the summary of a generated set, a refusal exactly as the box shows it, a
// control file that cannot be read, a set opened by a data file.
#include <gtest/gtest.h>

#include <filesystem>

#include "ConjuntoResumo.h"
#include "GeradorVolume.h"
#include "formats/Md5.h"
#include "opening/CamposPrincipal.h"
#include "support/Arquivos.h"
#include "support/Cli.h"
#include "support/PastaTemporaria.h"

using namespace triador;

namespace {

// A path between single quotes for the shell.
std::string Aspas(const std::filesystem::path& caminho) {
    // No escaping is done; the quotes keep a path with spaces as one shell word.
    std::string texto(1, '\'');
    texto += caminho.string();
    texto += '\'';
    return texto;
}

teste::SaidaPrograma Executa(const std::string& argumentos) {
    // Arguments may carry shell redirections, since the whole line goes to the shell.
    return teste::ExecutaCli("abrir " + argumentos);
}

class AbrirCli : public ::testing::Test {
  protected:
    void SetUp() override {
        gerador::OpcoesVolume o;
        o.pasta = pasta.Caminho();
        // A fresh set of five default documents for each test, in its own temporary folder.
        gerado = gerador::GeraVolume(o, std::vector<gerador::DocumentoGerado>(5));
    }
    std::string Controle() const { return Aspas(gerado.controle); }

    teste::PastaTemporaria pasta;
    gerador::VolumeGerado gerado;
};

}  // namespace

TEST_F(AbrirCli, ResumoComOs34CamposEOLeiaute) {
    const teste::SaidaPrograma json = Executa(Controle() + " --json");
    ASSERT_EQ(json.status, 0) << json.texto;
    // Each field named by the main window must appear as a JSON key with a string value.
    for (const auto& c : CamposPrincipal::Nomeados()) {
        std::string chave(1, '"');
        chave += c.nome;
        chave += "\": \"";
        EXPECT_NE(json.texto.find(chave), std::string::npos) << c.nome;
    }
    // Fixed values: five documents give numbers 1 to 5, and the leading spaces show values are
    // printed as the fields display them, padding included.
    for (const char* par : {"\"VersaoLayout\": \"v_02\"", "\"EdValControle\": \"   consistente\"",
                            "\"EdVersao\": \"          2.09\"",
                            "\"EdFaixaNumeracao\": \"Faixa de numeração: 000.000.001 a "
                            "000.000.005\""})
        EXPECT_NE(json.texto.find(par), std::string::npos) << par << "\n" << json.texto;

    // Without --json the same fields print as "name: value" lines.
    const teste::SaidaPrograma texto = Executa(Controle());
    EXPECT_EQ(texto.status, 0);
    EXPECT_NE(texto.texto.find("\nEdFuncaoItem: Detalhamento\n"), std::string::npos);
    EXPECT_NE(texto.texto.find("\nVersaoLayout: v_02\n"), std::string::npos);
}

TEST_F(AbrirCli, RecusaComOTextoDaCaixa) {
    // Without its Item file the set is refused with status 3. In JSON each CR LF is escaped; in
    // text they become LF and the trailing pair becomes a single newline.
    std::filesystem::remove(gerado.item);
    const std::string item = gerado.item.filename().string();
    const teste::SaidaPrograma json = Executa(Controle() + " --json");
    EXPECT_EQ(json.status, 3);
    EXPECT_EQ(json.texto, "{\"recusa\": \" ERRO: \\r\\n\\r\\nArquivo de Itens (" + item +
                              ") não localizado...\\r\\n\\r\\n\"}\n");
    const teste::SaidaPrograma texto = Executa(Controle());
    EXPECT_EQ(texto.status, 3);
    EXPECT_EQ(texto.texto, " ERRO: \n\nArquivo de Itens (" + item + ") não localizado...\n");
}

TEST_F(AbrirCli, ControleIlegivelFalhaNoErroPadrao) {
    const std::string falta = (pasta / "NAOEXISTEC.001").string();
    // stderr is sent to the captured stream and stdout discarded, so the text holds only the
    // error, which must name the file.
    const teste::SaidaPrograma s = Executa(Aspas(falta) + " 2>&1 >/dev/null");
    EXPECT_EQ(s.status, 4);
    EXPECT_NE(s.texto.find(falta), std::string::npos) << s.texto;
}

// By a data file, the digests and totals come from reading the files: the fields the main
// window shows after its summary.
TEST(AbrirCliDados, ChavesETotaisDosArquivosLidos) {
    teste::PastaTemporaria pasta;
    gerador::OpcoesVolume o;
    o.pasta = pasta.Caminho();
    o.versao = "2017";
    const gerador::VolumeGerado g = gerador::GeraVolume(o, teste::DocumentosResumo("2017"));
    // The set is opened by its Item file rather than by the control file.
    const teste::SaidaPrograma s = Executa(Aspas(g.item) + " --json");
    ASSERT_EQ(s.status, 0) << s.texto;
    // Digests are computed here from the file bytes, so only the totals are fixed strings; the
    // negative EdIsentas keeps its padding.
    const std::string pares[] = {
        "\"EdHashMestre\": \"" + MD5HexTexto(teste::LeArquivo(g.mestre)) + "\"",
        "\"EdHashItem\": \"" + MD5HexTexto(teste::LeArquivo(g.item)) + "\"",
        "\"EdHashCadastro\": \"" + MD5HexTexto(teste::LeArquivo(g.cadastro)) + "\"",
        "\"EdBCICMS\": \"         3,00\"",
        "\"EdICMS\": \"         0,54\"",
        "\"EdIsentas\": \"        -0,02\"",
        "\"EdOutras\": \"         0,08\"",
        "\"EdTotal\": \"         2,93\"",
        "\"VersaoLayout\": \"2017\""};
    for (const std::string& par : pares)
        EXPECT_NE(s.texto.find(par), std::string::npos) << par << "\n" << s.texto;
}
