// What a person at a terminal sees: the version and the progress of long runs.
#include <gtest/gtest.h>

#include "VolumeTeste.h"
#include "common/Versao.h"
#include "support/Arquivos.h"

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
