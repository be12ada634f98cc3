/*
 * Tests for the totals model. The fixture builds a set, a test loop, scripted dialogs and the
 * model over the set's volume. The tests cover the table, the check against the control file, the
 * chart, the copy text, groupings kept within one showing, cancelling, refusals and failures, CSV
 * export and printing. Where possible, expected values come from the set's own Totaliza, so they
 * are computed apart from the model. Janela::Agrupa starts a run and spins the loop until
 * executando is false. Portao holds a run open so that a cancel can reach it mid-run.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ConjuntoTotais.h"
#include "formats/Erros.h"
#include "formats/RegistroControle.h"
#include "support/Arquivos.h"
#include "support/DialogosFalsos.h"
#include "support/LacoTeste.h"
#include "workbench/ModeloTotais.h"
#include "workbench/TotaisGrupoTexto.h"

namespace triador {
namespace {

using teste::ConjuntoTotais;

// The window's model over a set, with scripted dialogs and a test loop for its runs.
struct Janela {
    // c is declared first, so its volume exists when modelo's default initializer runs. Reinicia
    // runs only after all members are built.
    explicit Janela(std::string versao = "v_02", bool porDados = false) : c(versao, porDados) {
        modelo.Reinicia();
    }
    // Chooses a grouping and lets its run end.
    void Agrupa(Agrupamento por, Progresso* progresso = nullptr) {
        // An ASSERT failure here returns only from this helper, skipping the wait.
        ASSERT_TRUE(modelo.Agrupa(por, progresso));
        laco.ExecutaAte([this] { return !modelo.executando; });
    }

    ConjuntoTotais c;
    teste::LacoTeste laco;
    teste::DialogosFalsos dialogos;
    // This default member initializer uses c, dialogos and laco, which are all declared above it
    // and so are already built.
    ModeloTotais modelo{c.volume, dialogos, SeparadoresBrasileiros(), laco.Posta()};
};

TEST(ModeloTotais, TabelaConferenciaEGrafico) {
    Janela j;
    EXPECT_EQ(j.modelo.EdConjunto, "Conjunto: " + j.c.volume.NomeConjunto());
    // Before any grouping has run there are no rows, and Concluido is false.
    EXPECT_FALSE(j.modelo.Concluido());
    EXPECT_TRUE(j.modelo.Linhas().empty());
    j.Agrupa(Agrupamento::UF);
    ASSERT_TRUE(j.modelo.Concluido()) << j.modelo.EdSituacao;
    EXPECT_EQ(j.modelo.EdSituacao, "Totais por UF: 4 grupos.");
    EXPECT_EQ(j.modelo.Colunas(), CabecalhoTotais(Agrupamento::UF));
    const auto linhas = j.modelo.Linhas();
    // The 4 groups plus a final "Total" row make the 5 rows.
    ASSERT_EQ(linhas.size(), 5u);
    // Amounts use the Brazilian separators passed to the model: a comma for the decimal mark.
    EXPECT_EQ(linhas[3], (std::vector<std::string>{"SP", "2", "5", "174,30", "175,00", "43,75",
                                                   "0,00", "0,00"}));
    EXPECT_EQ(linhas[4][0], "Total");
    EXPECT_EQ(j.modelo.EdConferencia, "Confere com o arquivo de controle.");
    EXPECT_FALSE(j.modelo.divergente);
    EXPECT_TRUE(j.dialogos.caixas.empty());
    ASSERT_EQ(j.modelo.grafico.QuantidadePaginas(), 1);
    EXPECT_EQ(j.modelo.TextoCopia(),
              CopiaTotais(j.c.Totaliza(Agrupamento::UF).valor, SeparadoresBrasileiros()));

    // By Situacao the cancelled documents' row is marked and the note says why.
    j.Agrupa(Agrupamento::Situacao);
    EXPECT_FALSE(j.modelo.LinhaCancelada(0));
    EXPECT_TRUE(j.modelo.LinhaCancelada(1));
    EXPECT_EQ(j.modelo.EdConferencia,
              std::string(kNotaCancelados) + " Confere com o arquivo de controle.");
}

// A grouping already totalled in this showing comes back without a run; the amount charted
// follows by its label where the other file has it.
TEST(ModeloTotais, VoltaSemNovaExecucaoEValorPeloNome) {
    Janela j;
    j.Agrupa(Agrupamento::UF);
    // Under UF, index 2 of Valores is the ICMS amount.
    j.modelo.EscolheValor(2);
    EXPECT_EQ(j.modelo.Valores()[j.modelo.Valor()], "ICMS");
    j.Agrupa(Agrupamento::CFOP);
    EXPECT_EQ(j.modelo.Valores().size(), 7u);
    // The CFOP grouping lists 7 amounts. The chosen amount is matched by its label, not by its
    // index.
    EXPECT_EQ(j.modelo.Valores()[j.modelo.Valor()], "ICMS");
    // Under UF there is no Descontos amount, so on the way back the choice falls to index 0.
    j.modelo.EscolheValor(1);  // Descontos: the Mestre has none
    // UF was totalled earlier in this showing, so the call succeeds without starting a run:
    // executando stays false and EdSituacao stays empty.
    ASSERT_TRUE(j.modelo.Agrupa(Agrupamento::UF));
    EXPECT_FALSE(j.modelo.executando);
    EXPECT_TRUE(j.modelo.Concluido());
    EXPECT_EQ(j.modelo.Valor(), 0u);
    EXPECT_EQ(j.modelo.EdSituacao, "");
    j.modelo.Reinicia();
    EXPECT_FALSE(j.modelo.Concluido()) << "a new showing totals again";
}

// "Cancelar" stops the run; the grouping shown before comes back.
TEST(ModeloTotais, CancelarVoltaAoAgrupamentoAnterior) {
    Janela j;
    j.Agrupa(Agrupamento::Modelo);
    teste::Portao portao;
    // The gate, passed as the progress, holds the run until Abre is called. This keeps executando
    // true for the checks that follow.
    ASSERT_TRUE(j.modelo.Agrupa(Agrupamento::Aliquota, &portao));
    EXPECT_TRUE(j.modelo.executando);
    EXPECT_EQ(j.modelo.EdSituacao, "Totalizando por Alíquota...");
    EXPECT_FALSE(j.modelo.Agrupa(Agrupamento::UF)) << "one run at a time";
    // The cancel is pressed before the gate opens, so the run sees it before it can finish.
    j.modelo.BCancelarClick();
    portao.Abre();
    j.laco.ExecutaAte([&] { return !j.modelo.executando; });
    EXPECT_EQ(j.modelo.EdSituacao, "Totalização cancelada.");
    // The cancelled grouping is dropped, and the one shown before it is current again.
    EXPECT_EQ(j.modelo.Agrupado(), Agrupamento::Modelo);
    EXPECT_TRUE(j.modelo.Concluido());
    EXPECT_TRUE(j.dialogos.caixas.empty());
}

// A refusal and a failure are said in an error box and in the window; nothing is shown.
TEST(ModeloTotais, RecusaEFalha) {
    Janela recusa("2017");
    // Deleting the Item file makes the CFOP grouping refuse. The same text goes both to the window
    // and to the error box.
    std::filesystem::remove(recusa.c.gerado.item);
    recusa.Agrupa(Agrupamento::CFOP);
    EXPECT_FALSE(recusa.modelo.Concluido());
    EXPECT_EQ(recusa.modelo.EdSituacao, "Arquivo Item de Documento Fiscal não localizado!");
    ASSERT_EQ(recusa.dialogos.caixas.size(), 1u);
    EXPECT_EQ(recusa.dialogos.caixas[0].caixa, TipoCaixa::Erro);
    EXPECT_EQ(recusa.dialogos.caixas[0].texto, "Arquivo Item de Documento Fiscal não localizado!");

    Janela falha;
    // Putting a non-digit into record 2's ICMS field of the Mestre file makes the run fail. The
    // failure message names the record and the field's columns.
    falha.c.Planta(TipoArquivo::Mestre, 2, Mestre::ICMS, "00000000X000");
    falha.Agrupa(Agrupamento::UF);
    EXPECT_FALSE(falha.modelo.Concluido());
    EXPECT_EQ(falha.modelo.EdSituacao, "Totalização interrompida por falha.");
    ASSERT_EQ(falha.dialogos.caixas.size(), 1u);
    EXPECT_NE(falha.dialogos.caixas[0].texto.find("registro 2, colunas 160-171)"),
              std::string::npos)
        << falha.dialogos.caixas[0].texto;
}

TEST(ModeloTotais, Divergencia) {
    Janela j;
    // The control record's Mestre ICMS field is rewritten, sealed and saved with a CRLF, and the
    // set is reopened, so that the totals no longer match the control file.
    gerador::Escreve(j.c.gerado.registro, Controle::MestreICMS, "00000000000001");
    gerador::SelaRegistro(j.c.gerado.registro);
    gerador::GravaArquivo(j.c.gerado.controle, j.c.gerado.registro + "\r\n");
    j.c.Abre();
    j.Agrupa(Agrupamento::Modelo);
    EXPECT_TRUE(j.modelo.divergente);
    EXPECT_EQ(j.modelo.EdConferencia,
              "Não confere com o arquivo de controle. Diferença: ICMS 59,04.");
}

// The CSV goes where the user chooses, proposed in the set's folder under the report's title;
// never over one of the set's files.
TEST(ModeloTotais, ExportarCsv) {
    Janela j;
    j.modelo.BExportarClick();
    // With no totals yet, the click opens no dialog.
    EXPECT_TRUE(j.dialogos.escolhas.empty()) << "nothing to export before the totals";
    j.Agrupa(Agrupamento::CFOP);
    const std::filesystem::path destino = j.c.pasta / "totais.csv";
    j.dialogos.respostasSalvar.push_back(destino.string());
    j.modelo.BExportarClick();
    ASSERT_EQ(j.dialogos.escolhas.size(), 1u);
    EXPECT_EQ(j.dialogos.escolhas[0].nomeProposto,
              "Totais por CFOP " + j.c.volume.NomeConjunto() + ".csv");
    EXPECT_EQ(j.dialogos.escolhas[0].pasta, j.c.volume.PastaVolume);
    const TotaisGrupos t = j.c.Totaliza(Agrupamento::CFOP).valor;
    // The file must match CsvTotais over exactly one group list, built from the set's own totals.
    EXPECT_EQ(teste::LeArquivo(destino), CsvTotais({&t, 1}));

    const std::string mestre = teste::LeArquivo(j.c.gerado.mestre);
    j.dialogos.respostasSalvar.push_back(j.c.gerado.mestre.string());
    // Choosing one of the set's own files as the destination throws ErroArquivo, and the file's
    // contents are left as they were.
    EXPECT_THROW(j.modelo.BExportarClick(), ErroArquivo);
    EXPECT_EQ(teste::LeArquivo(j.c.gerado.mestre), mestre);
}

TEST(ModeloTotais, Impressao) {
    Janela j;
    j.Agrupa(Agrupamento::Classificacao);
    // Under Classificacao, index 4 is ICMS, so the printed chart's title must read "ICMS por
    // Classificação" on one of the pages.
    j.modelo.EscolheValor(4);
    DocumentoPagina doc;
    j.modelo.MontaImpressao(doc);
    ASSERT_GE(doc.QuantidadePaginas(), 1);
    EXPECT_EQ(j.modelo.TituloImpressao(), "Totais por Classificação " + j.c.volume.NomeConjunto());
    bool titulo = false;
    for (int n = 1; n <= doc.QuantidadePaginas(); ++n)
        for (const ItemPagina& i : doc.PaginaNumero(n).itens)
            titulo = titulo || i.texto == "ICMS por Classificação";
    EXPECT_TRUE(titulo) << "the chart of the amount chosen";
}

}  // namespace
}  // namespace triador
