// The summary window's model over scripted dialogs: what a run shows, and what it hands over.
#include <gtest/gtest.h>

#include <filesystem>
#include <future>

#include "ConjuntoResumo.h"
#include "formats/Md5.h"
#include "formats/RegistroControle.h"
#include "formats/Registros2017.h"
#include "opening/AbreDados.h"
#include "summary/ModeloResumo.h"
#include "support/Arquivos.h"
#include "support/ConjuntoAbertura.h"
#include "support/DialogosFalsos.h"
#include "support/LacoTeste.h"

using namespace triador;
using namespace triador::teste;

namespace {

namespace fs = std::filesystem;

// The window's model over the set of a file, each complete summary kept as it is handed over.
struct Janela {
    // The model was constructed before this body assigns volume. Reinicia has to run after the
    // assignment so the model picks up the opened set.
    explicit Janela(const fs::path& arquivo) {
        const ResultadoAbertura r = AbreConjunto(arquivo.string(), SeparadoresBrasileiros(), {});
        if (!r.Feito()) throw std::runtime_error(r.Texto());
        volume = r.valor.volume;
        modelo.Reinicia();
    }
    void Resume(Progresso* progresso = nullptr) {
        // ASSERT_TRUE in a void helper ends only this helper, not the test, if the run does not
        // start.
        ASSERT_TRUE(modelo.BResumirClick(progresso));
        // Runs the tasks the model posts to laco until the run reports that it has ended.
        laco.ExecutaAte([this] { return !modelo.executando; });
    }

    DialogosFalsos dialogos;
    LacoTeste laco;
    VolumeAberto volume;
    std::vector<ResumoConjunto> recebidos;
    // Members are built in declaration order, so modelo has to stay after the dialogs, loop,
    // volume and list it is built from.
    ModeloResumo modelo{volume, dialogos, SeparadoresBrasileiros(), laco.Posta(),
                        [this](const ResumoConjunto& r) { recebidos.push_back(r); }};
};

// Holds the run at its first report until the test lets it go.
struct Retida : Progresso {
    std::promise<void> solta;
    std::shared_future<void> soltou = solta.get_future().share();
    // Blocks the summary's own thread at its first report, so the test can inspect the model while
    // the run is still going.
    void Inicia(int, std::int64_t) override { soltou.wait(); }
    void Avanca(int, std::int64_t) override {}
};

}  // namespace

TEST(ModeloResumo, ConjuntoPorDados_ArquivosFigurasEEntrega) {
    const ConjuntoAbertura c("2017", "", DocumentosResumo("2017"));
    Janela j(c.volume.item);
    EXPECT_EQ(j.modelo.EdConjunto, "Conjunto: " + c.volume.item.filename().string());
    EXPECT_EQ(j.modelo.EdLeiaute, "Leiaute 2017, período 1701");
    EXPECT_TRUE(j.modelo.Figuras().empty());
    j.Resume();
    EXPECT_EQ(j.modelo.EdSituacao, "Resumo concluído.");
    EXPECT_FALSE(j.modelo.ComControle());
    const auto& arquivos = j.modelo.Arquivos();
    ASSERT_EQ(arquivos.size(), 3u);
    EXPECT_EQ(arquivos[1].tipo, "Item");
    EXPECT_EQ(arquivos[1].nome, c.volume.item.filename().string());
    // Item lines are counted whether cancelled or not: 1 + 2 + 2 + 1 = 6.
    EXPECT_EQ(arquivos[1].registros, "6");
    EXPECT_EQ(arquivos[2].tipo, "Destinatário");
    EXPECT_EQ(arquivos[0].bytes,
              FormataNumero(static_cast<std::int64_t>(fs::file_size(c.volume.mestre)), 0,
                            SeparadoresBrasileiros()));
    EXPECT_EQ(arquivos[0].md5, MD5HexTexto(LeArquivo(c.volume.mestre)));
    EXPECT_EQ(j.modelo.Figuras().front().calculado, "4");
    ASSERT_EQ(j.recebidos.size(), 1u);
    // The handed-over summary carries the four documents as numbers, not as display text.
    EXPECT_EQ(j.recebidos[0].calculado.documentos, 4);
    EXPECT_TRUE(j.dialogos.caixas.empty());
}

// By the control file: the situation says whether the record's figures agree.
TEST(ModeloResumo, ControleConfereOuDiverge) {
    struct Caso {
        bool altera;
        const char* situacao;
    };
    for (const Caso& k :
         {Caso{false, "Resumo concluído: todas as figuras conferem com o arquivo de controle."},
          Caso{true, "Resumo concluído: 1 figura diverge do arquivo de controle."}}) {
        ConjuntoAbertura c("v_02", "", DocumentosResumo("v_02"));
        // Changing one Item total in the record gives exactly one differing figure.
        if (k.altera) c.Altera(Controle::ItemICMS, "00000000000001");
        Janela j(c.volume.controle);
        j.Resume();
        EXPECT_EQ(j.modelo.EdSituacao, k.situacao);
        EXPECT_TRUE(j.modelo.ComControle());
        EXPECT_EQ(j.recebidos.size(), 1u);
    }
}

// "Cancelar" during a run: no second run meanwhile, nothing shown, nothing handed over.
TEST(ModeloResumo, CancelarNaoMostraNemEntrega) {
    const ConjuntoAbertura c("2017", "", DocumentosResumo("2017"));
    Janela j(c.volume.mestre);
    Retida retida;
    ASSERT_TRUE(j.modelo.BResumirClick(&retida));
    EXPECT_TRUE(j.modelo.executando);
    EXPECT_EQ(j.modelo.EdSituacao, "Resumo em andamento...");
    // While a run is going, a second click does not start another one.
    EXPECT_FALSE(j.modelo.BResumirClick(&retida));
    j.modelo.BCancelarClick();
    // The run is released only after the cancel, so it cannot finish and hand over a summary
    // first.
    retida.solta.set_value();
    j.laco.ExecutaAte([&] { return !j.modelo.executando; });
    EXPECT_EQ(j.modelo.EdSituacao, "Resumo cancelado.");
    EXPECT_TRUE(j.modelo.Arquivos().empty());
    EXPECT_TRUE(j.modelo.Figuras().empty());
    EXPECT_TRUE(j.recebidos.empty());
    EXPECT_TRUE(j.dialogos.caixas.empty());
}

// A failure: its message in the error box, nothing handed over.
TEST(ModeloResumo, FalhaNaCaixaDeErro) {
    const ConjuntoAbertura c("2017", "", DocumentosResumo("2017"));
    // Breaks the Valor field of the first Item record. The set is opened by its Mestre file, but
    // the summary still reads the Item file and fails there.
    Planta(c.volume.item, TipoArquivo::Item, "2017", 0, Item2017::Valor, "0000000000X");
    Janela j(c.volume.mestre);
    j.Resume();
    EXPECT_EQ(j.modelo.EdSituacao, "Resumo interrompido por falha.");
    ASSERT_EQ(j.dialogos.caixas.size(), 1u);
    EXPECT_EQ(j.dialogos.caixas[0].caixa, TipoCaixa::Erro);
    // The error names record 1 for index 0, and the field's 1-based columns 134-144.
    EXPECT_EQ(j.dialogos.caixas[0].texto,
              "'0000000000X' is not a valid floating point value "
              "(arquivo " +
                  c.volume.item.filename().string() + ", registro 1, colunas 134-144)");
    EXPECT_TRUE(j.recebidos.empty());
}
