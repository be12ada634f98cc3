#include <gtest/gtest.h>

#include "extraction/RegistroTroca.h"
#include "formats/Erros.h"

using namespace triador;
namespace fs = std::filesystem;

namespace {

// Names with blanks, "%", a Windows-1252 byte and a lone "-": what the record must carry whole.
Troca Exemplo() {
    Troca t;
    t.conjunto = "RJ 0011207NC.001";
    t.temporarios = {".RJ 0011207NM.001.42-0.tmp", ".x%y\xE7.42-1.tmp"};
    t.arquivos = {{"RJ 0011207NM.001", ".RJ 0011207NM.001.42-0.tmp",
                   ".RJ 0011207NM.001.42-0.anterior", 520, 260, 18446744073709551615u},
                  {"-", ".x%y\xE7.42-1.tmp", "", 908, -1, 7}};
    return t;
}

}  // namespace

TEST(RegistroTroca, TextoLidoDeVolta_NomesComBrancosEscapesEBytesAltos) {
    const Troca t = Exemplo();
    const std::string texto = TextoTroca(t);
    EXPECT_EQ(texto.find('\xE7'), std::string::npos) << "the record stays ASCII";
    EXPECT_EQ(LeTroca(texto, "r"), t);
    EXPECT_EQ(NomeRegistroTroca("RJ0011207NC.001"), ".RJ0011207NC.001.triador-troca");
    EXPECT_TRUE(EhRegistroTroca(".RJ0011207NC.001.triador-troca"));
    for (const char* nome : {"RJ0011207NC.001.triador-troca", "..triador-troca", ".triador-troca"})
        EXPECT_FALSE(EhRegistroTroca(nome)) << nome;
    EXPECT_EQ(NomeRegistroTroca(std::string(300, 'N')).size(), 255u);
}

// A record cut anywhere, as a kill while it was written leaves it, reads without error; the
// final step's list counts only when whole, and the temporary files listed are those whose
// lines were complete.
TEST(RegistroTroca, CortadoEmQualquerPonto_ListaDaTrocaSoQuandoInteira) {
    const Troca t = Exemplo();
    const std::string texto = TextoTroca(t);
    for (std::size_t corte = 0; corte <= texto.size(); ++corte) {
        SCOPED_TRACE(corte);
        const Troca lida = LeTroca(std::string_view(texto).substr(0, corte), "r");
        EXPECT_EQ(lida.arquivos.empty(), corte < texto.size());
        ASSERT_LE(lida.temporarios.size(), t.temporarios.size());
        for (std::size_t i = 0; i < lida.temporarios.size(); ++i)
            EXPECT_EQ(lida.temporarios[i], t.temporarios[i]);
        if (!lida.conjunto.empty()) {
            EXPECT_EQ(lida.conjunto, t.conjunto);
        }
    }
}
