// triador-cli resumo: the JSON of a set opened by a data file, the comparison with a control
// record and its status, refusals and failures.
#include <gtest/gtest.h>

#include <filesystem>

#include "ConjuntoResumo.h"
#include "formats/Md5.h"
#include "formats/RegistroControle.h"
#include "formats/Registros2017.h"
#include "support/Arquivos.h"
#include "support/Cli.h"
#include "support/ConjuntoAbertura.h"

using namespace triador;
using namespace triador::teste;

namespace {

namespace fs = std::filesystem;

SaidaPrograma Resumo(const fs::path& arquivo, const std::string& opcoes = "") {
    return ExecutaCli("resumo '" + arquivo.string() + "'" + opcoes);
}

std::string Arquivo(const char* tipo, const fs::path& caminho, std::int64_t registros) {
    return std::string("{\"tipo\": \"") + tipo + "\", \"nome\": \"" + caminho.filename().string() +
           "\", \"registros\": " + std::to_string(registros) +
           ", \"bytes\": " + std::to_string(fs::file_size(caminho)) + ", \"md5\": \"" +
           MD5HexTexto(LeArquivo(caminho)) + "\"}";
}

// The amounts of DocumentosResumo worked out by hand, over what is not cancelled.
const char* const kTotais =
    "\"totais\": {\"Mestre\": {\"ValorTotal\": \"2.93\", \"BCICMS\": \"3.00\", \"ICMS\": "
    "\"0.54\", \"Isentas\": \"-0.02\", \"Outros\": \"0.08\"}, \"Item\": {\"Valor\": \"3.00\", "
    "\"Descontos\": \"0.00\", \"Acrescimos\": \"-0.07\", \"BCICMS\": \"3.00\", \"ICMS\": "
    "\"0.54\", \"Isentas\": \"-0.02\", \"Outros\": \"0.08\"}}";

}  // namespace

TEST(ResumoCli, JsonDeUmConjunto2017PorArquivoDeDados) {
    const ConjuntoAbertura c("2017", "", DocumentosResumo("2017"));
    const gerador::VolumeGerado& g = c.volume;
    const SaidaPrograma s = Resumo(g.cadastro, " --json");
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(s.texto, "{\"conjunto\": \"" + g.cadastro.filename().string() +
                           "\", \"leiaute\": \"2017\", \"periodo\": \"1701\", \"arquivos\": [" +
                           Arquivo("Mestre", g.mestre, 4) + ", " + Arquivo("Item", g.item, 6) +
                           ", " + Arquivo("Destinatario", g.cadastro, 4) +
                           "], \"documentos\": 4, \"cancelados\": 1, \"primeiro\": {\"numero\": "
                           "\"000000001\", \"emissao\": \"2017-01-01\"}, \"ultimo\": "
                           "{\"numero\": \"000000004\", \"emissao\": \"2017-01-04\"}, " +
                           kTotais + "}\n");
}

// Without an Item file the set is read all the same: no Item entry and no Item totals.
TEST(ResumoCli, SemArquivoItem) {
    const ConjuntoAbertura c("2017", "", DocumentosResumo("2017"));
    fs::remove(c.volume.item);
    const SaidaPrograma s = Resumo(c.volume.mestre, " --json 2>/dev/null");
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(s.texto.find("\"tipo\": \"Item\""), std::string::npos) << s.texto;
    EXPECT_NE(s.texto.find(", \"Item\": null}}\n"), std::string::npos) << s.texto;
}

// By the control file: the declared figures under "controle", status 0 while they agree and 1
// once one of them is altered (the record resealed); the text names the figure.
TEST(ResumoCli, ControleDeclaradoEStatus) {
    ConjuntoAbertura c("v_02", "", DocumentosResumo("v_02"));
    SaidaPrograma s = Resumo(c.volume.controle, " --json");
    EXPECT_EQ(s.status, 0);
    const std::string declarado =
        ", \"controle\": {\"arquivos\": [{\"tipo\": \"Mestre\", \"nome\": \"" +
        c.volume.mestre.filename().string() + "\", \"registros\": 4, \"md5\": \"" +
        MD5HexTexto(LeArquivo(c.volume.mestre)) + "\"}";
    EXPECT_NE(s.texto.find(declarado), std::string::npos) << s.texto;
    EXPECT_NE(s.texto.find(std::string(kTotais) + "}}\n"), std::string::npos) << s.texto;
    s = Resumo(c.volume.controle);
    EXPECT_EQ(s.status, 0);
    EXPECT_NE(s.texto.find("\nArquivo de controle: todas as figuras conferem\n"), std::string::npos)
        << s.texto;

    c.Altera(Controle::MestreICMS, "00000000099999");
    s = Resumo(c.volume.controle);
    EXPECT_EQ(s.status, 1);
    EXPECT_NE(s.texto.find("\nMestre - ICMS: 0,54\n"), std::string::npos) << s.texto;
    EXPECT_NE(s.texto.find("\nArquivo de controle: 1 figura diverge\n"
                           "  Mestre - ICMS: calculado 0,54, no controle 999,99\n"),
              std::string::npos)
        << s.texto;
    s = Resumo(c.volume.controle, " --json");
    EXPECT_EQ(s.status, 1);
    EXPECT_NE(s.texto.find("\"ICMS\": \"999.99\""), std::string::npos) << s.texto;
}

// A set that does not open is refused (3); an amount that is not a number fails (4), naming the
// file on standard error.
TEST(ResumoCli, RecusaEFalha) {
    const ConjuntoAbertura c("2017", "", DocumentosResumo("2017"));
    SaidaPrograma s = Resumo(c.pasta / "SP0011207NX.001");
    EXPECT_EQ(s.status, 4) << s.texto;

    const fs::path semMestre = c.pasta / "outra";
    fs::create_directory(semMestre);
    fs::copy_file(c.volume.item, semMestre / c.volume.item.filename());
    s = Resumo(semMestre / c.volume.item.filename(), " --json");
    EXPECT_EQ(s.status, 3);
    EXPECT_TRUE(s.texto.starts_with("{\"recusa\": \"Arquivo Mestre \\\"")) << s.texto;

    Planta(c.volume.item, TipoArquivo::Item, "2017", 0, Item2017::Valor, "0000000000X");
    s = Resumo(c.volume.mestre, " 2>&1 >/dev/null");
    EXPECT_EQ(s.status, 4);
    EXPECT_NE(s.texto.find("(arquivo " + c.volume.item.filename().string() +
                           ", registro 1, colunas 134-144)"),
              std::string::npos)
        << s.texto;
}
