// The figures of a summary as shown, and which of them differ from the control record.
#include <gtest/gtest.h>

#include <filesystem>

#include "ConjuntoResumo.h"
#include "formats/RegistroControle.h"
#include "opening/AbreDados.h"
#include "summary/FigurasResumo.h"
#include "support/ConjuntoAbertura.h"

using namespace triador;
using namespace triador::teste;

namespace {

// One Brazilian separator set for opening the sets and formatting the figures.
const Separadores br = SeparadoresBrasileiros();

// Throws with the refusal text when the set cannot be opened, so a broken fixture fails the test
// with its message.
ResumoConjunto Resume(const std::filesystem::path& arquivo) {
    const ResultadoAbertura r = AbreConjunto(arquivo.string(), br, {});
    if (!r.Feito()) throw std::runtime_error(r.Texto());
    return ResumeConjunto(r.valor.volume);
}

// Keeps the keys in figure order, so tests can compare them against an ordered list.
std::vector<std::string> Divergentes(const std::vector<Figura>& figuras) {
    std::vector<std::string> chaves;
    for (const Figura& f : figuras)
        if (f.diverge) chaves.push_back(f.chave);
    return chaves;
}

// Throws instead of returning nothing, so asking for a figure that is missing fails the test.
const Figura& Achada(const std::vector<Figura>& figuras, const std::string& chave) {
    for (const Figura& f : figuras)
        if (f.chave == chave) return f;
    throw std::runtime_error("no figure " + chave);
}

}  // namespace

// A set without control record: every figure once, shown with the separators, nothing
// declared; the Item totals only with an Item file.
TEST(FigurasResumo, SemControle) {
    ConjuntoAbertura c("2017", "", DocumentosResumo("2017"));
    // Both calls build the same documents, so the expected totals match the generated set.
    const TotaisEsperados e = Esperados(DocumentosResumo("2017"));
    std::vector<Figura> f = FigurasResumo(Resume(c.volume.mestre), br);
    std::vector<std::string> chaves;
    for (const Figura& x : f) {
        chaves.push_back(x.chave);
        // Without a control record, no figure has a declared value, so none can differ.
        EXPECT_TRUE(x.declarado.empty() && !x.diverge) << x.chave;
    }
    EXPECT_EQ(chaves, (std::vector<std::string>{
                          "documentos", "cancelados", "primeiro.numero", "primeiro.emissao",
                          "ultimo.numero", "ultimo.emissao", "totais.Mestre.ValorTotal",
                          "totais.Mestre.BCICMS", "totais.Mestre.ICMS", "totais.Mestre.Isentas",
                          "totais.Mestre.Outros", "totais.Item.Valor", "totais.Item.Descontos",
                          "totais.Item.Acrescimos", "totais.Item.BCICMS", "totais.Item.ICMS",
                          "totais.Item.Isentas", "totais.Item.Outros"}));
    struct Caso {
        const char* chave;
        const char* rotulo;
        std::string texto;
    };
    const Caso casos[] = {
        {"documentos", "Documentos", "4"},
        {"cancelados", "Documentos cancelados", "1"},
        {"primeiro.numero", "Número do primeiro documento", "000.000.001"},
        {"ultimo.emissao", "Emissão do último documento", "04/01/2017"},
        {"totais.Mestre.ValorTotal", "Mestre - Valor Total",
         FormataCentavos(e.mestre.ValorTotal, br)},
        {"totais.Item.Acrescimos", "Item - Acréscimos e Despesas Acessórias",
         FormataCentavos(e.item.Acrescimos, br)},
        {"totais.Item.Valor", "Item - Valor", "3,00"},
    };
    for (const Caso& k : casos) {
        EXPECT_EQ(Achada(f, k.chave).rotulo, k.rotulo);
        EXPECT_EQ(Achada(f, k.chave).calculado, k.texto) << k.chave;
    }

    // With no Item file, the seven Item totals are dropped and the 11 Mestre figures remain: 18 -
    // 7 = 11.
    std::filesystem::remove(c.volume.item);
    f = FigurasResumo(Resume(c.volume.mestre), br);
    EXPECT_EQ(f.size(), 11u);
    EXPECT_EQ(f.back().chave, "totais.Mestre.Outros");
}

// Each figure the control record declares, altered there (the record resealed), is the one
// that differs, showing the declared value; the rest agree.
TEST(FigurasResumo, ControleAlteradoDivergeNaFiguraAlterada) {
    struct Caso {
        CampoDef campo;
        const char* valor;
        std::vector<std::string> divergentes;
        const char* declarado;  // as shown, of the first figure that differs
    };
    const Caso casos[] = {
        {Controle::CanceladasMestre, "0000002", {"cancelados"}, "2"},
        {Controle::NumeroPrimeira, "000000007", {"primeiro.numero"}, "000.000.007"},
        {Controle::DataUltima, "20120731", {"ultimo.emissao"}, "31/07/2012"},
        {Controle::MestreICMS, "00000000099999", {"totais.Mestre.ICMS"}, "999,99"},
        {Controle::ItemDescontos, "-0000000000001", {"totais.Item.Descontos"}, "-0,01"},
        {Controle::QtdeMestre, "0000005", {"documentos", "arquivos.Mestre.registros"}, "5"},
        {Controle::QtdeItem, "000000001", {"arquivos.Item.registros"}, "1"},
        {Controle::ChaveCadastro,
         "0123456789ABCDEF0123456789ABCDEF",
         {"arquivos.Destinatario.md5"},
         "0123456789ABCDEF0123456789ABCDEF"},
    };
    // Each case gets a fresh set, because Altera changes the control file on disk.
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.divergentes.front());
        ConjuntoAbertura c("v_02", "", DocumentosResumo("v_02"));
        const std::vector<Figura> antes = FigurasResumo(Resume(c.volume.controle), br);
        // The unaltered record must agree on every figure, or the differing figure below could not
        // be told apart.
        EXPECT_EQ(Divergencias(antes), 0u) << ::testing::PrintToString(Divergentes(antes));
        c.Altera(k.campo, k.valor, true);
        const std::vector<Figura> f = FigurasResumo(Resume(c.volume.controle), br);
        EXPECT_EQ(Divergentes(f), k.divergentes);
        // Changing the Mestre count alone makes two figures differ, the document count and the
        // Mestre file's record count.
        EXPECT_EQ(Divergencias(f), k.divergentes.size());
        EXPECT_EQ(Achada(f, k.divergentes.front()).declarado, k.declarado);
        // Changing the control record leaves the Mestre file untouched, so its declared digest
        // still matches the one calculated.
        EXPECT_EQ(Achada(f, "arquivos.Mestre.md5").declarado,
                  Achada(f, "arquivos.Mestre.md5").calculado);
    }
}
