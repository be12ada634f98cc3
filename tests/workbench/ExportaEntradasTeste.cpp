#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ApoioExporta.h"
#include "formats/RegistroControle.h"
#include "support/Arquivos.h"
#include "support/PastaTemporaria.h"
#include "workbench/ExportaEntradas.h"

namespace triador {
namespace {

namespace fs = std::filesystem;
using teste::ConjuntoExporta;

std::vector<std::string> NomesDosConjuntos(const Resultado<EntradasExportacao>& r) {
    std::vector<std::string> nomes;
    for (const VolumeAberto& v : r.valor.conjuntos) nomes.push_back(v.NomeConjunto());
    return nomes;
}

// A folder gives each set once: by its control file, or by its Mestre file where it has none;
// a set named again, by any of its files, is not opened twice. The files the program proposes
// beside a set, which carry its name, stand for no set.
TEST(ExportaEntradas, PastasEArquivosDaoCadaConjuntoUmaVez) {
    teste::PastaTemporaria pasta;
    const ConjuntoExporta v02(pasta / "mistura", "v_02"), v2017(pasta / "mistura", "2017");
    const ConjuntoExporta v01(pasta / "outra", "v_01");
    fs::create_directories(pasta / "mistura" / "sub");
    for (const char* proposto : {"Totais por UF SP0011207NC.001.pdf",
                                 "Diagnóstico SP0011207NC.001.csv", "Erros SP0011207NM.001.txt"})
        std::ofstream(pasta / "mistura" / proposto) << "x";
    const auto r = AbreEntradas({(pasta / "mistura").string(), v02.gerado.item.string(),
                                 v01.gerado.cadastro.string(), v01.gerado.controle.string()},
                                SeparadoresBrasileiros());
    ASSERT_TRUE(r.Feito()) << r.Texto();
    EXPECT_EQ(NomesDosConjuntos(r),
              (std::vector<std::string>{"SP0011207NC.001", v2017.NomeMestre(),
                                        v01.gerado.cadastro.filename().string()}));
    EXPECT_TRUE(r.valor.avisos.empty());
}

// The first input refused stops the whole, its name before the refusal; one that cannot be read
// is a failure, as in the Open.
TEST(ExportaEntradas, RecusaDizQualEntrada) {
    teste::PastaTemporaria pasta;
    const ConjuntoExporta bom(pasta / "bom", "v_02"), ruim(pasta / "ruim", "v_01");
    std::string registro = teste::LeArquivo(ruim.gerado.controle);
    registro[Controle::RazaoSocial.coluna - 1] = 'X';  // the seal no longer matches
    gerador::GravaArquivo(ruim.gerado.controle, registro);
    fs::create_directories(pasta / "vazia");

    auto r = AbreEntradas({bom.gerado.controle.string(), (pasta / "ruim").string()},
                          SeparadoresBrasileiros());
    ASSERT_NE(r.Recusado(), nullptr) << r.Texto();
    EXPECT_TRUE(r.Texto().starts_with("SP0011206NC.001: ")) << r.Texto();
    r = AbreEntradas({(pasta / "vazia").string()}, SeparadoresBrasileiros());
    EXPECT_EQ(r.Texto(), "Nenhum conjunto na pasta \"" + (pasta / "vazia").string() +
                             "\": nem arquivo de controle (*C.*) nem arquivo Mestre.");
    r = AbreEntradas({(pasta / "nada.txt").string()}, SeparadoresBrasileiros());
    ASSERT_NE(r.Falhou(), nullptr) << r.Texto();
    EXPECT_NE(r.Texto().find((pasta / "nada.txt").string()), std::string::npos) << r.Texto();
}

}  // namespace
}  // namespace triador
