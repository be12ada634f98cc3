/*
 * Checks how the delivery receipt is read from a control file. LeReciboEntrega reads a file from
 * disk and reports either texts, a refusal with its message, or a failure that can be rethrown.
 * MontaTextosRecibo does the same from bytes already in memory. Most tests start from a valid
 * generated file and change its single record with Escreve, then call SelaRegistro so that only
 * the change under test stands out, and splice the record back over the first Controle::kTamanho
 * bytes. The refusal messages, conversion errors and UF headers are compared as exact text.
 */
#include <gtest/gtest.h>

#include "ArquivoRecibo.h"
#include "formats/Erros.h"
#include "formats/Md5.h"
#include "formats/Texto.h"
#include "receipt/ReciboEntrega.h"

namespace triador {
namespace {

using gerador::Escreve;
using gerador::GravaArquivo;
using gerador::SelaRegistro;

// One Brazilian separator set, shared by every read in this file.
const Separadores kBR = SeparadoresBrasileiros();

TEST(ReciboEntrega, TextosDoArquivoDeControle) {
    teste::PastaTemporaria pasta;
    const std::string a = teste::ArquivoRecibo(pasta);
    GravaArquivo(pasta / "SP0011207NC.001", a);
    const LeituraRecibo l = LeReciboEntrega(pasta / "SP0011207NC.001", kBR);
    ASSERT_TRUE(l.Feito()) << l.Texto();
    const TextosRecibo& t = l.valor;

    // As stored: the whole field, trailing blanks included, Windows-1252 shown as UTF-8.
    EXPECT_EQ(t.razaoSocial.size(), 50u + 3u);  // Ç, Õ and Ã take two bytes each
    // rfind with position 0 is a starts-with test; the rest of the field is blank padding.
    EXPECT_EQ(t.razaoSocial.rfind("EMPRESA DE TELECOMUNICAÇÕES SÃO PAULO S.A. ", 0), 0u);
    EXPECT_EQ(t.razaoSocial.back(), ' ');
    EXPECT_EQ(t.uf, "SP");

    ASSERT_TRUE(t.mestre.presente);
    EXPECT_EQ(t.mestre.quantidade, "       12.345");
    EXPECT_EQ(t.mestre.canceladas, "            0");
    EXPECT_EQ(t.mestre.numeroPrimeira, "000.123.456");
    EXPECT_EQ(t.mestre.dataPrimeira, "15/07/2012");
    ASSERT_EQ(t.mestre.somas.size(), 5u);
    EXPECT_EQ(t.mestre.somas[0], "     1.234,56");
    EXPECT_EQ(t.mestre.somas[4], "         0,00");
    EXPECT_EQ(t.mestre.chave, "0123.4567.89ab.cdef.0123.4567.89AB.CDEF") << "case as stored";
    EXPECT_EQ(t.mestre.nome, std::string(Campo(a, Controle::NomeMestre)));
    EXPECT_EQ(t.mestre.status, "N");

    ASSERT_TRUE(t.item.presente);
    EXPECT_EQ(t.item.quantidade, "    1.234.567");
    ASSERT_EQ(t.item.somas.size(), 7u);
    EXPECT_EQ(t.item.somas[6], " 1.234.567,89");
    EXPECT_TRUE(t.cadastro.presente);
    EXPECT_TRUE(t.cadastro.somas.empty());

    const std::string codigo(Campo(a, Controle::CodigoControle));
    // The code is split after its third character and followed by "-2.09". For example, a code
    // ABC123 would read "Controle: ABC.123-2.09".
    EXPECT_EQ(t.controle, "Controle: " + codigo.substr(0, 3) + "." + codigo.substr(3) + "-2.09");
    EXPECT_EQ(t.chaveMestreOrigem, TextoChaveAgrupada(Campo(a, Controle::ChaveMestre)));
    EXPECT_EQ(t.chaveCadastroOrigem, TextoChaveAgrupada(Campo(a, Controle::ChaveCadastro)));
    EXPECT_EQ(t.cabecalho1, "GOVERNO DO ESTADO DE SÃO PAULO");
    EXPECT_EQ(t.cabecalho2, "SECRETARIA DA FAZENDA E PLANEJAMENTO");
}

TEST(ReciboEntrega, BlocoAusenteFicaVazioEOControleUsaAsChavesComoEstao) {
    teste::PastaTemporaria pasta;
    // Each pass marks a different block as absent, and the two checks below show that exactly that
    // block, and no other, loses its data.
    for (CampoDef nome : {Controle::NomeMestre, Controle::NomeItem, Controle::NomeCadastro}) {
        std::string a = teste::ArquivoRecibo(pasta);
        std::string r = a.substr(0, Controle::kTamanho);
        // Blanks the first byte of the block's name field. Columns 425, 621 and 676 are the name
        // fields of Mestre, Item and Cadastro, as the presente checks below show.
        Escreve(r, {nome.coluna, 1}, " ");
        // A non-numeric count in an absent block is never converted.
        Escreve(r, Controle::QtdeMestre, nome.coluna == 425 ? "ABCDEFG" : "0000001");
        SelaRegistro(r);
        // Puts the edited and resealed record back in place, leaving the rest of the file
        // untouched.
        a.replace(0, r.size(), r);
        const LeituraRecibo l = MontaTextosRecibo(a, "SP0011207NC.001", kBR);
        ASSERT_TRUE(l.Feito()) << l.Texto();
        const TextosRecibo& t = l.valor;
        EXPECT_EQ(t.mestre.presente, nome.coluna != 425);
        EXPECT_EQ(t.item.presente, nome.coluna != 621);
        EXPECT_EQ(t.cadastro.presente, nome.coluna != 676);
        const BlocoRecibo& ausente = nome.coluna == 425   ? t.mestre
                                     : nome.coluna == 621 ? t.item
                                                          : t.cadastro;
        EXPECT_TRUE(ausente.quantidade.empty());
        EXPECT_TRUE(ausente.chave.empty());
        EXPECT_TRUE(ausente.somas.empty());
        EXPECT_FALSE(t.chaveMestreOrigem.empty()) << "source digests are always there";
    }
}

// Returns a copy of the file with the version field replaced and the record resealed, so that the
// version is the only thing wrong.
std::string ComVersao(std::string a, std::string_view versao) {
    std::string r = a.substr(0, Controle::kTamanho);
    Escreve(r, Controle::Versao, versao);
    SelaRegistro(r, true);
    return a.replace(0, r.size(), r);
}

TEST(ReciboEntrega, RecusasNaOrdemComSuasMensagens) {
    teste::PastaTemporaria pasta;
    const std::string bom = teste::ArquivoRecibo(pasta);
    const std::string codigo(Campo(bom, Controle::CodigoControle));

    std::string minusculo = bom;
    std::string r = bom.substr(0, Controle::kTamanho);
    std::string cod = codigo;
    for (char& c : cod) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Lowercasing a code that has only digits would change nothing, and the case would then pass
    // for the wrong reason.
    ASSERT_NE(cod, codigo) << "the code needs a letter for this case";
    Escreve(r, Controle::CodigoControle, cod);
    SelaRegistro(r);
    minusculo.replace(0, r.size(), r);

    std::string trocado = bom;
    r = bom.substr(0, Controle::kTamanho);
    Escreve(r, Controle::CodigoControle, "ZZZZZZ");
    SelaRegistro(r);
    trocado.replace(0, r.size(), r);

    // Counts and totals are outside the control code: only the closing digest catches them.
    std::string adulterado = bom;
    // This write is not resealed: the totals change while the control code stays right, so only
    // the record's digest disagrees. The expected calculated digest is taken over the altered
    // bytes.
    adulterado.replace(Controle::MestreValorTotal.coluna - 1, 14, "99999999999999");
    const std::string calculado = MD5HexTexto(std::string_view(adulterado).substr(0, 765));

    const std::string controle =
        "O arquivo de controle e identificação apresentado não foi gerado \rpelo programa de "
        "validação do arquivo...\rControle calculado: ";
    struct Caso {
        const char* nome;
        std::string arquivo;
        std::string mensagem;
    };
    // The valid file is 908 bytes (bom + " " is the 909-byte case). A file one byte short and one
    // byte long are refused with different messages.
    const Caso casos[] = {
        {"907 bytes", bom.substr(0, 907),
         "Atenção\r\rO arquivo de controle não foi gerado pelo programa:\r\r Triador de "
         "Operações do Convênio ICMS 52/05 - versão 2.09..."},
        {"909 bytes", bom + " ", MensagemTamanhoRecibo()},
        {"versão 208", ComVersao(bom, "208"),
         "O arquivo de controle e identificação foi gerado por um validador versão "
         "(2.08)...\r\n\r\nUtilize o validador versão 2.09 para validar e gerar o arquivo "
         "de controle."},
        {"versão com byte acentuado",
         ComVersao(bom,
                   "2\xE9"
                   "8"),
         "O arquivo de controle e identificação foi gerado por um validador versão "
         "(2.é8)...\r\n\r\nUtilize o validador versão 2.09 para validar e gerar o arquivo "
         "de controle."},
        {"código em minúsculas", minusculo, controle + codigo + "\rControle informado: " + cod},
        {"código trocado", trocado, controle + codigo + "\rControle informado: ZZZZZZ"},
        {"totais alterados", adulterado,
         "O código de Autenticação Digital do Registro do Arquivo de Controle e Identificação "
         "inválido\rcalculado: " +
             calculado + "\rinformado: " + std::string(Campo(bom, Controle::Autenticacao)) +
             ", \rqueira verificar se os arquivos foram gerados com a versão 2.0 ou superior do "
             "validador..."},
    };
    // Every case is written to the same path, so each read sees only that case's bytes.
    for (const Caso& c : casos) {
        GravaArquivo(pasta / "controle", c.arquivo);
        const LeituraRecibo l = LeReciboEntrega(pasta / "controle", kBR);
        EXPECT_FALSE(l.Feito()) << c.nome;
        EXPECT_EQ(l.Recusado()->texto, c.mensagem) << c.nome;
    }
}

TEST(ReciboEntrega, FalhasImprevistasSaoExcecoes) {
    teste::PastaTemporaria pasta;
    // A file that is missing is not a refusal. It comes back as a failure whose Relanca rethrows
    // ErroArquivo.
    EXPECT_THROW(LeReciboEntrega(pasta / "nao-existe", kBR).Falhou()->Relanca(), ErroArquivo);
    std::string a = teste::ArquivoRecibo(pasta);
    std::string r = a.substr(0, Controle::kTamanho);
    Escreve(r, Controle::ItemICMS, "0000000000012X");
    SelaRegistro(r);
    a.replace(0, r.size(), r);
    // The conversion comes before the checks: even a wrong version stops on the bad value.
    a.replace(Controle::Versao.coluna - 1, 3, "208");
    try {
        // Called directly, MontaTextosRecibo throws the conversion error itself rather than
        // returning it as a failure.
        MontaTextosRecibo(a, "SP0011207NC.001", kBR);
        ADD_FAILURE() << "no conversion error";
    } catch (const ErroConversao& e) {
        EXPECT_NE(std::string(e.what()).find("0000000000012X"), std::string::npos) << e.what();
    }
}

// A count or amount of a present block that is not a number names the receipt file, its one
// record and the columns of the field.
TEST(ReciboEntrega, NumeroInvalidoNomeiaArquivoEColunas) {
    struct Caso {
        CampoDef campo;
        const char* valor;
        const char* colunas;
    } const casos[] = {
        {Controle::QtdeMestre, "00012X5", "307-313"},
        {Controle::CanceladasMestre, "00-0001", "314-320"},
        {Controle::MestreValorTotal, "0000000012 456", "355-368"},
        {Controle::MestreOutros, "0000000000000O", "411-424"},
        {Controle::QtdeItem, "001234.5.", "473-481"},
        {Controle::CanceladasItem, "A000000", "482-488"},
        {Controle::ItemValor, "00000000001;00", "523-536"},
        {Controle::ItemOutros, "000000001234x9", "607-620"},
        {Controle::QtdeCadastro, "00\t0001", "669-675"},
    };
    teste::PastaTemporaria pasta;
    const std::string bom = teste::ArquivoRecibo(pasta);
    const auto caminho = pasta / "SP0011207NC.001";
    // Each case changes a single field of a fresh copy and reseals it, so that invalid number is
    // the only fault in the file.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.colunas);
        std::string a = bom;
        std::string r = a.substr(0, Controle::kTamanho);
        Escreve(r, c.campo, c.valor);
        SelaRegistro(r);
        a.replace(0, r.size(), r);
        GravaArquivo(caminho, a);
        const LeituraRecibo l = LeReciboEntrega(caminho, kBR);
        ASSERT_TRUE(l.Falhou());
        try {
            l.Falhou()->Relanca();
            ADD_FAILURE() << "sem exceção";
        } catch (const ErroConversao& e) {
            const std::string texto = e.what();
            std::string inicio = "'";
            // The message starts with the field as stored, converted from Windows-1252 to UTF-8
            // and quoted. Column ranges are 1-based and inclusive: 307-313 is the 7 bytes of
            // "00012X5".
            inicio.append(Cp1252ParaUtf8(Campo(r, c.campo))).append("' is not a valid ");
            EXPECT_EQ(texto.rfind(inicio, 0), 0u) << texto;
            EXPECT_TRUE(texto.ends_with(" value (arquivo SP0011207NC.001, registro 1, colunas " +
                                        std::string(c.colunas) + ")"))
                << texto;
        }
    }
}

TEST(ReciboEntrega, CabecalhoPelaUFDaExtracao) {
    const std::pair<std::string, std::string> padrao{"     ", "     "};
    EXPECT_EQ(CabecalhoUF("SP"),
              (std::pair<std::string, std::string>{"GOVERNO DO ESTADO DE SÃO PAULO",
                                                   "SECRETARIA DA FAZENDA E PLANEJAMENTO"}));
    EXPECT_EQ(CabecalhoUF("AC").first, "GOVERNO DO ESTADO DO ACRE");
    EXPECT_EQ(CabecalhoUF("TO").first, "GOVERNO DO ESTADO DO TOCANTINS");
    EXPECT_EQ(CabecalhoUF("MS").first, "GOVERNO DO ESTADO DE MATO GROSSO DO SUL");
    EXPECT_EQ(CabecalhoUF("MT").first, "GOVERNO DO ESTADO DE MATO GROSSO");
    // The UF lookup is exact and case-sensitive: lowercase, mixed case, blank or unknown codes all
    // fall back to five blanks in each line.
    for (const char* uf : {"sp", "  ", "XX", "C ", " A", "Sp"})
        EXPECT_EQ(CabecalhoUF(uf), padrao) << '"' << uf << '"';

    // The header follows the UF of the extraction, not the taxpayer's.
    teste::PastaTemporaria pasta;
    const LeituraRecibo l =
        MontaTextosRecibo(teste::ArquivoRecibo(pasta, "RJ"), "SP0011207NC.001", kBR);
    ASSERT_TRUE(l.Feito());
    EXPECT_EQ(l.valor.uf, "SP");
    EXPECT_EQ(l.valor.cabecalho1, "GOVERNO DO ESTADO DO RIO DE JANEIRO");
    // A lowercase extraction UF gets the blank fallback headers, but the read still succeeds.
    const LeituraRecibo minusculo =
        MontaTextosRecibo(teste::ArquivoRecibo(pasta, "sp"), "SP0011207NC.001", kBR);
    ASSERT_TRUE(minusculo.Feito());
    EXPECT_EQ(minusculo.valor.cabecalho1, "     ");
    EXPECT_EQ(minusculo.valor.cabecalho2, "     ");
}

}  // namespace
}  // namespace triador
