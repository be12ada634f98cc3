/*
 * Tests how the configuration file's location is chosen. The user folder comes from an absolute
 * XDG-style value or else from home. A writable file beside the program wins. Otherwise the user
 * file is seeded from the first default candidate that exists, and an existing user file is never
 * overwritten. The last case runs the extraction window against a read-only program folder: its
 * saved choices go to the user file and the next resolution finds them. Instalacao builds a fresh
 * temporary tree for each case.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/LocalConfiguracao.h"
#include "common/VolumeAberto.h"
#include "extraction/ArquivoIni.h"
#include "extraction/ModeloExtrair.h"
#include "support/Arquivos.h"
#include "support/DialogosFalsos.h"
#include "support/LacoTeste.h"
#include "support/PastaTemporaria.h"

using namespace triador;
namespace fs = std::filesystem;

namespace {

// CRLF bytes, compared byte for byte, so the seeded copy must match exactly.
const std::string kPadrao = "[SIGNATARIA]\r\nSP=1\r\nRJ=1\r\n";

// Missing parent folders are created first so paths deep in the temporary tree can be written.
void Grava(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

// An installed program: its folder, the shipped defaults and the user's configuration folder.
struct Instalacao {
    teste::PastaTemporaria raiz;
    fs::path programa = raiz / "usr/bin";
    fs::path padrao = raiz / "usr/share/triador/triador.ini";
    fs::path usuario = raiz / "home/.config/triador";

    // Only the program folder and the shipped default exist at first, so the tests can see whether
    // resolution creates the user folder.
    Instalacao() {
        fs::create_directories(programa);
        Grava(padrao, kPadrao);
    }
    ~Instalacao() {  // give write access back so the folder can be removed
        fs::permissions(programa, fs::perms::owner_all, fs::perm_options::add);
    }
    fs::path Local() const {
        // The first candidate does not exist, so the seed must come from the second: missing
        // candidates are skipped.
        return ArquivoConfiguracao(programa, usuario, {raiz / "nao/existe.ini", padrao});
    }
};

TEST(LocalConfiguracao, PastaDoUsuario) {
    struct Caso {
        const char *xdg, *home, *esperado;
    } const casos[] = {
        {"/x/cfg", "/home/ana", "/x/cfg/triador"},
        {nullptr, "/home/ana", "/home/ana/.config/triador"},
        {"relativo/cfg", "/home/ana", "/home/ana/.config/triador"},  // not absolute: ignored
        {"", "/home/ana", "/home/ana/.config/triador"},
    };
    // A null, empty or relative XDG value falls back to home plus "/.config/triador"; an absolute
    // one gets "triador" appended.
    for (const Caso& c : casos)
        EXPECT_EQ(PastaConfiguracaoUsuario(c.xdg, c.home), fs::path(c.esperado)) << c.xdg;
}

TEST(LocalConfiguracao, SemArquivoAoLadoDoProgramaUsaOUsuarioSemeadoDosPadroes) {
    Instalacao i;
    // No file beside the program, so the user file is chosen and filled with the shipped bytes.
    EXPECT_EQ(i.Local(), i.usuario / "triador.ini");
    EXPECT_EQ(teste::LeArquivo(i.usuario / "triador.ini"), kPadrao);
    EXPECT_FALSE(fs::exists(i.programa / "triador.ini")) << "nothing written beside the program";
}

TEST(LocalConfiguracao, AsEscolhasDoUsuarioNuncaSaoSubstituidas) {
    Instalacao i;
    // An existing user file with different content must survive resolution unchanged.
    Grava(i.usuario / "triador.ini", "[UF]\r\nMG=1\r\n");
    EXPECT_EQ(i.Local(), i.usuario / "triador.ini");
    EXPECT_EQ(teste::LeArquivo(i.usuario / "triador.ini"), "[UF]\r\nMG=1\r\n");
}

TEST(LocalConfiguracao, UmArquivoGravavelAoLadoDoProgramaEUsoPortatil) {
    Instalacao i;
    // A writable file beside the program is chosen, and the user folder is not even created.
    Grava(i.programa / "triador.ini", "[UF]\r\nPA=1\r\n");
    EXPECT_EQ(i.Local(), i.programa / "triador.ini");
    EXPECT_FALSE(fs::exists(i.usuario)) << "the user's folder is left alone";
}

TEST(LocalConfiguracao, SemNenhumPadraoOArquivoDoUsuarioNasceNaPrimeiraGravacao) {
    Instalacao i;
    // With no default to copy, only the folder is created; the file is left for the first save to
    // write.
    fs::remove(i.padrao);
    EXPECT_EQ(i.Local(), i.usuario / "triador.ini");
    EXPECT_TRUE(fs::is_directory(i.usuario));
    EXPECT_FALSE(fs::exists(i.usuario / "triador.ini"));
}

// The installed case: the program's folder cannot be written and holds a read-only copy of the
// defaults. "Sair" of the extraction window saves into the user's file; the next start reads it.
TEST(LocalConfiguracao, PastaDoProgramaSomenteLeitura_SairGravaNoUsuario) {
    Instalacao i;
    Grava(i.programa / "triador.ini", kPadrao);
    // Write access is removed from the file and its folder; the destructor restores the folder's
    // so the tree can be deleted.
    fs::permissions(i.programa / "triador.ini", fs::perms::owner_read | fs::perms::group_read);
    fs::permissions(i.programa, fs::perms::owner_read | fs::perms::owner_exec);
    // The only default candidate is the read-only copy, yet the user file is chosen and seeded
    // from it.
    const fs::path ini = ArquivoConfiguracao(i.programa, i.usuario, {i.programa / "triador.ini"});
    ASSERT_EQ(ini, i.usuario / "triador.ini");

    teste::DialogosFalsos dialogos;
    teste::LacoTeste laco;
    VolumeAberto volume;
    std::string destino;
    ModeloExtrair janela{volume, dialogos, destino, ini, laco.Posta()};
    janela.FormLoad();
    // FormLoad read the seeded ini, where [SIGNATARIA] SP=1 enables SP.
    EXPECT_TRUE(janela.Estado("SP").habilitado) << "seeded from the shipped defaults";
    janela.DirectoryListBox1Change("/dados/extraidos");
    janela.Estado("RJ").marcado = true;
    ASSERT_TRUE(janela.BtSairClick());

    // The user file now exists, so resolving again returns the same path, as a next start would.
    const ArquivoIni salvo(i.Local());
    EXPECT_EQ(salvo.LeTexto("Diretorio", "Destino", ""), "/dados/extraidos");
    EXPECT_TRUE(salvo.LeBooleano("UF", "RJ", false));
    EXPECT_TRUE(salvo.LeBooleano("SIGNATARIA", "SP", false));
    // The read-only copy beside the program keeps its original bytes.
    EXPECT_EQ(teste::LeArquivo(i.programa / "triador.ini"), kPadrao);
}

}  // namespace
