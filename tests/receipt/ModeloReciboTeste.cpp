/*
 * Checks ModeloRecibo, the receipt screen's logic, using fake dialogs and a temporary folder.
 * Opening a control file builds a one-page receipt in PrintPreview1, and a PDF name is proposed
 * from the set and its UF. Refused or failing opens keep the previous receipt, activating the
 * screen clears it, and the zoom list's indices map to zoom modes. The fake dialogs record what is
 * asked of them and reply with queued answers.
 */
#include <gtest/gtest.h>

#include "ArquivoRecibo.h"
#include "formats/Erros.h"
#include "receipt/ModeloRecibo.h"
#include "support/DialogosFalsos.h"

namespace triador {
namespace {

struct ModeloReciboTeste : ::testing::Test {
    teste::PastaTemporaria pasta;
    teste::DialogosFalsos dialogos;
    // Members initialize in declaration order, so the folder and fake dialogs exist before modelo
    // is built and outlive it.
    ModeloRecibo modelo{dialogos, SeparadoresBrasileiros()};

    std::string Grava(const std::string& nome, const std::string& bytes) {
        gerador::GravaArquivo(pasta / nome, bytes);
        return (pasta / nome).string();
    }
    const std::string& PrimeiroTexto() const {
        // Item 1 of page 1 is the state header's first line, which names the receipt's state.
        return modelo.PrintPreview1.PaginaNumero(1).itens.at(1).texto;  // state header line 1
    }
};

TEST_F(ModeloReciboTeste, AbrirMontaORecibo) {
    // The queued answer is the path the open dialog returns, and pastaAbrir gives the folder it
    // starts in.
    dialogos.respostasAbrir.push_back(Grava("SP0011207NC.001", teste::ArquivoRecibo(pasta)));
    modelo.pastaAbrir = [] { return std::string("/ultimo/destino"); };
    modelo.Button1Click();
    ASSERT_EQ(dialogos.escolhas.size(), 1u);
    EXPECT_EQ(dialogos.escolhas[0].filtro,
              "Arquivo Controle e Identificação (*C.*)|*C.*|Qualquer Arquivo (*.*)|*.*");
    EXPECT_EQ(dialogos.escolhas[0].pasta, "/ultimo/destino");
    EXPECT_TRUE(dialogos.caixas.empty());
    EXPECT_EQ(modelo.PrintPreview1.QuantidadePaginas(), 1);
    EXPECT_EQ(modelo.PrintPreview1.PaginaAtual(), 1);
    EXPECT_EQ(PrimeiroTexto(), "GOVERNO DO ESTADO DE SÃO PAULO");
    EXPECT_TRUE(modelo.Button2Click()) << "a receipt can be printed";

    // Cancelling the dialog changes nothing.
    modelo.Button1Click();
    EXPECT_EQ(modelo.PrintPreview1.QuantidadePaginas(), 1);
    EXPECT_TRUE(dialogos.caixas.empty());
}

// Printed to a file, a receipt is proposed under its set's name, its UF first, whatever its
// file is called: receipts of two UFs never share a name.
TEST_F(ModeloReciboTeste, PdfPropostoComAUFDoRecibo) {
    for (const char* uf : {"MG", "RJ"}) {
        SCOPED_TRACE(uf);
        // The file is called just "recibo", yet the name comes from the set, for example "Recibo
        // de Entrega MG0011207NC.001.pdf".
        ASSERT_TRUE(modelo.AbreArquivo(Grava("recibo", teste::ArquivoRecibo(pasta, uf))));
        EXPECT_EQ(modelo.PdfProposto(),
                  "Recibo de Entrega " + std::string(uf) + "0011207NC.001.pdf");
    }
}

TEST_F(ModeloReciboTeste, AberturaRecusadaOuComFalhaMantemAPagina) {
    ASSERT_TRUE(modelo.AbreArquivo(Grava("RJ.C", teste::ArquivoRecibo(pasta, "RJ"))));
    int avisos = 0;
    const Inscricao inscricao = modelo.PrintPreview1.Observa([&] { ++avisos; });

    // One byte short of the 908 a control file has: AbreArquivo returns false and shows an error
    // box that starts with "Atenção" and two carriage returns.
    EXPECT_FALSE(modelo.AbreArquivo(Grava("curto", std::string(907, ' '))));
    ASSERT_EQ(dialogos.caixas.size(), 1u);
    EXPECT_EQ(dialogos.caixas[0].caixa, TipoCaixa::Erro);
    EXPECT_EQ(dialogos.caixas[0].texto.rfind("Atenção\r\r", 0), 0u);

    EXPECT_THROW(modelo.AbreArquivo((pasta / "nao-existe").string()), ErroArquivo);

    std::string ruim = teste::ArquivoRecibo(pasta);
    // coluna is 1-based, so this replaces the nine characters of QtdeItem with a value whose last
    // character is not a digit, and reading it throws ErroConversao.
    ruim.replace(Controle::QtdeItem.coluna - 1, 9, "12345678X");
    EXPECT_THROW(modelo.AbreArquivo(Grava("ruim.C", ruim)), ErroConversao);

    // None of the three failures notifies, and page 1 still shows the RJ receipt.
    EXPECT_EQ(avisos, 0);
    ASSERT_EQ(modelo.PrintPreview1.QuantidadePaginas(), 1);
    EXPECT_EQ(PrimeiroTexto(), "GOVERNO DO ESTADO DO RIO DE JANEIRO");
}

TEST_F(ModeloReciboTeste, AtivacaoLimpaEImprimirSemPaginaNadaFaz) {
    // The zoom list starts at index 5, whole page, and printing before anything is opened returns
    // false.
    EXPECT_EQ(modelo.ComboBox1ItemIndex, 5) << "Página inteira";
    EXPECT_FALSE(modelo.Button2Click()) << "nothing opened yet";
    ASSERT_TRUE(modelo.AbreArquivo(Grava("SP.C", teste::ArquivoRecibo(pasta))));
    // Activating the form clears the preview: no pages, page 0, nothing to print.
    modelo.FormActivate();
    EXPECT_EQ(modelo.PrintPreview1.QuantidadePaginas(), 0);
    EXPECT_EQ(modelo.PrintPreview1.PaginaAtual(), 0);
    EXPECT_FALSE(modelo.Button2Click());

    const struct {
        int indice;
        ZoomPagina::Modo modo;
        int percentual;
    } zooms[] = {{0, ZoomPagina::Modo::Percentual, 50},
                 {3, ZoomPagina::Modo::Percentual, 200},
                 {4, ZoomPagina::Modo::LarguraPagina, 100},
                 {5, ZoomPagina::Modo::PaginaInteira, 100}};
    // Index 0 is 50 %, 3 is 200 %, 4 is page width and 5 is whole page; the chosen index is kept.
    for (const auto& z : zooms) {
        const ZoomPagina r = modelo.ComboBox1Change(z.indice);
        EXPECT_EQ(r.modo, z.modo) << z.indice;
        if (z.modo == ZoomPagina::Modo::Percentual) {
            EXPECT_EQ(r.percentual, z.percentual);
        }
        EXPECT_EQ(modelo.ComboBox1ItemIndex, z.indice);
    }
}

}  // namespace
}  // namespace triador
