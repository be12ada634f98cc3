/*
 * Tests the recent-files list. Entries are kept newest first with no repeats and at most eight,
 * are written to a file and read back by a new object, and survive malformed or unwritable
 * storage. Choosing an entry whose file is gone removes it from memory and from the file, and
 * records one information box in the fake dialogs.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/ListaRecentes.h"
#include "support/Arquivos.h"
#include "support/DialogosFalsos.h"
#include "support/PastaTemporaria.h"

using namespace triador;
namespace fs = std::filesystem;

namespace {

using Lista = std::vector<std::string>;

TEST(ListaRecentes, MaisNovoPrimeiro_SemRepeticao_OitoNoMaximo_SobreviveAoReinicio) {
    teste::PastaTemporaria pasta;
    const fs::path arquivo = pasta / "config/triador/recentes";
    {
        ListaRecentes lista(arquivo);
        EXPECT_TRUE(lista.Caminhos().empty());
        EXPECT_EQ(lista.PastaMaisRecente(), "");
        // Nine distinct paths are one more than fits, so the oldest, /v/1, falls off and 9 down to
        // 2 remain.
        for (int i = 1; i <= 9; ++i) lista.Acrescenta("/v/" + std::to_string(i) + "/SPC.001");
        // /v/5 was already present, so it moves rather than being added again; the length stays
        // eight and nothing else is dropped.
        lista.Acrescenta("/v/5/SPC.001");  // opened again: back to the front
        EXPECT_EQ(lista.Caminhos(),
                  (Lista{"/v/5/SPC.001", "/v/9/SPC.001", "/v/8/SPC.001", "/v/7/SPC.001",
                         "/v/6/SPC.001", "/v/4/SPC.001", "/v/3/SPC.001", "/v/2/SPC.001"}));
    }
    // The first object went out of scope above, so this one knows only what was written to the
    // file.
    const ListaRecentes relida(arquivo);
    EXPECT_EQ(relida.Caminhos().size(), 8u);
    EXPECT_EQ(relida.Caminhos().front(), "/v/5/SPC.001");
    EXPECT_EQ(relida.Caminhos().back(), "/v/2/SPC.001");
    // The folder of the first entry: "/v/5/SPC.001" gives "/v/5", while the empty list gave "".
    EXPECT_EQ(relida.PastaMaisRecente(), "/v/5");
}

TEST(ListaRecentes, ArquivoEstranhoOuIlegivelNaoAtrapalha) {
    teste::PastaTemporaria pasta;
    const fs::path arquivo = pasta / "recentes";
    // CRLF, a blank line, a duplicate and a path with a space; the expected list shows the CR
    // stripped, the blank skipped, the duplicate kept once and the space kept.
    std::ofstream(arquivo, std::ios::binary) << "/a/SPC.001\r\n\n/a/SPC.001\n/b/RJ C.001\n";
    ListaRecentes lista(arquivo);
    EXPECT_EQ(lista.Caminhos(), (Lista{"/a/SPC.001", "/b/RJ C.001"}));

    lista.Acrescenta("/c/linha\nquebrada");  // could not be read back as one entry
    lista.Acrescenta("");
    // Neither the path with a newline nor the empty path was added.
    EXPECT_EQ(lista.Caminhos().size(), 2u);

    // A list whose file cannot be written still works for this session.
    ListaRecentes semArquivo(pasta / "recentes" / "nao-e-pasta");
    // "recentes" is a regular file written above, so nothing can be created beneath it; the entry
    // still lands in memory.
    semArquivo.Acrescenta("/d/SPC.001");
    EXPECT_EQ(semArquivo.Caminhos(), (Lista{"/d/SPC.001"}));
}

// A chosen set still there is opened; one that is gone leaves the list, for good, with a box.
TEST(ListaRecentes, EscolhaDeVolumeQueNaoExisteMaisORetira) {
    teste::PastaTemporaria pasta;
    const fs::path arquivo = pasta / "recentes";
    const std::string existe = (pasta / "SPC.001").string();
    const std::string sumiu = (pasta / "RJC.001").string();
    std::ofstream(existe, std::ios::binary) << "x";
    ListaRecentes lista(arquivo);
    lista.Acrescenta(sumiu);
    lista.Acrescenta(existe);
    teste::DialogosFalsos dialogos;
    EXPECT_TRUE(lista.ConfereEscolha(existe, dialogos));
    EXPECT_TRUE(dialogos.caixas.empty());
    // The missing volume returns false and triggers the single box checked below.
    EXPECT_FALSE(lista.ConfereEscolha(sumiu, dialogos));
    EXPECT_EQ(lista.Caminhos(), Lista{existe});
    // A fresh object rereads the file, proving the removal was saved.
    EXPECT_EQ(ListaRecentes(arquivo).Caminhos(), Lista{existe});
    ASSERT_EQ(dialogos.caixas.size(), 1u);
    EXPECT_EQ(dialogos.caixas[0].caixa, TipoCaixa::Informacao);
    EXPECT_EQ(dialogos.caixas[0].texto,
              "O volume " + sumiu + " não existe mais e foi retirado da lista de recentes.");
}

}  // namespace
