// What a person at a terminal sees: the version, the progress of long runs and names without
// control characters.
#include <gtest/gtest.h>

#include <filesystem>

#include "VolumeTeste.h"
#include "cli/Terminal.h"
#include "common/Versao.h"
#include "formats/RegistroControle.h"
#include "support/Arquivos.h"
#include "support/Cli.h"

using namespace triador;
using namespace triador::teste;

TEST(TerminalCli, VersaoDosDoisProgramas) {
    for (const auto& [programa, nome] :
         {std::pair{TRIADOR_CLI, "triador-cli"}, std::pair{TRIADOR_APP, "triador"}}) {
        const SaidaPrograma s =
            ExecutaPrograma(std::string("QT_QPA_PLATFORM=offscreen ") + programa + " --version");
        EXPECT_EQ(s.status, 0) << nome;
        EXPECT_EQ(s.texto, std::string(nome) + " " TRIADOR_VERSAO "\n");
    }
}

// The bars go to standard error only when it is a terminal (here a pseudo-terminal); piped,
// standard error carries nothing but messages.
TEST(TerminalCli, ProgressoSoNumTerminal) {
    VolumeTeste t;
    const std::string controle = t.volume.controle.string();
    const std::string comandos[] = {
        "validar " + controle,
        "extrair " + controle + " --uf RJ --destino " + (t.pasta / "saida").string(),
    };
    for (const std::string& comando : comandos) {
        SCOPED_TRACE(comando);
        std::filesystem::remove_all(t.pasta / "saida");
        const SaidaPrograma terminal =
            ExecutaPrograma("script -qec \"LC_ALL=C " + std::string(TRIADOR_CLI) + " " + comando +
                            " >/dev/null\" /dev/null");
        EXPECT_NE(terminal.texto.find("Mestre"), std::string::npos) << terminal.texto;
        EXPECT_NE(terminal.texto.find("%"), std::string::npos) << terminal.texto;
        std::filesystem::remove_all(t.pasta / "saida");
        const SaidaPrograma tubo = ExecutaPrograma("LC_ALL=C " + std::string(TRIADOR_CLI) + " " +
                                                   comando + " 2>&1 >/dev/null | cat");
        EXPECT_EQ(tubo.texto.find("%"), std::string::npos) << tubo.texto;
    }
}

// Control characters of a name, C0, DEL and the C1 range of UTF-8, show as U+FFFD; printable
// characters, accents and bytes that are not UTF-8 stay as they are.
TEST(TerminalCli, NomeSemCaracteresDeControle) {
    const std::string r = "\xEF\xBF\xBD";
    const std::pair<std::string, std::string> casos[] = {
        {"a\x1b]0;T\x07z", "a" + r + "]0;T" + r + "z"},
        {"a\tb\nc\rd", "a" + r + "b" + r + "c" + r + "d"},
        {std::string("a\0b", 3), "a" + r + "b"},
        {"\x1f\x7f", r + r},
        {"a\xC2\x9B[2Jb", "a" + r + "[2Jb"},
        {"\xC2\x80\xC2\x9F", r + r},
        {"\xC2\xA0"
         "ação",
         "\xC2\xA0"
         "ação"},
        {"\xE9t\xE9\x9B", "\xE9t\xE9\x9B"},
        {"SPC.001", "SPC.001"},
        {"", ""},
    };
    for (const auto& [nome, mostrado] : casos) EXPECT_EQ(cli::NomeNoTerminal(nome), mostrado);
}

// A data file named in the control record whose name holds control characters is refused at
// the Open, and the message that names it reaches the terminal without them.
TEST(TerminalCli, NomeDoRegistroDeControleSemSequencias) {
    VolumeTeste t;
    const std::string nome = "M\x1b]0;T\x07\tXXX.001";
    ASSERT_EQ(nome.size(), static_cast<std::size_t>(Controle::NomeMestre.largura));
    t.AlteraControle(Controle::NomeMestre, nome);
    for (const char* comando : {"abrir", "resumo", "validar", "diagnosticar"}) {
        SCOPED_TRACE(comando);
        const SaidaPrograma s =
            ExecutaCli(std::string(comando) + " " + t.volume.controle.string() + " 2>&1");
        EXPECT_EQ(s.status, 3);
        EXPECT_NE(s.texto.find("caracteres de controle"), std::string::npos) << s.texto;
        EXPECT_NE(s.texto.find("M\xEF\xBF\xBD]0;T\xEF\xBF\xBD\xEF\xBF\xBDXXX.001"),
                  std::string::npos)
            << s.texto;
        EXPECT_EQ(s.texto.find_first_of("\x1b\x07\t"), std::string::npos) << s.texto;
    }
}
