/*
 * Runs the validar command of the CLI on generated sets and compares the exit status and the
 * printed text. Each case starts from a fresh VolumeTeste, applies one change to its files, runs
 * the command on the control file and checks the whole text. The expected text is built from the
 * prepared set, since that set holds the digests and paths the messages show. The JSON test checks
 * a prefix, some loose pieces and the saved report. The last test checks that bytes from a record
 * cannot form a new output line.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "VolumeTeste.h"
#include "formats/Md5Arquivo.h"
#include "formats/RegistroControle.h"
#include "formats/Registros.h"
#include "support/Arquivos.h"
#include "support/Cli.h"

using namespace triador;
using namespace triador::teste;

namespace {

teste::SaidaPrograma Executa(const std::string& argumentos) {
    // The shell redirection 2>&1 puts stderr into the same capture, so anything the program writes
    // there is compared along with stdout.
    return teste::ExecutaCli("validar " + argumentos + " 2>&1");
}

// The receipt control number the control record declares ("ABC.DEF-2.09").
std::string ControleDeclarado(const std::string& registro) {
    // The expected texts use this declared number as the calculated one, both when nothing changed
    // and when only a total field was altered.
    return NumeroControleRecibo(Campo(registro, Controle::CodigoControle), '2', '0', '9');
}

}  // namespace

// The findings one per line, then the verdict line; the exit status tells the verdict.
TEST(ValidarCli, TextoEStatusPorDesfecho) {
    // One scenario: a change to the set, the expected exit status (0 confirmed, 1 inconsistent, 3
    // refused, 4 failure) and the full expected text, built from the prepared set.
    struct Caso {
        const char* nome;
        std::function<void(VolumeTeste&)> prepara;
        int status;
        std::function<std::string(VolumeTeste&)> texto;
    };
    const std::vector<Caso> casos = {
        {"confirmado", [](VolumeTeste&) {}, 0,
         [](VolumeTeste& t) {
             return "Veredicto: Confirmado - controle calculado: " +
                    ControleDeclarado(t.volume.registro) + "\n";
         }},
        {"total declarado errado",
         [](VolumeTeste& t) { t.AlteraControle(Controle::ItemDescontos, "00000000000600"); }, 1,
         [](VolumeTeste& t) {
             return "Erro: Item - Divergência entre a somatória de Descontos calculado: 5,00 e o "
                    "informado no arquivo controle: 6,00\n"
                    "Veredicto: Inconsistente - controle calculado: " +
                    ControleDeclarado(t.volume.registro) + "\n";
         }},
        {"recusado na abertura", [](VolumeTeste& t) { t.AlteraControle(Controle::Versao, "208"); },
         3,
         [](VolumeTeste&) {
             return std::string(
                 "Os arquivos foram validados pela versão (2.08)...\n\nUtilize o validador "
                 "versão 2.09 para validar e gerar o arquivo de controle.\n");
         }},
        {"campo que não é número",
         [](VolumeTeste& t) {
             // Puts 'X' into the Valor field of an Item record. The file's digest changes with it,
             // so the expected text starts with the key mismatch and ends with the parse error
             // naming record 2, columns 132-142, with no verdict line.
             gerador::AlteraByte(t.volume.item, 256 + Item::Valor.coluna - 1, 'X');
         },
         4,
         [](VolumeTeste& t) {
             return "Erro: Item - Chave de Codificação Digital do Arquivo: " +
                    MD5Arquivo(t.volume.item, nullptr) +
                    " divergente do informado no arquivo controle: " +
                    std::string(Campo(t.volume.registro, Controle::ChaveItem)) +
                    "\n'X0000020000' is not a valid floating point value (arquivo "
                    "SP0011207NI.001, registro 2, colunas 132-142)\n";
         }},
        {"controle inexistente", [](VolumeTeste& t) { std::filesystem::remove(t.volume.controle); },
         4,
         [](VolumeTeste& t) {
             // The open error ends the run before any verdict, so the text is only the system
             // message with the path.
             return "Não foi possível abrir o arquivo \"" + t.volume.controle.string() +
                    "\": No such file or directory\n";
         }},
    };
    // Each case builds its own VolumeTeste, so a change never carries over to the next case.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        VolumeTeste t;
        c.prepara(t);
        const teste::SaidaPrograma s = Executa(t.volume.controle.string());
        EXPECT_EQ(s.status, c.status);
        EXPECT_EQ(s.texto, c.texto(t));
    }
}

TEST(ValidarCli, JsonERelatorio) {
    VolumeTeste t;
    // The same altered total as the inconsistent case above, this time asking for JSON and a
    // findings report file.
    t.AlteraControle(Controle::ItemDescontos, "00000000000600");
    const auto relatorio = t.pasta / "ocorrencias.txt";
    const teste::SaidaPrograma s =
        Executa(t.volume.controle.string() + " --json --relatorio " + relatorio.string());
    EXPECT_EQ(s.status, 1);
    const std::string achado =
        "Erro: Item - Divergência entre a somatória de Descontos calculado: 5,00 e o informado "
        "no arquivo controle: 6,00";
    const std::string controle = ControleDeclarado(t.volume.registro);
    // rfind at position 0 checks that the text starts with this prefix. The calculated and
    // declared control numbers are equal because only a total was altered.
    EXPECT_EQ(s.texto.rfind("{\"ocorrencias\": [\"" + achado +
                                "\"], \"veredicto\": \"Inconsistente\", \"controleCalculado\": \"" +
                                controle + "\", \"controleInformado\": \"" + controle + "\", ",
                            0),
              0u)
        << s.texto;
    // These padded display fields are only searched for, so their order inside the object is not
    // checked.
    for (const std::string& trecho :
         {std::string("\"situacao\": {\"Mestre\": \"   consistente\", \"Item\": \" "
                      "Inconsistente\", \"Cadastro\": \"   consistente\"}"),
          std::string("\"EdItemD\": \"               5,00 \""),
          std::string("\"EdHashItem\": \"                    Ok\""),
          std::string("\"vermelhos\": [\"EdItemD\"]}\n")})
        EXPECT_NE(s.texto.find(trecho), std::string::npos) << trecho << "\n" << s.texto;
    // The saved report holds the finding alone, with no verdict line, in a single-byte encoding
    // and ending in CR LF, unlike the UTF-8 console text.
    EXPECT_EQ(teste::LeArquivo(relatorio),
              "Erro: Item - Diverg\xEAncia entre a somat\xF3ria de Descontos calculado: 5,00 e o "
              "informado no arquivo controle: 6,00\r\n");
}

// Bytes of a record cannot add a line to what the commands print or save: a digest field that
// holds CR LF and a verdict line shows them as U+FFFD, inside its own finding.
TEST(ValidarCli, ControlesDoRegistroNaoFormamLinhas) {
    VolumeTeste t;
    // Fills the item digest field with CR LF followed by a verdict-like text, so the field would
    // start a line of its own if it were printed raw.
    t.AlteraControle(Controle::ChaveItem, "\r\nVeredicto: Confirmado         ");
    const auto relatorio = t.pasta / "ocorrencias.txt";
    const teste::SaidaPrograma validar =
        Executa(t.volume.controle.string() + " --relatorio " + relatorio.string());
    // The abrir command prints the same field, so its output goes through the same line checks.
    const teste::SaidaPrograma abrir = teste::ExecutaCli("abrir " + t.volume.controle.string());
    EXPECT_EQ(validar.status, 1);
    EXPECT_NE(validar.texto.find("arquivo controle: \xEF\xBF\xBD\xEF\xBF\xBDVeredicto: Confirmado"),
              std::string::npos)
        << validar.texto;
    // In all three outputs, no line may hold a CR and none may begin with the fake verdict.
    for (const std::string& texto : {validar.texto, abrir.texto, teste::LeArquivo(relatorio)}) {
        std::istringstream linhas(texto);
        for (std::string linha; std::getline(linhas, linha);) {
            if (!linha.empty() && linha.back() == '\r') linha.pop_back();  // the report's CR LF
            EXPECT_EQ(linha.find('\r'), std::string::npos) << linha;
            EXPECT_NE(linha.rfind("Veredicto: Confirmado", 0), 0u) << linha;
        }
    }
    // In the report the two bytes show as two question marks instead of U+FFFD.
    EXPECT_NE(teste::LeArquivo(relatorio).find("controle: ??Veredicto"), std::string::npos);
}
