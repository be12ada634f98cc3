// Outputs never replace the files they were made from, a failed write is never a success and
// leaves the file already there as it was, and standard error carries only our messages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>

#include "GeradorVolume.h"
#include "support/Arquivos.h"
#include "support/PastaTemporaria.h"

namespace fs = std::filesystem;
using namespace triador;
using namespace triador::teste;

namespace {

// A set of three documents in v/ and its RJ extraction in d/.
struct Conjunto {
    Conjunto() {
        gerador::OpcoesVolume o;
        o.pasta = pasta / "v";
        fs::create_directory(o.pasta);
        o.quantidade = 3;
        o.documento = [](std::int64_t i) {
            gerador::DocumentoGerado d;
            d.uf = i == 1 ? "RJ" : "SP";
            return d;
        };
        v = gerador::GeraVolume(o);
        const SaidaPrograma s =
            ExecutaPrograma(std::string(TRIADOR_CLI) + " extrair " + v.controle.string() +
                            " --uf RJ --destino " + (pasta / "d").string() + " 2>&1");
        EXPECT_EQ(s.status, 0) << s.texto;
        for (const auto& e : fs::directory_iterator(pasta / "d"))
            if (e.path().filename().string().find("C.") != std::string::npos) recibo = e.path();
    }
    // Every file under the folder with its bytes.
    std::map<fs::path, std::string> Conteudo() const {
        std::map<fs::path, std::string> c;
        for (const auto& e : fs::recursive_directory_iterator(pasta.Caminho()))
            if (e.is_regular_file()) c[e.path()] = LeArquivo(e.path());
        return c;
    }
    // Runs the command under an optional shell prefix; standard error only.
    SaidaPrograma Erro(const std::string& argumentos, const std::string& antes = "") const {
        std::string comando = antes;
        comando += "LC_ALL=C ";
        comando += TRIADOR_CLI;
        comando += ' ';
        comando += argumentos;
        comando += " 2>&1 >/dev/null";
        return ExecutaPrograma(comando);
    }
    bool SobrouTemporario() const {
        for (const auto& e : fs::recursive_directory_iterator(pasta.Caminho()))
            if (e.path().extension() == ".tmp") return true;
        return false;
    }

    PastaTemporaria pasta;
    gerador::VolumeGerado v;
    fs::path recibo;
};

}  // namespace

// By its name or through a link, no output goes over the set's files or the receipt's control
// file, nor over a device.
TEST(SaidasCli, NuncaSubstituiOsArquivosLidos) {
    Conjunto c;
    ASSERT_FALSE(c.recibo.empty());
    fs::create_symlink(c.v.mestre, c.pasta / "v" / "atalho");
    const auto antes = c.Conteudo();
    const std::string controle = c.v.controle.string(), atalho = (c.pasta / "v/atalho").string();
    const std::string lido = "\" está sendo lido e não será substituído. Escolha outro nome.";
    const std::string mesmo = "\", que está sendo lido e não será substituído";
    const std::pair<std::string, std::string> casos[] = {
        {"validar " + controle + " --relatorio " + controle, controle + lido},
        {"validar " + controle + " --relatorio " + atalho, mesmo},
        {"espelho " + controle + " --nota 1 --pdf " + c.v.item.string(), c.v.item.string() + lido},
        {"espelho " + controle + " --nota 1 --pdf " + atalho, mesmo},
        {"recibo " + c.recibo.string() + " --pdf " + c.recibo.string(), lido},
        {"diagnosticar " + controle + " --csv " + c.v.cadastro.string(), lido},
        {"espelho " + controle + " --nota 1 --pdf /dev/full", "não é um arquivo comum"},
    };
    for (const auto& [argumentos, texto] : casos) {
        SCOPED_TRACE(argumentos);
        const SaidaPrograma s = c.Erro(argumentos);
        EXPECT_EQ(s.status, 4);
        EXPECT_NE(s.texto.find(texto), std::string::npos) << s.texto;
        EXPECT_FALSE(c.SobrouTemporario());
    }
    EXPECT_EQ(c.Conteudo(), antes);
}

// A write that fails half-way (the file size limit stands in for a full disk): status 4 naming
// the file, the earlier file as it was, no temporary file.
TEST(SaidasCli, GravacaoQueFalhaMantemOArquivoAnterior) {
    Conjunto c;
    gerador::AlteraByte(c.v.item, 300, 'X');  // findings for the report
    const std::string controle = c.v.controle.string();
    const std::pair<std::string, std::string> casos[] = {
        {"ulimit -f 1; ", "espelho " + controle + " --nota 1 --pdf "},
        {"ulimit -f 1; ", "recibo " + c.recibo.string() + " --pdf "},
        {"ulimit -f 0; ", "validar " + controle + " --relatorio "},
    };
    const fs::path alvo = c.pasta / "anterior";
    for (const auto& [limite, argumentos] : casos) {
        SCOPED_TRACE(argumentos);
        std::ofstream(alvo) << "anterior";
        const SaidaPrograma s = c.Erro(argumentos + alvo.string(), limite + "trap '' XFSZ; ");
        EXPECT_EQ(s.status, 4);
        EXPECT_NE(s.texto.find(alvo.string() + "\": File too large"), std::string::npos) << s.texto;
        EXPECT_EQ(LeArquivo(alvo), "anterior");
        EXPECT_FALSE(c.SobrouTemporario());
    }
}

// Done right, the file is replaced, and Qt's notes (no runtime folder) stay off stderr.
TEST(SaidasCli, ErroPadraoSoComNossasMensagens) {
    Conjunto c;
    const fs::path pdf = c.pasta / "espelho.pdf";
    std::ofstream(pdf) << "anterior";
    const SaidaPrograma s =
        c.Erro("espelho " + c.v.controle.string() + " --nota 1 --pdf " + pdf.string(),
               "unset XDG_RUNTIME_DIR; ");
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(s.texto, "");
    EXPECT_EQ(LeArquivo(pdf).substr(0, 5), "%PDF-");
}

// An empty or blank output name is a usage error: nothing runs and nothing is written.
TEST(SaidasCli, NomeDeSaidaVazioEErroDeUso) {
    Conjunto c;
    ASSERT_FALSE(c.recibo.empty());
    const std::string controle = c.v.controle.string(), recibo = c.recibo.string();
    const std::string casos[] = {
        "validar " + controle + " --relatorio ''", "validar " + controle + " --relatorio '   '",
        "diagnosticar " + controle + " --csv ''",  "recibo " + recibo + " --pdf ''",
        "recibo " + recibo + " --pdf ' '",         "espelho " + controle + " --nota 1 --pdf ''",
    };
    const auto antes = c.Conteudo();
    for (const std::string& argumentos : casos) {
        SCOPED_TRACE(argumentos);
        const SaidaPrograma erro = c.Erro(argumentos);
        EXPECT_EQ(erro.status, 64);
        EXPECT_NE(erro.texto.find("o nome do arquivo a gravar está vazio"), std::string::npos)
            << erro.texto;
        const SaidaPrograma saida = ExecutaPrograma("LC_ALL=C " + std::string(TRIADOR_CLI) + " " +
                                                    argumentos + " 2>/dev/null");
        EXPECT_EQ(saida.texto, "");
    }
    EXPECT_EQ(c.Conteudo(), antes);
}

// A report, CSV or PDF that its owner protected (mode 0444), or that another user owns, is not
// replaced, whoever runs the program: status 4, the file as it was.
TEST(SaidasCli, NaoSubstituiArquivoProtegidoOuDeOutroUsuario) {
    Conjunto c;
    ASSERT_FALSE(c.recibo.empty());
    const fs::path alvo = c.pasta / "saida";
    struct Caso {
        const char* nome;
        std::string argumentos;
    } const casos[] = {
        {"relatorio", "validar " + c.v.controle.string() + " --relatorio " + alvo.string()},
        {"csv", "diagnosticar " + c.v.controle.string() + " --csv " + alvo.string()},
        {"pdf", "recibo " + c.recibo.string() + " --pdf " + alvo.string()},
    };
    const struct {
        const char* como;
        fs::perms modo;
        bool deOutro;
        const char* texto;
    } donos[] = {
        {"somente leitura", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
         false, "está protegido contra gravação e não será substituído"},
        {"de outro usuário", fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all,
         true, "pertence a outro usuário e não será substituído"},
    };
    for (const auto& dono : donos) {
        for (const Caso& caso : casos) {
            SCOPED_TRACE(std::string(dono.como) + ", " + caso.nome);
            std::ofstream(alvo) << "antes\n";
            if (dono.deOutro && ::chown(alvo.c_str(), 65534, 65534) != 0) {
                GTEST_SKIP() << "chown is not allowed here";
            }
            fs::permissions(alvo, dono.modo);
            const SaidaPrograma erro = c.Erro(caso.argumentos);
            EXPECT_EQ(erro.status, 4) << erro.texto;
            EXPECT_NE(erro.texto.find(dono.texto), std::string::npos) << erro.texto;
            EXPECT_EQ(LeArquivo(alvo), "antes\n");
            EXPECT_FALSE(c.SobrouTemporario());
            fs::permissions(alvo, fs::perms::owner_all);
            fs::remove(alvo);
        }
    }
}

// A signal while a report, CSV or PDF is being written leaves no temporary file of ours behind;
// a signal while standard output is stuck (a reader that does not read) ends the program at
// once with its status. The signal comes from inside the write, through a preloaded library.
TEST(SaidasCli, SinalDuranteAGravacao) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a preloaded library cannot come before the sanitizer's runtime";
#endif
    Conjunto c;
    ASSERT_FALSE(c.recibo.empty());
    gerador::AlteraByte(c.v.item, 30, 'X');  // findings, so the report has lines to write
    const fs::path alvo = c.pasta / "saida";
    const std::string controle = c.v.controle.string();
    const struct {
        const char* em;
        std::string argumentos;
    } casos[] = {
        {"tmp", "validar " + controle + " --relatorio " + alvo.string()},
        {"tmp", "diagnosticar " + controle + " --csv " + alvo.string()},
        {"tmp", "recibo " + c.recibo.string() + " --pdf " + alvo.string()},
        {"saida", "consultar " + controle + " --nota 1"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.argumentos);
        // The watchdog only turns a hang into a failure.
        const SaidaPrograma s = ExecutaPrograma(std::string("TRIADOR_SINAL_EM=") + caso.em +
                                                " LD_PRELOAD=" + TRIADOR_SINAL_NA_ESCRITA +
                                                " LC_ALL=C timeout -s KILL 60 " + TRIADOR_CLI +
                                                " " + caso.argumentos + " >/dev/null 2>&1");
        EXPECT_EQ(s.status, 128 + SIGTERM);
        EXPECT_FALSE(c.SobrouTemporario());
        EXPECT_FALSE(fs::exists(alvo));
    }
}
