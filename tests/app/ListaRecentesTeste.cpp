#include <gtest/gtest.h>

#include <fstream>

#include "app/ListaRecentes.h"
#include "support/Arquivos.h"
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
        for (int i = 1; i <= 9; ++i) lista.Acrescenta("/v/" + std::to_string(i) + "/SPC.001");
        lista.Acrescenta("/v/5/SPC.001");  // opened again: back to the front
        EXPECT_EQ(lista.Caminhos(),
                  (Lista{"/v/5/SPC.001", "/v/9/SPC.001", "/v/8/SPC.001", "/v/7/SPC.001",
                         "/v/6/SPC.001", "/v/4/SPC.001", "/v/3/SPC.001", "/v/2/SPC.001"}));
    }
    const ListaRecentes relida(arquivo);
    EXPECT_EQ(relida.Caminhos().size(), 8u);
    EXPECT_EQ(relida.Caminhos().front(), "/v/5/SPC.001");
    EXPECT_EQ(relida.Caminhos().back(), "/v/2/SPC.001");
    EXPECT_EQ(relida.PastaMaisRecente(), "/v/5");
}

TEST(ListaRecentes, ArquivoEstranhoOuIlegivelNaoAtrapalha) {
    teste::PastaTemporaria pasta;
    const fs::path arquivo = pasta / "recentes";
    std::ofstream(arquivo, std::ios::binary) << "/a/SPC.001\r\n\n/a/SPC.001\n/b/RJ C.001\n";
    ListaRecentes lista(arquivo);
    EXPECT_EQ(lista.Caminhos(), (Lista{"/a/SPC.001", "/b/RJ C.001"}));

    lista.Acrescenta("/c/linha\nquebrada");  // could not be read back as one entry
    lista.Acrescenta("");
    EXPECT_EQ(lista.Caminhos().size(), 2u);

    // A list whose file cannot be written still works for this session.
    ListaRecentes semArquivo(pasta / "recentes" / "nao-e-pasta");
    semArquivo.Acrescenta("/d/SPC.001");
    EXPECT_EQ(semArquivo.Caminhos(), (Lista{"/d/SPC.001"}));
}

}  // namespace
