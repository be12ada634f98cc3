/*
 * Checks reading and writing of an INI file whose bytes are Latin-1 with CRLF line ends. Section
 * and key names match regardless of case, accented ones included, and text comes back as UTF-8.
 * Booleans are read as integers. Writing changes a key in place, adds new keys after the last
 * non-blank line of their section and new sections at the end, and leaves other lines untouched.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "extraction/ArquivoIni.h"
#include "formats/Erros.h"
#include "support/Arquivos.h"
#include "support/PastaTemporaria.h"

using namespace triador;
namespace fs = std::filesystem;

namespace {

void Grava(const fs::path& p, const std::string& bytes) {
    // Binary mode, so the CRLF pairs and Latin-1 bytes reach the file unchanged.
    std::ofstream f(p, std::ios::binary);
    f << bytes;
}

}  // namespace

TEST(ArquivoIni, Leitura_SemDiferencaDeCaixa_BooleanosComoInteiros) {
    teste::PastaTemporaria pasta;
    Grava(pasta / "t.ini",
          "; comentario\r\n[diretorio]\r\nDESTINO = /dados/extra\xE7\xE3o \r\n"
          "[Signataria]\r\nrj=1\r\nMg=0x10\r\nsp=0x0\r\nba=-1\r\nce=abc\r\ndf=\r\ngo=2\r\n"
          "pa=0\r\npe=1x\r\n[INFORMA\xC7\xC3O]\r\nvers\xE3o=2.08\r\n");
    const ArquivoIni ini(pasta / "t.ini");
    // The trailing space after the value is trimmed, and "\xE7\xE3" comes back as UTF-8 "çã".
    EXPECT_EQ(ini.LeTexto("Diretorio", "Destino", "?"), "/dados/extração");
    EXPECT_EQ(ini.LeTexto("Informação", "Versão", "?"), "2.08");
    const std::vector<std::pair<const char*, bool>> casos = {
        {"RJ", true},  {"MG", true}, {"SP", false}, {"BA", true},  {"CE", false},
        {"DF", false}, {"GO", true}, {"PA", false}, {"PE", false}, {"TO", false}};
    // Any nonzero number is true ("0x10", "-1", "2"); "0x0", "abc", an empty value and "1x" are
    // false. The UF lookups find nothing, since these keys exist only under SIGNATARIA.
    for (const auto& [uf, esperado] : casos) {
        EXPECT_EQ(ini.LeBooleano("SIGNATARIA", uf, false), esperado) << uf;
        EXPECT_EQ(ini.Le("UF", uf), std::nullopt) << uf;
    }
    EXPECT_TRUE(ini.LeBooleano("SIGNATARIA", "TO", true));  // missing: the default
}

TEST(ArquivoIni, Escrita_GuardaLinhasDesconhecidas_NovasChavesNoFimDaSecao) {
    teste::PastaTemporaria pasta;
    const fs::path p = pasta / "t.ini";
    Grava(p, "; notas do usuario\r\n[UF]\r\nSP=0\r\nlinha sem igual\r\n\r\n[Outra]\r\nk = v\r\n");
    ArquivoIni ini(p);
    // Replaces the existing "SP=0", which keeps the case it had in the file.
    ini.EscreveBooleano("uf", "sp", true);
    ini.EscreveBooleano("UF", "RJ", false);
    ini.Escreve("Informação", "Descrição", "Triador de operações");
    EXPECT_EQ(teste::LeArquivo(p),
              "; notas do usuario\r\n[UF]\r\nSP=1\r\nlinha sem igual\r\nRJ=0\r\n\r\n[Outra]\r\n"
              "k = v\r\n[Informa\xE7\xE3o]\r\nDescri\xE7\xE3o=Triador de opera\xE7\xF5"
              "es\r\n");
    EXPECT_EQ(ArquivoIni(p).LeTexto("INFORMAÇÃO", "DESCRIÇÃO", ""), "Triador de operações");
}

TEST(ArquivoIni, ArquivoQueNaoPodeSerGravado_UnableToWrite) {
    teste::PastaTemporaria pasta;
    const fs::path p = pasta / "sem-pasta" / "triador.ini";
    ArquivoIni ini(p);  // missing: every read gives its default
    EXPECT_FALSE(ini.LeBooleano("UF", "SP", false));
    try {
        ini.Escreve("Diretorio", "destino", "/x");
        ADD_FAILURE();
    } catch (const ErroArquivo& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + p.string());
    }
    EXPECT_EQ(ini.Le("Diretorio", "destino"), std::nullopt);  // nothing kept in memory either
}
