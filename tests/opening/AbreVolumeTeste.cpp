// The Open over real files: summary fields, seals of the control record, refusals.
#include <gtest/gtest.h>

#include <filesystem>

#include "formats/ControleExtracao.h"
#include "formats/Erros.h"
#include "formats/RegistroControle.h"
#include "opening/AbreVolume.h"
#include "support/ConjuntoAbertura.h"

using namespace triador;
using namespace triador::teste;

// The same generated set of three documents is opened once per layout. Every summary text matches
// across both layouts except the period. Only the reference and the Mestre/Destinatário line
// length follow the layout.
TEST(AbreVolume, PreencheResumoDoRegistro_AmbosLeiautes) {
    struct Caso {
        const char* versao;
        // Day, month and year with slashes. The test for v_01 checks that "01/06/2012" gives the
        // reference "1206".
        const char* periodo;  // as the documents' dates show it
    } const casos[] = {{"v_01", "01/06/2012"}, {"v_02", "01/07/2012"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.versao);
        ConjuntoAbertura t(c.versao);
        const ResultadoAbertura r = t.Abertura();
        // A failed ASSERT returns from the whole test, not just this iteration. If v_01 fails,
        // v_02 is never checked; r.Texto() tells why the Open did not finish.
        ASSERT_TRUE(r.Feito()) << r.Texto();
        const CamposPrincipal& f = r.valor.campos;
        EXPECT_EQ(f.EdEEmitente, kEmitente);
        EXPECT_EQ(f.EdEIE, "IE : 110042490114       -   CNPJ:  12.345.678/0001-95");
        EXPECT_EQ(f.EdEEndereco, "AVENIDA PAULISTA, 1000 - CEP: 01310-100 - SÃO PAULO - SP");
        EXPECT_EQ(f.EdResponsavel, "JOÃO DA SILVA" + Brancos(17));
        EXPECT_EQ(f.EdTel, "1133334444");
        EXPECT_EQ(f.EdEmail, "fiscal@empresa.com.br" + Brancos(19));
        EXPECT_EQ(f.EdPeriodoEmissao,
                  std::string("Período de emissão: ") + c.periodo + " a " + c.periodo);
        EXPECT_EQ(f.EdFaixaNumeracao, "Faixa de numeração: 000.000.001 a 000.000.003");
        EXPECT_EQ(f.EdQtdeDoctosFiscais, "Quantidade de Documentos Fiscais: " + Brancos(12) + "3");
        // Amounts are kept in cents and shown right-aligned in 13 characters with a decimal comma.
        // For example, totaisMestre.ValorTotal 30000.0 shows as "300,00" after seven blanks.
        EXPECT_EQ(f.EdTotal, "       300,00");
        EXPECT_EQ(f.EdBCICMS, "       300,00");
        EXPECT_EQ(f.EdICMS, "        54,00");
        EXPECT_EQ(f.EdIsentas, "         0,00");
        EXPECT_EQ(f.EdOutras, "         0,00");
        EXPECT_EQ(f.EdModelo, "NotaFiscaldeServiçosdeTelecomunicações,modelo22, Série 001");

        EXPECT_EQ(f.EdFuncaoControle, "Controle");
        EXPECT_EQ(f.EdFileControle, t.volume.controle.filename().string());
        // The shown digest is the Autenticacao field of the control record exactly as read. The
        // next test shows it stays upper case even when the file holds it in lower case.
        EXPECT_EQ(f.EdHashControle, std::string(Campo(t.volume.registro, Controle::Autenticacao)));
        EXPECT_EQ(f.EdValControle, "   consistente");
        EXPECT_EQ(f.EdFuncaoMestre, "Mestre");
        EXPECT_EQ(f.EdFuncaoItem, "Detalhamento");
        EXPECT_EQ(f.EdFuncaoCadastro, "Cadastro");
        EXPECT_EQ(f.EdFileMestre, t.volume.mestre.filename().string());
        EXPECT_EQ(f.EdFileItem, t.volume.item.filename().string());
        EXPECT_EQ(f.EdFileCadastro, t.volume.cadastro.filename().string());
        EXPECT_EQ(f.EdHashItem, std::string(Campo(t.volume.registro, Controle::ChaveItem)));
        // After a successful Open only the control row reads "consistente". The three data-file
        // rows keep "..." as their validation text.
        for (const std::string* val : {&f.EdValMestre, &f.EdValItem, &f.EdValCadastro})
            EXPECT_EQ(*val, "...");

        // The control code is shown as its first three characters, a dot, the rest, then "-" and
        // the dotted version. For example, "48862B" with version 209 becomes "488.62B-2.09".
        const std::string codigo(Campo(t.volume.registro, Controle::CodigoControle));
        EXPECT_EQ(f.EdControle,
                  Brancos(10) + codigo.substr(0, 3) + "." + codigo.substr(3) + "-2.09");
        EXPECT_EQ(f.EdVersao, Brancos(10) + "2.09");
        // Four blanks, then the count right-aligned in 13 characters: 12 blanks and "3". With 1234
        // it becomes 8 blanks and "1.234", as the version 2.08 test shows.
        EXPECT_EQ(f.EdQtdeAdvertencia, Brancos(4) + Brancos(12) + "3");

        const VolumeAberto& v = r.valor.volume;
        EXPECT_EQ(v.VersaoLayout, c.versao);
        EXPECT_EQ(v.PastaVolume, t.pasta.Caminho().string() + "/");
        EXPECT_EQ(v.NomeControle, t.volume.controle.filename().string());
        EXPECT_EQ(v.RegistroControle, t.volume.registro);
        // The reference is year and month, YYMM, taken from the documents' period. For example,
        // 01/06/2012 gives "1206".
        EXPECT_EQ(v.PeriodoReferencia, std::string(c.versao) == "v_01" ? "1206" : "1207");
        EXPECT_TRUE(v.mestreInformado && v.itemInformado && v.cadastroInformado);
        EXPECT_EQ(v.primeiraNota, 1);
        EXPECT_EQ(v.ultimaNota, 3);
        EXPECT_EQ(v.totaisMestre.ValorTotal, 30000.0);
        EXPECT_EQ(v.totaisMestre.ICMS, 5400.0);
        EXPECT_EQ(v.totaisItem.Valor, 30000.0);
        EXPECT_EQ(v.qtdeMestre, 3);
        EXPECT_EQ(v.qtdeItem, 3);
        EXPECT_EQ(v.qtdeCadastro, 3);
        // Mestre and Destinatário lines hold 254 characters in v_01 and 258 in v_02. Item lines
        // hold 254 in both layouts.
        const int linha = std::string(c.versao) == "v_01" ? 254 : 258;
        EXPECT_EQ(v.linhaMestre, linha);
        EXPECT_EQ(v.linhaCadastro, linha);
        EXPECT_EQ(v.linhaItem, 254);
        // File sizes count each line plus CR LF. Item is 3 × (254 + 2) = 768 bytes. Mestre in v_02
        // is 3 × (258 + 2) = 780 bytes.
        EXPECT_EQ(v.tamanhoItem, 3 * 256);
        EXPECT_EQ(v.tamanhoMestre, 3 * (linha + 2));
    }
}

// Each model code picks a fixed label, and the first document's series follows ", Série ". For
// model 28 the label is used exactly as the Open produces it.
TEST(AbreVolume, ModeloESerieDoPrimeiroDocumento) {
    struct Caso {
        const char* modelo;
        const char* esperado;
    } const casos[] = {
        {"06", "NotaFiscal/ContadeEnergiaElétrica,modelo06, Série A 1"},
        {"21", "NotaFiscaldeServiçosdeComunicação,modelo21, Série A 1"},
        {"22", "NotaFiscaldeServiçosdeTelecomunicações,modelo22, Série A 1"},
        {"28", "NotalFiscalModelo28, Série A 1"},
    };
    for (const Caso& c : casos) {
        gerador::DocumentoGerado d;
        d.modelo = c.modelo;
        d.serie = "A 1";
        ConjuntoAbertura t("v_02", "", {d});
        const ResultadoAbertura r = t.Abertura();
        ASSERT_TRUE(r.Feito()) << r.Texto();
        EXPECT_EQ(r.valor.campos.EdModelo, c.esperado);
    }
}

// NumeroUltima "000123456" is shown as nine digits grouped by dots, "000.123.456". It is parsed to
// the integer 123456.
TEST(AbreVolume, FaixaDeNumeracaoEDigestoMinusculo) {
    ConjuntoAbertura t;
    t.Altera(Controle::NumeroUltima, "000123456");
    // The closing digest in lower case still authenticates; the field shows it upper-cased.
    std::string r = t.volume.registro;
    const std::string maiusculo(Campo(r, Controle::Autenticacao));
    std::string minusculo = maiusculo;
    // Casting to unsigned char keeps std::tolower defined for bytes above 0x7F.
    for (char& ch : minusculo) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // The digest must contain letters. Otherwise the lower-case copy equals the original and the
    // test proves nothing.
    ASSERT_NE(minusculo, maiusculo);
    gerador::Escreve(r, Controle::Autenticacao, minusculo);
    // The control file is the altered record followed by CR LF.
    t.GravaControle(r + "\r\n");

    const ResultadoAbertura a = t.Abertura();
    ASSERT_TRUE(a.Feito()) << a.Texto();
    EXPECT_EQ(a.valor.campos.EdFaixaNumeracao, "Faixa de numeração: 000.000.001 a 000.123.456");
    EXPECT_EQ(a.valor.volume.ultimaNota, 123456);
    // The field shows the digest upper-cased, identical to the value before it was lowered.
    EXPECT_EQ(a.valor.campos.EdHashControle, maiusculo);
}

TEST(AbreVolume, ControleDeConjuntoExtraidoAbreComoOutro) {
    ConjuntoAbertura t;
    // The file built by MontaControleExtracao is 908 bytes, not the 797-byte record plus CR LF. It
    // must still open, and it must yield the original record unchanged.
    t.GravaControle(MontaControleExtracao(t.volume.registro, LinhaOrigem(t.volume.registro, "SP")));
    ASSERT_EQ(std::filesystem::file_size(t.volume.controle), 908u);
    const ResultadoAbertura r = t.Abertura();
    EXPECT_TRUE(r.Feito()) << r.Texto();
    EXPECT_EQ(r.valor.volume.RegistroControle, t.volume.registro);
}

// A control record that does not authenticate: short, empty, garbage, one byte changed. The
// message quotes the stored digest; bytes that cannot be shown never cut it short.
TEST(AbreVolume, AutenticacaoInvalida_MensagemCompleta) {
    ConjuntoAbertura t;
    std::string alterado = t.volume.registro + "\r\n";
    // Changing one byte inside columns 1-765 breaks the closing digest computed over them.
    alterado[40] = 'X';
    std::string lixo;
    // This makes 1200 bytes cycling through every value 0-255, including NUL, control bytes and
    // bytes above 0x7F.
    for (int i = 0; i < 1200; ++i) lixo += static_cast<char>((i * 37) % 256);
    // The cases are: empty, a short line, 796 bytes (one short of a record), garbage longer than a
    // record, and one changed byte.
    const std::string casos[] = {"", "curto\r\n", t.volume.registro.substr(0, 796), lixo, alterado};
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        const std::string& bytes = casos[i];
        SCOPED_TRACE(i);
        t.GravaControle(bytes);
        const ResultadoAbertura r = t.Abertura();
        ASSERT_TRUE(r.Recusado());
        EXPECT_EQ(r.Recusado()->caixa, TipoCaixa::Erro);

        // The expected quote mirrors the Open. It reads at most 797 bytes and pads shorter input
        // with NUL. It then quotes the bytes from index 765 on as the stored digest. Each NUL or
        // byte below 0x20 becomes U+FFFD in UTF-8.
        std::string lido = bytes.substr(0, 797);
        lido.resize(797, '\0');
        std::string informado;
        for (unsigned char ch : lido.substr(765))
            informado +=
                ch == 0 || ch < 0x20 ? "\xEF\xBF\xBD" : std::string(1, static_cast<char>(ch));
        if (i != 3) {  // the garbage case quotes bytes above 0x7F
            EXPECT_EQ(r.Recusado()->texto,
                      "O código de Autenticação Digital do Registro do Arquivo de Controle e "
                      "Identificação inválido\rcalculado: " +
                          AutenticacaoRegistro(lido) + "\rinformado: " + informado +
                          ", \rqueira verificar se os arquivos foram gerados com a versão 2.0 ou "
                          "superior do validador...");
        }
        EXPECT_NE(r.Recusado()->texto.find(", \rqueira verificar"), std::string::npos);
        // Even when the file was shorter, the volume keeps the padded 797-byte record.
        EXPECT_TRUE(r.valor.volume.RegistroControle.size() == 797);
        EXPECT_FALSE(r.Feito());
        // The refusal comes before the version field is filled. Compare the version 2.08 test,
        // where it is filled before the Open stops.
        EXPECT_TRUE(r.valor.campos.EdVersao.empty());
    }
}

// The first, valid set is opened only to supply its fields to the second Open. That way the test
// can see which fields a stopped Open overwrites and which keep earlier values.
TEST(AbreVolume, Versao208_RecusaDepoisDePreencherVersaoControleEAdvertencias) {
    ConjuntoAbertura bom;
    const ResultadoAbertura aberto = bom.Abertura();
    ASSERT_TRUE(aberto.Feito()) << aberto.Texto();

    ConjuntoAbertura t;
    t.Altera(Controle::Advertencias, "000001234");
    const std::string reg = t.Altera(Controle::Versao, "208", true);
    // Over the first set's fields, which show what a stopped Open keeps.
    const ResultadoAbertura r = t.Abertura(aberto.valor.campos);
    ASSERT_TRUE(r.Recusado());
    EXPECT_EQ(*r.Recusado(),
              (Recusa{"Os arquivos foram validados pela versão (2.08)...\r\n\r\nUtilize o "
                      "validador versão 2.09 para validar e gerar o arquivo de controle.",
                      TipoCaixa::Erro}));
    EXPECT_FALSE(r.Feito());
    const CamposPrincipal& f = r.valor.campos;
    const std::string codigo(Campo(reg, Controle::CodigoControle));
    EXPECT_EQ(f.EdVersao, Brancos(10) + "2.08");
    EXPECT_EQ(f.EdControle, Brancos(10) + codigo.substr(0, 3) + "." + codigo.substr(3) + "-2.08");
    // 1234 gets the thousands dot, "1.234". It is right-aligned in 13 characters, so eight blanks
    // precede it.
    EXPECT_EQ(f.EdQtdeAdvertencia, Brancos(4) + Brancos(8) + "1.234");
    EXPECT_EQ(f.EdFileControle, t.volume.controle.filename().string());
    // Hash and validation of the control row stay empty because the version check stops the Open
    // before they are set.
    EXPECT_TRUE(f.EdHashControle.empty());
    EXPECT_TRUE(f.EdValControle.empty());
    // Fields of later steps keep the previous set.
    EXPECT_EQ(f.EdEEmitente, kEmitente);
    EXPECT_EQ(f.EdFileMestre, bom.volume.mestre.filename().string());
}

TEST(AbreVolume, CodigoDeControleDivergente) {
    ConjuntoAbertura t;
    // The expected code is computed from the unaltered record. The message quotes it beside the
    // six characters written into the field.
    const std::string certo = CodigoControleDoRegistro(t.volume.registro);
    t.Altera(Controle::CodigoControle, "ABC123");
    const ResultadoAbertura r = t.Abertura();
    EXPECT_FALSE(r.Feito());
    ASSERT_TRUE(r.Recusado());
    EXPECT_EQ(*r.Recusado(), (Recusa{"O arquivo de controle e identificação apresentado não foi "
                                     "gerado \rpelo programa de validação do arquivo...\rControle "
                                     "calculado: " +
                                         certo + "\rControle informado: ABC123",
                                     TipoCaixa::Erro}));
}

// A blank is the space only: a TAB or a NUL inside a number of the control record stops the
// Open with the conversion error naming the text and where it was read, as any other byte that
// is not a digit does.
TEST(AbreVolume, ByteDeControleEmCampoNumerico_ErroDeConversao) {
    using namespace std::string_literals;
    // The second literal is split after "\0" so the following zeros cannot extend the octal
    // escape. That keeps one NUL followed by "0001", nine bytes in all.
    for (const std::string& valor : {"\t00000001"s,
                                     "0000\0"s
                                     "0001"s}) {
        SCOPED_TRACE(testing::PrintToString(valor));
        ConjuntoAbertura t;
        t.Altera(Controle::NumeroPrimeira, valor);
        const ResultadoAbertura r = t.Abertura();
        EXPECT_FALSE(r.Feito());
        ASSERT_TRUE(r.Falhou());
        try {
            r.Falhou()->Relanca();
        } catch (const ErroConversao& e) {
            // The digits after the last non-digit byte are "00000001" for the TAB case and "0001"
            // for the NUL case. The search then works however the message shows the bad byte
            // itself.
            const std::string digitos = valor.substr(valor.find_last_not_of("0123456789") + 1);
            EXPECT_NE(std::string(e.what()).find(digitos + "' is not a valid integer value"),
                      std::string::npos)
                << e.what();
            // Columns 337-345 are the NumeroPrimeira field of record 1.
            EXPECT_TRUE(std::string(e.what()).ends_with(" (arquivo " +
                                                        t.volume.controle.filename().string() +
                                                        ", registro 1, colunas 337-345)"))
                << e.what();
        }
    }
}

// Every number of the control record the Open converts strictly names the control file,
// record 1 and the columns of the field that holds the bad byte.
TEST(AbreVolume, NumeroInvalidoDoControle_NomeiaColunasDoCampo) {
    struct Caso {
        CampoDef campo;
        const char* valor;
        const char* colunas;
    } const casos[] = {
        {Controle::Advertencias, "0000000X1", "733-741"},
        {Controle::QtdeMestre, "00#0002", "307-313"},
        {Controle::NumeroPrimeira, "00000000A", "337-345"},
        {Controle::NumeroUltima, "0000000B2", "346-354"},
        {Controle::MestreValorTotal, "0000000000012;", "355-368"},
        {Controle::MestreBCICMS, "000000000001-2", "369-382"},
        {Controle::MestreICMS, "00000000000x12", "383-396"},
        {Controle::MestreIsentas, "0000000000001O", "397-410"},
        {Controle::MestreOutros, "O0000000000000", "411-424"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.colunas);
        ConjuntoAbertura t;
        t.Altera(c.campo, c.valor);
        const ResultadoAbertura r = t.Abertura();
        ASSERT_TRUE(r.Falhou());
        try {
            r.Falhou()->Relanca();
            // Reached only if Relanca returns without throwing.
            ADD_FAILURE() << "sem exceção";
        } catch (const ErroConversao& e) {
            const std::string texto = e.what();
            // rfind with position 0 checks that the message starts with the raw value quoted. The
            // kind word after "valid" differs between integer and amount fields, so only " value
            // (" is checked at the end.
            EXPECT_EQ(texto.rfind("'" + std::string(c.valor) + "' is not a valid ", 0), 0u)
                << texto;
            EXPECT_TRUE(texto.ends_with(" value (arquivo " + t.volume.controle.filename().string() +
                                        ", registro 1, colunas " + c.colunas + ")"))
                << texto;
        }
    }
}

TEST(AbreVolume, ArquivoDeControleIlegivel_FalhaComNomeDoArquivo) {
    ConjuntoAbertura t;
    const std::string caminho = (t.pasta / "NAOEXISTEC.001").string();
    // A path that does not exist fails with ErroArquivo. The message names the full path, yet
    // EdFileControle already holds the bare file name.
    const ResultadoAbertura r = AbreVolume(caminho, SeparadoresBrasileiros(), {});
    ASSERT_TRUE(r.Falhou());
    try {
        r.Falhou()->Relanca();
    } catch (const ErroArquivo& e) {
        EXPECT_NE(std::string(e.what()).find(caminho), std::string::npos) << e.what();
    }
    EXPECT_EQ(r.valor.campos.EdFileControle, "NAOEXISTEC.001");
}
