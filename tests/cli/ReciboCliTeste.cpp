/*
 * Runs triador-cli recibo on a generated control file and on files it cannot use. A good file
 * gives status 0, its receipt texts as JSON and a one-page PDF. A refused file gives status 3, the
 * refusal as JSON and no PDF. A missing file gives status 4 and nothing on standard output.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "ArquivoRecibo.h"
#include "support/Arquivos.h"

namespace triador {
namespace {

// Runs triador-cli without a display; stdout in texto, stderr in a file beside it.
teste::SaidaPrograma Executa(const std::string& argumentos) {
    // The program path is a string literal joined at compile time, and unsetting QT_QPA_PLATFORM
    // and DISPLAY makes every run go without any display the environment offers.
    return teste::ExecutaPrograma("env -u QT_QPA_PLATFORM -u DISPLAY " TRIADOR_CLI " " +
                                  argumentos);
}

TEST(ReciboCli, JsonComOsTextosDoReciboEPdfDeUmaPagina) {
    teste::PastaTemporaria pasta;
    const std::string a = teste::ArquivoRecibo(pasta);
    gerador::GravaArquivo(pasta / "SPC.001", a);
    const std::string pdf = (pasta / "recibo.pdf").string();
    const teste::SaidaPrograma s =
        Executa("recibo '" + (pasta / "SPC.001").string() + "' --json --pdf '" + pdf + "'");
    ASSERT_EQ(s.status, 0) << s.texto;
    // The expected control line is built from this code: a code "123456" is expected as "Controle:
    // 123.456-2.09".
    const std::string codigo(Campo(a, Controle::CodigoControle));
    for (
        const std::string& trecho : {
            std::string(
                R"("cabecalho": ["GOVERNO DO ESTADO DE SÃO PAULO", "SECRETARIA DA FAZENDA E PLANEJAMENTO"])"),
            std::string(
                R"("B": {"titulo": "B. ARQUIVO MESTRE DE DOCUMENTO FISCAL", "presente": true, "Qtde de registros": "       12.345")"),
            std::string(R"("Somatório do Valor Total": "     1.234,56")"),
            std::string(R"("Somatório de Outros Valores": " 1.234.567,89")"),
            std::string(
                R"("Chave de Codificação Digital do Arquivo": "0123.4567.89ab.cdef.0123.4567.89AB.CDEF")"),
            std::string(R"("controle": "Controle: )") + codigo.substr(0, 3) + "." +
                codigo.substr(3) + "-2.09\"",
        }) {
        EXPECT_NE(s.texto.find(trecho), std::string::npos) << trecho << "\n" << s.texto;
    }
    const std::string bytes = teste::LeArquivo(pdf);
    EXPECT_EQ(bytes.rfind("%PDF-", 0), 0u);
    // 595 points is the width of an A4 page, and "/Count 1" is the page count held by the page
    // tree.
    EXPECT_NE(bytes.find("/MediaBox [0 0 595"), std::string::npos);
    EXPECT_NE(bytes.find("/Count 1"), std::string::npos) << "one page";
}

TEST(ReciboCli, RecusaSaida3FalhaSaida4) {
    teste::PastaTemporaria pasta;
    gerador::GravaArquivo(pasta / "curto", std::string(909, '0'));
    const std::string pdf = (pasta / "nao.pdf").string();
    const teste::SaidaPrograma recusa =
        Executa("recibo '" + (pasta / "curto").string() + "' --json --pdf '" + pdf + "'");
    EXPECT_EQ(recusa.status, 3);
    // The refusal's carriage returns arrive escaped as \r inside the JSON string, hence the
    // doubled backslashes here.
    EXPECT_EQ(
        recusa.texto,
        "{\"recusa\": \"Atenção\\r\\rO arquivo de controle não foi gerado pelo programa:\\r\\r "
        "Triador de Operações do Convênio ICMS 52/05 - versão 2.09...\"}\n");
    EXPECT_FALSE(std::filesystem::exists(pdf)) << "no page for a refused file";

    const teste::SaidaPrograma falha =
        Executa("recibo '" + (pasta / "nao-existe").string() + "' 2>/dev/null");
    EXPECT_EQ(falha.status, 4);
    EXPECT_TRUE(falha.texto.empty());
}

}  // namespace
}  // namespace triador
