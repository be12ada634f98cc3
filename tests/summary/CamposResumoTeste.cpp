// The main window's digests and totals from a summary.
#include <gtest/gtest.h>

#include <filesystem>

#include "ConjuntoResumo.h"
#include "formats/Md5.h"
#include "opening/AbreDados.h"
#include "summary/CamposResumo.h"
#include "support/Arquivos.h"
#include "support/ConjuntoAbertura.h"

using namespace triador;
using namespace triador::teste;

namespace {

Abertura Abre(const std::filesystem::path& arquivo) {
    ResultadoAbertura r = AbreConjunto(arquivo.string(), SeparadoresBrasileiros(), {});
    if (!r.Feito()) throw std::runtime_error(r.Texto());
    return std::move(r.valor);
}

}  // namespace

// A set opened by a data file gets the digests of the files read and the Mestre totals, as the
// Open shows a control record's; a file not there leaves its digest empty.
TEST(MostraResumo, ConjuntoPorArquivoDeDados) {
    const ConjuntoAbertura c("2017", "", DocumentosResumo("2017"));
    std::filesystem::remove(c.volume.cadastro);
    Abertura a = Abre(c.volume.item);
    ASSERT_TRUE(AberturaPedeResumo(a.volume));
    a.campos.EdHashCadastro = "antes";
    MostraResumo(ResumeConjunto(a.volume), SeparadoresBrasileiros(), a.campos);
    const CamposPrincipal& f = a.campos;
    EXPECT_EQ(f.EdHashMestre, MD5HexTexto(LeArquivo(c.volume.mestre)));
    EXPECT_EQ(f.EdHashItem, MD5HexTexto(LeArquivo(c.volume.item)));
    EXPECT_EQ(f.EdHashCadastro, "");
    EXPECT_EQ(f.EdTotal, "         2,93");
    EXPECT_EQ(f.EdBCICMS, "         3,00");
    EXPECT_EQ(f.EdICMS, "         0,54");
    EXPECT_EQ(f.EdIsentas, "        -0,02");
    EXPECT_EQ(f.EdOutras, "         0,08");
}

// A set opened by its control file keeps what its control record declares.
TEST(MostraResumo, ConjuntoPeloControleFicaComoEstava) {
    const ConjuntoAbertura c("v_02", "", DocumentosResumo("v_02"));
    Abertura a = Abre(c.volume.controle);
    EXPECT_FALSE(AberturaPedeResumo(a.volume));
    const CamposPrincipal antes = a.campos;
    MostraResumo(ResumeConjunto(a.volume), SeparadoresBrasileiros(), a.campos);
    for (const auto& n : CamposPrincipal::Nomeados())
        EXPECT_EQ(a.campos.*n.membro, antes.*n.membro) << n.nome;
}
