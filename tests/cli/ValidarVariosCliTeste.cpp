// validar over several sets: one line per set, a tally, the worst status.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

#include "VolumeTeste.h"
#include "cli/Json.h"
#include "formats/RegistroControle.h"
#include "support/Arquivos.h"
#include "support/Cli.h"

using namespace triador;
using namespace triador::teste;

namespace {

SaidaPrograma Executa(const std::string& argumentos) {
    return ExecutaCli("validar " + argumentos + " 2>&1");
}

void Inconsistente(VolumeTeste& t) { t.AlteraControle(Controle::ItemDescontos, "00000000000600"); }
void Recusado(VolumeTeste& t) { t.AlteraControle(Controle::Versao, "208"); }
void Confirmado(VolumeTeste&) {}

const std::string kAchado =
    "Erro: Item - Divergência entre a somatória de Descontos calculado: 5,00 e o informado no "
    "arquivo controle: 6,00";
const std::string kRecusa =
    "Os arquivos foram validados pela versão (2.08)...  Utilize o validador versão 2.09 para "
    "validar e gerar o arquivo de controle.";

// Sets prepared in turn, each in its own folder.
std::vector<std::unique_ptr<VolumeTeste>> Volumes(
    const std::vector<std::function<void(VolumeTeste&)>>& preparos) {
    std::vector<std::unique_ptr<VolumeTeste>> volumes;
    for (const auto& prepara : preparos) {
        volumes.push_back(std::make_unique<VolumeTeste>());
        prepara(*volumes.back());
    }
    return volumes;
}

}  // namespace

// Files and folders mixed: a folder stands for its control file; a line per set with its
// first finding, then the tally.
TEST(ValidarVariosCli, UmaLinhaPorVolumeEContagem) {
    const auto v = Volumes({Confirmado, Inconsistente, Recusado});
    const std::string c0 = v[0]->volume.controle.string();
    const std::string c1 = v[1]->volume.controle.string();
    const std::string c2 = v[2]->volume.controle.string();
    const SaidaPrograma s = Executa(c0 + " " + v[1]->pasta.Caminho().string() + " " + c2);
    EXPECT_EQ(s.status, 3);
    EXPECT_EQ(s.texto, c0 + "\tConfirmado\t\n" + c1 + "\tInconsistente\t" + kAchado + "\n" + c2 +
                           "\tRecusado\t" + kRecusa + "\n" +
                           "Volumes: 3 - Confirmado: 1, Inconsistente: 1, ControleDivergente: 0, "
                           "Recusado: 1, Falha: 0\n");
}

// The exit status is the worst of all sets, whatever their order.
TEST(ValidarVariosCli, StatusEOPiorDeTodos) {
    struct Caso {
        std::vector<std::function<void(VolumeTeste&)>> preparos;
        int status;
    };
    const Caso casos[] = {
        {{Confirmado, Confirmado}, 0},
        {{Inconsistente, Confirmado}, 1},
        {{Confirmado, Recusado, Inconsistente}, 3},
    };
    for (const Caso& c : casos) {
        const auto v = Volumes(c.preparos);
        std::string argumentos;
        for (const auto& t : v) argumentos += t->volume.controle.string() + " ";
        SCOPED_TRACE(argumentos);
        EXPECT_EQ(Executa(argumentos).status, c.status);
    }
    // A control file that cannot be read is a failure, the worst.
    const auto v = Volumes({Recusado});
    const SaidaPrograma s = Executa(v[0]->volume.controle.string() + " /nao/existe/XC.001");
    EXPECT_EQ(s.status, 4);
    EXPECT_NE(s.texto.find("/nao/existe/XC.001\tFalha\tNão foi possível abrir o arquivo"),
              std::string::npos)
        << s.texto;
}

// --json: one object per line, one per set, no tally.
TEST(ValidarVariosCli, JsonUmObjetoPorLinha) {
    const auto v = Volumes({Inconsistente, Confirmado});
    const std::string c0 = v[0]->volume.controle.string();
    const std::string c1 = v[1]->volume.controle.string();
    const SaidaPrograma s = Executa(c0 + " " + c1 + " --json");
    EXPECT_EQ(s.status, 1);
    EXPECT_EQ(s.texto, "{\"controle\": \"" + c0 +
                           "\", \"veredicto\": \"Inconsistente\", \"status\": 1, "
                           "\"primeiraOcorrencia\": \"" +
                           kAchado + "\"}\n{\"controle\": \"" + c1 +
                           "\", \"veredicto\": \"Confirmado\", \"status\": 0, "
                           "\"primeiraOcorrencia\": \"\"}\n");
}

// A folder alone is several sets too; a folder without a control file is refused, not passed.
TEST(ValidarVariosCli, PastaSemArquivoDeControle) {
    const auto v = Volumes({Confirmado});
    PastaTemporaria vazia;
    const std::string pasta = v[0]->pasta.Caminho().string();
    const SaidaPrograma so = Executa(pasta);
    EXPECT_EQ(so.status, 0);
    EXPECT_EQ(so.texto, v[0]->volume.controle.string() +
                            "\tConfirmado\t\nVolumes: 1 - Confirmado: 1, Inconsistente: 0, "
                            "ControleDivergente: 0, Recusado: 0, Falha: 0\n");
    const SaidaPrograma s = Executa(vazia.Caminho().string());
    EXPECT_EQ(s.status, 3);
    EXPECT_EQ(s.texto.rfind(vazia.Caminho().string() +
                                "\tRecusado\tNenhum arquivo de controle (*C.*) na pasta\n",
                            0),
              0u)
        << s.texto;
}

// The findings report belongs to one set: with several it is a usage error and nothing runs.
TEST(ValidarVariosCli, RelatorioSoComUmVolume) {
    const auto v = Volumes({Confirmado, Confirmado});
    const auto relatorio = v[0]->pasta / "ocorrencias.txt";
    for (const std::string& controles :
         {v[0]->volume.controle.string() + " " + v[1]->volume.controle.string(),
          v[0]->pasta.Caminho().string()}) {
        SCOPED_TRACE(controles);
        const SaidaPrograma s = Executa(controles + " --relatorio " + relatorio.string());
        EXPECT_EQ(s.status, 64);
        EXPECT_EQ(s.texto,
                  "triador-cli validar: --relatorio só é aceito com um único arquivo de "
                  "controle\n");
        EXPECT_FALSE(std::filesystem::exists(relatorio));
    }
}

// Control files found in a folder whose names hold control characters: each still gets one
// line of three tab-separated columns, its name shown without them.
TEST(ValidarVariosCli, NomesDaPastaSemCaracteresDeControle) {
    VolumeTeste t;
    const std::string r = "\xEF\xBF\xBD";
    const std::pair<std::string, std::string> nomes[] = {
        {"\033]0;T\007AC.001", r + "]0;T" + r + "AC.001"},
        {"B\nC.001", "B" + r + "C.001"},
        {"C\tC.001", "C" + r + "C.001"},
        {"D\302\233C.001", "D" + r + "C.001"},
    };
    PastaTemporaria pasta;
    for (const auto& nome : nomes)
        std::filesystem::copy_file(t.volume.controle, pasta / nome.first);
    const SaidaPrograma s = Executa(pasta.Caminho().string());
    std::istringstream linhas(s.texto);
    std::string linha;
    for (const auto& nome : nomes) {
        ASSERT_TRUE(std::getline(linhas, linha)) << s.texto;
        EXPECT_TRUE(linha.starts_with((pasta / nome.second).string() + "\t")) << linha;
        EXPECT_EQ(std::count(linha.begin(), linha.end(), '\t'), 2) << linha;
        EXPECT_EQ(linha.find_first_of("\x1b\x07\r"), std::string::npos) << linha;
    }
    ASSERT_TRUE(std::getline(linhas, linha));
    EXPECT_TRUE(linha.starts_with("Volumes: 4")) << linha;
    EXPECT_FALSE(std::getline(linhas, linha)) << s.texto;
}

// In JSON, a control file name that is not UTF-8 shows U+FFFD and also comes as its bytes, so
// that it can be found; a UTF-8 name has no such pair.
TEST(ValidarVariosCli, JsonComOsBytesDeUmNomeQueNaoEUtf8) {
    VolumeTeste t;
    PastaTemporaria pasta;
    const std::string latin1 = (pasta / "\311C.001").string();  // É in Latin-1
    const std::string utf8 = (pasta / "\303\211C.001").string();
    std::filesystem::copy_file(t.volume.controle, latin1);
    std::filesystem::copy_file(t.volume.controle, utf8);
    const SaidaPrograma s = Executa(pasta.Caminho().string() + " --json");
    std::istringstream linhas(s.texto);
    std::string linha;
    ASSERT_TRUE(std::getline(linhas, linha)) << s.texto;  // by name: C3 89 before C9
    EXPECT_TRUE(linha.starts_with("{\"controle\": \"" + utf8 + "\", \"veredicto\": ")) << linha;
    ASSERT_TRUE(std::getline(linhas, linha)) << s.texto;
    EXPECT_TRUE(linha.starts_with("{\"controle\": \"" + pasta.Caminho().string() +
                                  "/\357\277\275C.001\", \"controleBytes\": \"" +
                                  cli::Hexadecimal(latin1) + "\", \"veredicto\": "))
        << linha;
    EXPECT_NE(linha.find("2fc9432e303031\""), std::string::npos) << linha;
    EXPECT_FALSE(std::getline(linhas, linha)) << s.texto;
}
