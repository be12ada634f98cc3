/*
 * Exports one generated v_02 set to both a database and a CSV folder, then reads the CSV files
 * back and checks them against the database. Linhas splits a file's text at CR LF and fails the
 * test if any text follows the last terminator. The test first plants awkward or invalid values
 * into some Mestre and Item records. It then compares each CSV header with the table's column list
 * read from SQLite, and each line count with the table's row count. Finally it checks a few cells
 * for their expected spreadsheet form.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "ApoioExporta.h"
#include "support/Arquivos.h"
#include "support/PastaTemporaria.h"
#include "workbench/ExportaColunas.h"
#include "workbench/ExportaConjuntos.h"

namespace triador {
namespace {

namespace fs = std::filesystem;
using teste::ConjuntoExporta;

std::vector<std::string> Linhas(const std::string& texto) {
    std::vector<std::string> linhas;
    std::size_t inicio = 0;
    // Each pass takes the text up to the next CR LF and resumes two bytes past it, so a lone LF
    // stays inside a line.
    for (std::size_t fim; (fim = texto.find("\r\n", inicio)) != std::string::npos; inicio = fim + 2)
        linhas.push_back(texto.substr(inicio, fim - inicio));
    // inicio reaches the text's size only if the text is empty or ends in CR LF; a final line
    // without CR LF fails here.
    EXPECT_EQ(inicio, texto.size()) << "a line without CR LF at the end";
    return linhas;
}

// The CSV files have the database's columns, one line per record, numbers with a decimal comma,
// dates as DD/MM/AAAA, NULL as an empty cell and texts guarded as the other CSV files are.
TEST(ExportaCsv, MesmasColunasDoBancoEmCelulasDePlanilha) {
    teste::PastaTemporaria pasta;
    const ConjuntoExporta a(pasta / "a", "v_02");
    // Amounts carry implied decimals, so this planted value is expected to read -12,34 in the CSV.
    a.Planta(TipoArquivo::Mestre, 2, "ValorTotal", "-00000001234");
    // An all-zero date should become NULL, which is an empty cell.
    a.Planta(TipoArquivo::Mestre, 3, "DataEmissao", "00000000");
    // The text is padded to the field's width. The semicolon and the quotes force the cell to be
    // quoted, with each inner quote doubled.
    a.Planta(TipoArquivo::Mestre, 4, "RazaoSocial", "NOME; COM \"ASPAS\"" + std::string(18, ' '));
    // A cell starting with = is expected to gain a leading apostrophe, so a spreadsheet keeps it
    // as text and does not read it as a formula.
    a.Planta(TipoArquivo::Mestre, 5, "RazaoSocial", "=SOMA(A1)" + std::string(26, ' '));
    // This amount is not a number, so it should become an empty cell and also the only line in
    // problemas.csv.
    a.Planta(TipoArquivo::Item, 2, "Valor", "0000001A000");
    PedidoExportacao p;
    p.conjuntos = {a.Abre()};
    p.banco = pasta / "banco.db";
    // Neither csv nor nova exists beforehand; the listing below shows that the run created them.
    p.pastaCsv = pasta / "csv" / "nova";
    const ResultadoExportacao r = Exporta(p);
    ASSERT_TRUE(r.Feito()) << r.Texto();
    EXPECT_EQ(teste::Nomes(p.pastaCsv), (std::vector<std::string>{"destinatario.csv", "item.csv",
                                                                  "mestre.csv", "problemas.csv"}));

    const char* tabelas[] = {"mestre", "item", "destinatario"};
    for (int t = 0; t < 3; ++t) {
        SCOPED_TRACE(tabelas[t]);
        const std::string texto = teste::LeArquivo(p.pastaCsv / (std::string(tabelas[t]) + ".csv"));
        // Every CSV file starts with the same three bytes, which are skipped before the text is
        // split into lines.
        ASSERT_TRUE(texto.starts_with("\xEF\xBB\xBF"));
        const auto linhas = Linhas(texto.substr(3));
        std::string cabecalho;
        for (const auto& coluna : teste::Consulta(
                 p.banco, std::string("SELECT name FROM pragma_table_info('") + tabelas[t] + "')"))
            cabecalho += (cabecalho.empty() ? "" : ";") + coluna[0];
        ASSERT_FALSE(linhas.empty());
        EXPECT_EQ(linhas[0], cabecalho);
        // One header line plus one line per table row.
        EXPECT_EQ(std::to_string(linhas.size() - 1),
                  teste::Valor(p.banco, std::string("SELECT count(*) FROM ") + tabelas[t]));
    }
    const auto mestre = Linhas(teste::LeArquivo(p.pastaCsv / "mestre.csv").substr(3));
    // conjunto;registro;CnpjCpf;IE;RazaoSocial;UF;...;DataEmissao;Modelo;Serie;Numero;
    // AutenticacaoDocumento;ValorTotal;...
    EXPECT_TRUE(mestre[1].starts_with("SP0011207NM.001;1;00012345678900;ISENTO;CLIENTE 0 S.A.;SP;"))
        << mestre[1];
    EXPECT_NE(mestre[1].find(";01/07/2012;22;001;1;"), std::string::npos) << mestre[1];
    EXPECT_NE(mestre[2].find(";-12,34;"), std::string::npos) << mestre[2];
    EXPECT_NE(mestre[3].find(";000000000002;;"), std::string::npos) << mestre[3];
    EXPECT_NE(mestre[4].find(";\"NOME; COM \"\"ASPAS\"\"\";"), std::string::npos) << mestre[4];
    EXPECT_NE(mestre[5].find(";'=SOMA(A1);"), std::string::npos) << mestre[5];
    const auto item = Linhas(teste::LeArquivo(p.pastaCsv / "item.csv").substr(3));
    // The rate has two implied decimals; the amount that is no number is an empty cell.
    EXPECT_NE(item[1].find(";18,00;N;"), std::string::npos) << item[1];
    EXPECT_NE(item[2].find(";00000;;"), std::string::npos) << item[2];
    // Only the non-numeric Item amount is a problem. The negative total, the zero date and the
    // awkward texts are valid values.
    EXPECT_EQ(Linhas(teste::LeArquivo(p.pastaCsv / "problemas.csv").substr(3)),
              (std::vector<std::string>{"conjunto;tabela;registro;campo;texto",
                                        "SP0011207NM.001;item;2;Valor;0000001A000"}));
}

}  // namespace
}  // namespace triador
