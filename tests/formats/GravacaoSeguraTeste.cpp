// Files written for the user: complete or not at all, and whatever length the file system takes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "formats/GravacaoSegura.h"
#include "support/Arquivos.h"
#include "support/PastaTemporaria.h"

namespace fs = std::filesystem;

namespace triador {
namespace {

// A name the file system takes (up to 255 bytes) is written, and leaves no file of ours beside
// it; the auxiliary names stay within a folder entry and keep their shape.
TEST(GravacaoSegura, NomeNoLimiteDoSistemaDeArquivos) {
    teste::PastaTemporaria pasta;
    for (std::size_t tamanho :
         {std::size_t{8}, std::size_t{200}, std::size_t{250}, std::size_t{255}}) {
        SCOPED_TRACE(tamanho);
        const fs::path alvo = pasta / std::string(tamanho, 'r');
        for (const char* fim : {".tmp", ".anterior"}) {
            const fs::path auxiliar = NomeAuxiliar(alvo, 12, fim);
            EXPECT_LE(auxiliar.filename().string().size(), 255u);
            EXPECT_EQ(auxiliar.parent_path(), alvo.parent_path());
            EXPECT_TRUE(auxiliar.filename().string().ends_with("-12" + std::string(fim)));
            EXPECT_TRUE(auxiliar.filename().string().starts_with(".rrrrrrrr"));
        }
        GravaArquivoSeguro(alvo, "relatório\r\n", {});
        EXPECT_EQ(teste::LeArquivo(alvo), "relatório\r\n");
        GravaArquivoSeguro(alvo, "outro\r\n", {});  // and over the one already there
        EXPECT_EQ(teste::LeArquivo(alvo), "outro\r\n");
        fs::remove(alvo);
        EXPECT_TRUE(fs::is_empty(pasta.Caminho()));
    }
}

}  // namespace
}  // namespace triador
