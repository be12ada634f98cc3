/*
 * Tests diagnosticar. The JSON report lists every check in definition order with its count and
 * findings. The exit status follows the outcome: 0 clean, 1 with findings, 3 refused, 64 for a bad
 * option. The CSV has a BOM, semicolons, CRLF, quoting and formula guarding. The command's CSV
 * must equal the engine's own CsvDiagnostico output. ConjuntoDiagnostico generates a set, and
 * Planta writes a chosen value into a field of a record to plant a fault.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ConjuntoDiagnostico.h"
#include "diagnosis/RelatorioDiagnostico.h"
#include "support/Arquivos.h"
#include "support/Cli.h"

using namespace triador;
using namespace triador::teste;

namespace {

SaidaPrograma Diagnosticar(const std::string& argumentos) {
    // stderr is merged so messages appear in the captured text.
    return ExecutaCli("diagnosticar " + argumentos + " 2>&1");
}

std::string Controle(const ConjuntoDiagnostico& c) { return c.gerado.controle.string(); }

// ", {"codigo": …, "quantidade": 0, "ocorrencias": []}" for the checks de … ate − 1.
std::string Vazias(int de, int ate) {
    std::string s;
    for (int i = de; i < ate; ++i) {
        // Indices follow the Verificacao enum in order, and Definicao supplies each code and
        // title.
        const DefinicaoVerificacao& d = Definicao(static_cast<Verificacao>(i));
        s += std::string(", {\"codigo\": \"") + d.codigo + "\", \"titulo\": \"" + d.titulo +
             "\", \"quantidade\": 0, \"ocorrencias\": []}";
    }
    return s;
}

TEST(DiagnosticarCli, JsonDeUmConjuntoComFalhaEStatus1) {
    ConjuntoDiagnostico c;
    // Changing the value of Item record 2 makes document 2's items sum to 110,70 against the
    // Mestre total 21,71; SOMA_NOTA is check 8, hence Vazias(0, 8), soma, Vazias(9, …).
    c.Planta(TipoArquivo::Item, 2, Item::Valor, "00000009999");
    const SaidaPrograma s = Diagnosticar(Controle(c) + " --json");
    EXPECT_EQ(s.status, 1);
    const std::string soma =
        ", {\"codigo\": \"SOMA_NOTA\", \"titulo\": \"Soma dos itens da nota\", "
        "\"quantidade\": 1, \"ocorrencias\": [{\"arquivo\": \"Mestre\", "
        "\"registro\": 2, \"nota\": \"000000002\", \"campo\": \"ValorTotal "
        "(136-147)\", \"encontrado\": \"21,71\", \"esperado\": \"110,70 (soma "
        "dos itens)\"}]}";
    // Exact equality: all kVerificacoes checks appear, in order, with total 1.
    const std::string esperado = "{\"conjunto\": \"" + c.gerado.controle.filename().string() +
                                 "\", \"verificacoes\": [" + Vazias(0, 8).substr(2) + soma +
                                 Vazias(9, kVerificacoes) + "], \"total\": 1}\n";
    EXPECT_EQ(s.texto, esperado);
}

// A data file opens its set; the check that would read the control record says once that it
// has none.
TEST(DiagnosticarCli, JsonDeUmConjuntoAbertoPorArquivoDeDados) {
    ConjuntoDiagnostico c(DocumentosDiagnostico(), "v_02", true);
    c.Planta(TipoArquivo::Item, 2, Item::Valor, "00000009999");
    // Opened by the Item file, so there is no control record.
    const SaidaPrograma s = Diagnosticar(c.gerado.item.string() + " --json");
    EXPECT_EQ(s.status, 1);
    const std::string sequencia =
        ", {\"codigo\": \"SEQUENCIA_NOTAS\", \"titulo\": \"Sequência dos números das notas\", "
        "\"quantidade\": 0, \"observacao\": \"Sem arquivo de controle: a numeração parte do "
        "primeiro registro Mestre, e a última nota não é conferida com a do controle.\", "
        "\"ocorrencias\": []}";
    const std::string soma =
        ", {\"codigo\": \"SOMA_NOTA\", \"titulo\": \"Soma dos itens da nota\", "
        "\"quantidade\": 1, \"ocorrencias\": [{\"arquivo\": \"Mestre\", "
        "\"registro\": 2, \"nota\": \"000000002\", \"campo\": \"ValorTotal "
        "(136-147)\", \"encontrado\": \"21,71\", \"esperado\": \"110,70 (soma "
        "dos itens)\"}]}";
    // Check 5, SEQUENCIA_NOTAS, gains an observacao key while keeping 0 findings, so the total
    // stays 1.
    const std::string esperado = "{\"conjunto\": \"" + c.gerado.item.filename().string() +
                                 "\", \"verificacoes\": [" + Vazias(0, 5).substr(2) + sequencia +
                                 Vazias(6, 8) + soma + Vazias(9, kVerificacoes) +
                                 "], \"total\": 1}\n";
    EXPECT_EQ(s.texto, esperado);
}

TEST(DiagnosticarCli, StatusPorDesfecho) {
    ConjuntoDiagnostico limpo;
    EXPECT_EQ(Diagnosticar(Controle(limpo)).status, 0);
    EXPECT_NE(Diagnosticar(Controle(limpo)).texto.find("Total: 0\n"), std::string::npos);

    ConjuntoDiagnostico recusado;  // the control record no longer authenticates
    std::string registro = LeArquivo(recusado.gerado.controle);
    // Overwriting the first byte breaks authentication, so opening is refused with status 3.
    registro[0] = 'X';
    gerador::GravaArquivo(recusado.gerado.controle, registro);
    EXPECT_EQ(Diagnosticar(Controle(recusado)).status, 3);

    ConjuntoDiagnostico semItem;  // the Open refuses a set without its Item file
    std::filesystem::remove(semItem.Caminho(TipoArquivo::Item));
    EXPECT_EQ(Diagnosticar(Controle(semItem)).status, 3);

    // The value 1001 is rejected as a usage error with 64.
    EXPECT_EQ(Diagnosticar(Controle(limpo) + " --limite 1001").status, 64);
}

TEST(DiagnosticarCli, CsvComBomSeparadoPorPontoEVirgulaELimite) {
    ConjuntoDiagnostico c;
    // 17 characters padded with 18 spaces fill the 35-byte field 29-63; the semicolon and quotes
    // force quoting and doubled inner quotes.
    c.Planta(TipoArquivo::Destinatario, 4, Destinatario::RazaoSocial, "NOME; COM \"ASPAS\"");
    c.Planta(TipoArquivo::Item, 9, Item::UF, "RJ");
    const std::string csv = (c.pasta / "achados.csv").string();
    const SaidaPrograma s = Diagnosticar(Controle(c) + " --csv " + csv);
    EXPECT_EQ(s.status, 1);
    EXPECT_EQ(LeArquivo(csv),
              "\xEF\xBB\xBF"
              "Código;Verificação;Arquivo;Registro;Nota;Campo;Encontrado;Esperado\r\n"
              "DESTINATARIO;Destinatário igual ao Mestre;Destinatário;4;000000004;RazaoSocial "
              "(29-63);\"NOME; COM \"\"ASPAS\"\"" +
                  std::string(18, ' ') + "\";CLIENTE 3" + std::string(26, ' ') +
                  "\r\n"
                  "UF;UF do Mestre, Item e Destinatário;Item;9;000000005;UF (15-16);RJ;SP (UF do "
                  "Mestre)\r\n");
    // Only the files of the set and the report: no temporary file left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(c.pasta.Caminho()), {}), 5);

    // With limit 0 the text summary still gives each check's count and the total of 2.
    const SaidaPrograma limitado = Diagnosticar(Controle(c) + " --limite 0");
    EXPECT_NE(limitado.texto.find("UF - UF do Mestre, Item e Destinatário: 1\nEMITENTE - CNPJ do "
                                  "emitente: 0\nPERIODO - Período de referência: 0\nTotal: 2\n"),
              std::string::npos)
        << limitado.texto;
}

// A cell a spreadsheet would evaluate starts with an apostrophe, in every column; a plain
// number stays as it is.
TEST(DiagnosticarCli, CsvSemFormulas) {
    // A leading =, +, -, @, tab or CR gets an apostrophe, and CR or ";" also forces quotes. Plain
    // numbers such as -12, -1,50 and 3.25 stay as they are, while "-1.234,56" is guarded. An "="
    // not in first place is left alone.
    const std::pair<std::string, std::string> casos[] = {
        {"=1+1", "'=1+1"},
        {"+5521", "'+5521"},
        {"-x", "'-x"},
        {"-", "'-"},
        {"@SOMA(A1)", "'@SOMA(A1)"},
        {"\tA", "'\tA"},
        {"\rA", "\"'\rA\""},
        {"=A;B", "\"'=A;B\""},
        {"-1.234,56", "'-1.234,56"},
        {"-12", "-12"},
        {"-1,50", "-1,50"},
        {"3.25", "3.25"},
        {"A=B", "A=B"},
        {"", ""},
    };
    for (const auto& [celula, esperada] : casos) {
        SCOPED_TRACE(celula);
        ResultadoDiagnostico r;
        // One finding under Numerico, built directly with the same text in its last four columns.
        r.verificacoes[static_cast<std::size_t>(Verificacao::Numerico)].ocorrencias.push_back(
            {ArquivoDiagnostico::Mestre, 7, celula, celula, celula, celula});
        const std::string csv = CsvDiagnostico(r);
        // Everything after the header's CRLF is the single finding line.
        const std::string linha = csv.substr(csv.find("\r\n") + 2);
        EXPECT_EQ(linha, "NUMERICO;Campos numéricos;Mestre;7;" + esperada + ";" + esperada + ";" +
                             esperada + ";" + esperada + "\r\n");
    }

    ConjuntoDiagnostico c;
    c.Planta(TipoArquivo::Destinatario, 4, Destinatario::RazaoSocial, "=HIPERLINK(\"x\")");
    const std::string csv = (c.pasta / "achados.csv").string();
    EXPECT_EQ(Diagnosticar(Controle(c) + " --csv " + csv).status, 1);
    // Quoted because of its inner quotes, with the apostrophe inside the quotes.
    EXPECT_NE(LeArquivo(csv).find(";\"'=HIPERLINK(\"\"x\"\")"), std::string::npos)
        << LeArquivo(csv);
}

// The command line reports exactly what the engine gives the window: the same CSV, byte for
// byte, for a set with faults in every file.
TEST(DiagnosticarCli, MesmasOcorrenciasQueOMotor) {
    ConjuntoDiagnostico c;
    c.Planta(TipoArquivo::Mestre, 3, Mestre::DataEmissao, "20120230");
    c.Planta(TipoArquivo::Item, 5, Item::Sequencia, "007");
    c.Planta(TipoArquivo::Destinatario, 2, Destinatario::UF, "SP");
    c.Planta(TipoArquivo::Item, 3, {223, 32}, "0123456789ABCDEF0123456789ABCDEF", false);
    const std::string csv = (c.pasta / "cli.csv").string();
    EXPECT_EQ(Diagnosticar(Controle(c) + " --csv " + csv).status, 1);
    const std::string texto = LeArquivo(csv);
    // Diagnostica runs the engine in process, and the file must match its CSV byte for byte.
    EXPECT_EQ(texto, CsvDiagnostico(c.Diagnostica()));
    EXPECT_EQ(std::count(texto.begin(), texto.end(), '\n'), 5);  // header and four findings
}

}  // namespace
