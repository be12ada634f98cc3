/*
 * Exercises ModeloConsulta, the model behind the lookup window, against volumes written by the
 * generator into a temporary folder. Each parameterised test runs once with layout "v_01" and once
 * with "v_02". A test generates the files, often rewrites one fixed-width record in place with
 * TrocaRegistro, then drives the model through FormActivate and its navigation and number-entry
 * handlers. It checks the formatted fields in campos, posicaoAtual and the message boxes that the
 * fake dialogs record. Refusals appear as a single boxed message while the window keeps its
 * document; conversion and file errors escape as exceptions.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "formats/Erros.h"
#include "formats/Md5.h"
#include "formats/Registros.h"
#include "lookup/ApoioConsulta.h"
#include "lookup/ModeloConsulta.h"
#include "support/DialogosFalsos.h"
#include "support/PastaTemporaria.h"

using namespace triador;
using gerador::DocumentoGerado;
using gerador::ItemGerado;

namespace {

// Three documents from number 1000: a company in SP with two lines, a cancelled person in RJ,
// a company in SP with an exempt IE and one line.
std::vector<DocumentoGerado> TresDocumentos() {
    // Amounts are in cents: the second line nets 10000 - 500 + 100 = 9600, shown as "96,00", and
    // aliquota 1200 shows as "12,00%". The document total is 100,00 + 96,00 = 196,00.
    DocumentoGerado a;
    a.itens = {ItemGerado{}, ItemGerado{}};
    // The description is CP1252 text; the lookup shows it converted, as "SERVIÇO".
    a.itens[1].descricao = "SERVI\xC7O ADICIONAL";
    a.itens[1].valor = 10000;
    a.itens[1].descontos = 500;
    a.itens[1].acrescimos = 100;
    a.itens[1].bcicms = 9600;
    a.itens[1].aliquota = 1200;
    DocumentoGerado b;
    b.uf = "RJ";
    b.cancelado = true;
    b.modelo = "21";
    b.cnpjCpf = "00012345678901";
    b.ie = "ISENTO";
    b.razaoSocial = "JOS\xC9 DA SILVA";
    b.dataEmissao = "20120715";
    b.municipio = "RIO DE JANEIRO";
    b.itens[0].cancelado = true;
    // An all-zero CNPJ/CPF is shown as an empty value after "CPF/CNPJ: ".
    DocumentoGerado c;
    c.ie = "ISENTO";
    c.modelo = "06";
    c.cnpjCpf = "00000000000000";
    return {a, b, c};
}

// The parameter is the layout string, passed both to the generator and to VolumeDe. Members are
// initialised in declaration order, so volume and dialogos exist before modelo is built from them.
// Tests that reassign volume in SetUp, or clear its flags later, expect the model to see the
// change.
class Consulta : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override { Gera(TresDocumentos()); }

    // Every call writes into the same folder, and numbering starts at 1000, so position k is note
    // 1000 + k.
    void Gera(std::vector<DocumentoGerado> docs) {
        gerador::OpcoesVolume o;
        o.pasta = pasta.Caminho();
        o.versao = GetParam();
        o.primeiroNumero = 1000;
        gerado = gerador::GeraVolume(o, std::move(docs));
        volume = teste::VolumeDe(gerado, GetParam());
        principal = teste::PrincipalDe(gerado);
    }
    // TrocaRegistro needs this length to find the byte offset of a Mestre record in the current
    // layout.
    int LinhaMestre() const { return TamanhoLinha(TipoArquivo::Mestre, GetParam()); }

    teste::PastaTemporaria pasta;
    gerador::VolumeGerado gerado;
    VolumeAberto volume;
    CamposPrincipal principal;
    teste::DialogosFalsos dialogos;
    ModeloConsulta modelo{volume, dialogos, SeparadoresBrasileiros()};
};

// The repaint callback is counted: one FormActivate must notify observers exactly once while it
// shows position 0.
TEST_P(Consulta, AbreNoPrimeiroDocumentoComTodosOsCampos) {
    int repinturas = 0;
    const Inscricao inscricao = modelo.Observa([&] { ++repinturas; });
    modelo.FormActivate();
    const CamposConsulta& c = modelo.campos;
    EXPECT_EQ(repinturas, 1);
    EXPECT_EQ(modelo.posicaoAtual, 0);
    EXPECT_EQ(c.EdEEmitente, principal.EdEEmitente);
    EXPECT_EQ(c.EdEIE, principal.EdEIE);
    EXPECT_EQ(c.EdEEndereco, principal.EdEEndereco);
    EXPECT_EQ(c.EdModelo, "Nota Fiscal de Serviços de Telecomunicações, modelo 22 ");
    EXPECT_EQ(c.EdSerie, "Série 001");
    EXPECT_EQ(c.EdNumero, "Nº 000.001.000");
    // The generator's emission month differs by layout: July for v_02, June for v_01.
    EXPECT_EQ(c.Edemissao,
              "Emissão: 01/" + std::string(GetParam() == "v_02" ? "07" : "06") + "/2012");
    EXPECT_EQ(c.EdDestinatario, "CLIENTE EXEMPLO LTDA" + std::string(15, ' '));
    EXPECT_EQ(c.EdNumeroReferencia, "Nº Referência: 000000012345");
    EXPECT_EQ(c.EdCNPJ, "CPF/CNPJ: 12.345.678/0001-95");
    EXPECT_EQ(c.EdIE, "IE: 123.456.789.012");
    EXPECT_EQ(c.EdLogradouro1,
              "RUA DAS FLORES" + std::string(31, ' ') + " 00100 SALA 1" + std::string(9, ' '));
    EXPECT_EQ(c.EdLogradouro2, "01001000 CENTRO" + std::string(9, ' ') + " SAO PAULO" +
                                   std::string(21, ' ') + " SP");
    EXPECT_EQ(c.EdTotal, "       196,00");
    EXPECT_EQ(c.EdBCICMS, "       196,00");
    EXPECT_EQ(c.EdICMS, "        36,00");
    EXPECT_EQ(c.EdIsentas, "         0,00");
    EXPECT_EQ(c.EdOutras, "         0,00");
    EXPECT_EQ(c.EdNotaFiscal, "000001000");
    EXPECT_EQ(c.EdSituacao, "");
    // 39 characters is the length of a hash that checks; compare the fixed message used when the
    // code does not match.
    EXPECT_EQ(c.EdHash.size(), 39u);
    ASSERT_EQ(c.Detalhe.size(), 2u);
    EXPECT_EQ(c.Detalhe[0], "ASSINATURA MENSAL" + std::string(23, ' ') +
                                "       100,00       100,00        18,00%");
    EXPECT_EQ(c.Detalhe[1], "SERVIÇO ADICIONAL" + std::string(23, ' ') +
                                "        96,00        96,00        12,00%");
    EXPECT_TRUE(dialogos.caixas.empty());
}

TEST_P(Consulta, DocumentoCanceladoDePessoaFisica) {
    modelo.FormActivate();
    modelo.BtnnextClick();
    const CamposConsulta& c = modelo.campos;
    EXPECT_EQ(modelo.posicaoAtual, 1);
    EXPECT_EQ(c.EdModelo, "Nota Fiscal de Serviços de Comunicação, modelo 21 ");
    EXPECT_EQ(c.EdDestinatario, "JOSÉ DA SILVA" + std::string(22, ' '));
    EXPECT_EQ(c.EdCNPJ, "000.123.456.789-01");
    EXPECT_EQ(c.EdIE, "IE: ISENTO        ");
    EXPECT_EQ(c.Edemissao, "Emissão: 15/07/2012");
    EXPECT_EQ(c.EdSituacao, "Cancelado");
    EXPECT_EQ(c.EdTotal, "         0,00");  // the generator sums only lines not cancelled
    EXPECT_EQ(c.Detalhe.size(), 1u);
    EXPECT_NE(c.EdLogradouro2.find("RIO DE JANEIRO"), std::string::npos);
}

// Cases run in order and a refusal keeps the previous position. "1002" moves to 2, "  +1001xyz"
// moves to 1 (spaces, a plus sign and trailing junk are tolerated), and the next five refusals
// stay on 1. "000001000" then returns to 0. Negative and non-numeric input is refused as before
// the first note; an overflowing number is refused as after the last.
TEST_P(Consulta, NumeroDigitado) {
    modelo.FormActivate();
    struct Caso {
        const char* digitado;
        const char* mensagem;  // empty: found
        int posicao;
    };
    const Caso casos[] = {
        {"1002", "", 2},
        {"  +1001xyz", "", 1},
        {"999", "A primeira nota fiscal é 1000", 1},
        {"abc", "A primeira nota fiscal é 1000", 1},
        {"-1001", "A primeira nota fiscal é 1000", 1},
        {"1003", "A última nota fiscal é 1002", 1},
        {"99999999999999999999999", "A última nota fiscal é 1002", 1},
        {"000001000", "", 0},
    };
    for (const Caso& caso : casos) {
        dialogos.caixas.clear();
        modelo.campos.EdNotaFiscal = caso.digitado;
        modelo.EdNotaFiscalExit();
        EXPECT_EQ(modelo.posicaoAtual, caso.posicao) << caso.digitado;
        if (*caso.mensagem) {
            ASSERT_EQ(dialogos.caixas.size(), 1u) << caso.digitado;
            EXPECT_EQ(dialogos.caixas[0].caixa, TipoCaixa::Erro);
            EXPECT_EQ(dialogos.caixas[0].texto, caso.mensagem);
            EXPECT_EQ(modelo.campos.EdNotaFiscal, caso.digitado);  // the typed text stays
        } else {
            EXPECT_TRUE(dialogos.caixas.empty()) << caso.digitado;
            // For position 2, for example, the last three characters of EdNumero must be "002",
            // taken from to_string(1002).substr(1).
            EXPECT_EQ(modelo.campos.EdNumero.substr(modelo.campos.EdNumero.size() - 3),
                      std::to_string(1000 + caso.posicao).substr(1));
        }
    }
}

// At either end, previous and next only inform and keep the position. The two messages counted at
// the close come from the first previous and from the next after last.
TEST_P(Consulta, NavegacaoNasPontas) {
    modelo.FormActivate();
    modelo.BtnpreviousClick();
    EXPECT_EQ(dialogos.Textos(), std::vector<std::string>{"Posicionada na primeira nota fiscal"});
    EXPECT_EQ(modelo.campos.EdNotaFiscal, "000001000");

    modelo.BtnlastClick();
    EXPECT_EQ(modelo.posicaoAtual, 2);
    EXPECT_EQ(modelo.campos.EdNotaFiscal, "000001002");
    modelo.BtnnextClick();
    EXPECT_EQ(dialogos.Textos().back(), "Posicionada na última nota fiscal");
    EXPECT_EQ(modelo.posicaoAtual, 2);
    // The third document's all-zero CNPJ leaves the field blank.
    EXPECT_EQ(modelo.campos.EdCNPJ, "CPF/CNPJ: ");
    EXPECT_EQ(modelo.campos.EdModelo, "Nota Fiscal/Conta de Energia Elétrica, modelo 06 ");

    modelo.BtnpreviousClick();
    EXPECT_EQ(modelo.posicaoAtual, 1);
    modelo.BtnfirstClick();
    EXPECT_EQ(modelo.posicaoAtual, 0);
    EXPECT_EQ(dialogos.caixas.size(), 2u);
}

// Every display reads the files again: a record changed on disk shows at once.
TEST_P(Consulta, NadaGuardadoEntreExibicoes) {
    // Byte 195 of the Mestre record holds the situation. Because BtnfirstClick re-reads the record
    // even though the position is already 0, the change shows without reopening.
    modelo.FormActivate();
    std::string m = LeRegistro(ArquivoLeitura(gerado.mestre), TipoArquivo::Mestre, GetParam(), 0);
    m[195] = 'S';
    teste::TrocaRegistro(gerado.mestre, LinhaMestre(), 0, m);
    modelo.BtnfirstClick();
    EXPECT_EQ(modelo.campos.EdSituacao, "Cancelado");
}

TEST_P(Consulta, CodigoDeAutenticacaoAlteradoAindaMostraONota) {
    std::string m = LeRegistro(ArquivoLeitura(gerado.mestre), TipoArquivo::Mestre, GetParam(), 0);
    // Swapping between 'A' and 'B' guarantees the byte differs from the original, whatever it
    // held.
    m[103] = m[103] == 'A' ? 'B' : 'A';
    teste::TrocaRegistro(gerado.mestre, LinhaMestre(), 0, m);
    modelo.FormActivate();
    // Only the hash field reports the mismatch; lines and totals are still displayed.
    EXPECT_EQ(modelo.campos.EdHash, "Chave de Codificação Digital inválido!");
    EXPECT_EQ(modelo.campos.Detalhe.size(), 2u);
    EXPECT_EQ(modelo.campos.EdTotal, "       196,00");
}

// The Mestre file ends before L: a message, and the window stays on the document it shows.
TEST_P(Consulta, RegistroMestreAlemDoFim) {
    // Two whole records plus 10 bytes leaves a partial third record, which counts as absent. The
    // message therefore reports 2 records.
    std::filesystem::resize_file(gerado.mestre, 2 * LinhaMestre() + 10);
    modelo.FormActivate();
    modelo.BtnnextClick();
    modelo.BtnnextClick();
    ASSERT_EQ(dialogos.caixas.size(), 1u);
    EXPECT_EQ(dialogos.caixas[0].texto,
              "O documento fiscal nº 000.001.002 não está no arquivo Mestre " +
                  gerado.mestre.filename().string() + ", que tem 2 registros.");
    EXPECT_EQ(modelo.posicaoAtual, 1);
    EXPECT_EQ(modelo.campos.EdNotaFiscal, "000001001");
    modelo.BtnpreviousClick();
    EXPECT_EQ(modelo.posicaoAtual, 0);

    dialogos.caixas.clear();
    // Jumping to the last position from 0 is refused the same way and leaves the model on 0.
    modelo.BtnlastClick();
    EXPECT_EQ(dialogos.caixas.size(), 1u);
    EXPECT_EQ(modelo.posicaoAtual, 0);
}

// ReferenciaItem occupies bytes 200-208 and is 1-based. The Item file holds 2 + 1 + 1 = 4 records,
// so 0, 6 and 999999999 all fall outside it.
TEST_P(Consulta, ReferenciaItemForaDoArquivo) {
    struct Caso {
        const char* referencia;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"000000000", " aponta o registro 000000000 do arquivo Item "},
        {"000000006", " aponta o registro 000000006 do arquivo Item "},
        {"999999999", " aponta o registro 999999999 do arquivo Item "},
    };
    for (const Caso& caso : casos) {
        std::string m =
            LeRegistro(ArquivoLeitura(gerado.mestre), TipoArquivo::Mestre, GetParam(), 0);
        m.replace(200, 9, caso.referencia);
        teste::TrocaRegistro(gerado.mestre, LinhaMestre(), 0, m);
        dialogos.caixas.clear();
        modelo.FormActivate();
        ASSERT_EQ(dialogos.caixas.size(), 1u) << caso.referencia;
        EXPECT_EQ(dialogos.caixas[0].texto,
                  "O documento fiscal nº 000.001.000" + std::string(caso.mensagem) +
                      gerado.item.filename().string() + ", que tem 4 registros.");
        EXPECT_TRUE(modelo.campos.Detalhe.empty());
        EXPECT_EQ(modelo.campos.EdTotal, "       196,00");  // the document is still shown
    }
    // The last record is a valid start: the third document's single line.
    std::string m = LeRegistro(ArquivoLeitura(gerado.mestre), TipoArquivo::Mestre, GetParam(), 2);
    m.replace(200, 9, "000000004");
    teste::TrocaRegistro(gerado.mestre, LinhaMestre(), 2, m);
    dialogos.caixas.clear();
    modelo.BtnlastClick();
    EXPECT_TRUE(dialogos.caixas.empty());
    EXPECT_EQ(modelo.campos.Detalhe.size(), 1u);
}

// A reference that does not parse is an exception out of FormActivate, not a message. Fields
// filled before the failing read keep their new values.
TEST_P(Consulta, ReferenciaItemQueNaoENumeroParaAExibicao) {
    std::string m = LeRegistro(ArquivoLeitura(gerado.mestre), TipoArquivo::Mestre, GetParam(), 0);
    m.replace(200, 9, "00000001X");
    teste::TrocaRegistro(gerado.mestre, LinhaMestre(), 0, m);
    EXPECT_THROW(modelo.FormActivate(), ErroConversao);
    EXPECT_EQ(modelo.campos.EdNotaFiscal, "000001000");  // filled before the stop
}

// The first record at ReferenciaItem belongs to another document: an empty list.
TEST_P(Consulta, PrimeiroItemDeOutroDocumento) {
    // Record 3 is the second document's only line. The first document finds no line of its own
    // there, shows an empty list and raises no message.
    std::string m = LeRegistro(ArquivoLeitura(gerado.mestre), TipoArquivo::Mestre, GetParam(), 0);
    m.replace(200, 9, "000000003");
    teste::TrocaRegistro(gerado.mestre, LinhaMestre(), 0, m);
    modelo.FormActivate();
    EXPECT_TRUE(modelo.campos.Detalhe.empty());
    EXPECT_TRUE(dialogos.caixas.empty());
}

// With both flags cleared and the files deleted, the address lines and the list are blanked. The
// preset text checks that stale content from a previous display is overwritten.
TEST_P(Consulta, SemArquivosDeDestinatarioNemItem) {
    volume.cadastroInformado = false;
    volume.itemInformado = false;
    std::filesystem::remove(gerado.cadastro);
    std::filesystem::remove(gerado.item);
    modelo.campos.EdLogradouro1 = "de outro volume";
    modelo.FormActivate();
    EXPECT_EQ(modelo.campos.EdLogradouro1, "");
    EXPECT_EQ(modelo.campos.EdLogradouro2, "");
    EXPECT_TRUE(modelo.campos.Detalhe.empty());
    EXPECT_EQ(modelo.campos.EdNotaFiscal, "000001000");
}

// A missing Mestre file is raised as ErroArquivo rather than shown as a message.
TEST_P(Consulta, ArquivoMestreAusenteEErroDeArquivo) {
    std::filesystem::remove(gerado.mestre);
    EXPECT_THROW(modelo.FormActivate(), ErroArquivo);
}

// A document of an extracted set replaced by filler records keeps Numero, Situacao and
// ReferenciaItem, so its filler Item lines are still found.
TEST_P(Consulta, DocumentoDePreenchimentoDeUmVolumeExtraido) {
    // The filler record is built from a fixed literal, pieces of the original at the given
    // offsets, zeros and an MD5 over a zero-padded composition. Bytes 195-208 carry the original
    // situation and ReferenciaItem. Padding depends on the layout, and a freshly computed
    // authentication code plus CRLF closes the record. The ASSERT checks that the pieces add up to
    // exactly one record.
    const int tm = LinhaMestre();
    const bool v2 = GetParam() == "v_02";
    std::string fonte =
        LeRegistro(ArquivoLeitura(gerado.mestre), TipoArquivo::Mestre, GetParam(), 0);
    const std::string literal = "00000000000000ISENTO        CONVENIO ICMS 52/05                ";
    std::string m = literal + fonte.substr(63, 6) + std::string(12, '0') + fonte.substr(81, 22);
    m += MD5HexTexto(std::string(14, '0') + fonte.substr(94, 9) + std::string(36, '0'));
    m += std::string(60, '0') + fonte.substr(195, 14) + std::string(v2 ? 17 : 13, ' ');
    m += CalculaAutenticacaoRegistro(m) + "\r\n";
    ASSERT_EQ(static_cast<int>(m.size()), tm);
    teste::TrocaRegistro(gerado.mestre, tm, 0, m);

    // The Cadastro filler is underscores and zeros with a fixed trailing code. It is sized per
    // layout and checked against the record length.
    std::string d = literal + std::string(45, '_') + "00000_______________00000000" +
                    std::string(47, '_') + std::string(v2 ? 12 : 10, '0') +
                    std::string(v2 ? 31 : 29, '_') + "4C35D149528B4ACADEC43CFBF667C247\r\n";
    ASSERT_EQ(static_cast<int>(d.size()), tm);
    teste::TrocaRegistro(gerado.cadastro, tm, 0, d);

    // Both Item records of the first document keep only their bytes 14-41, 46-48 and 212-221.
    // Everything else becomes zeros or underscores, and the authentication is recomputed so each
    // record still checks. 256 is the Item record length.
    for (int k = 0; k < 2; ++k) {
        const std::string i0 = LeRegistro(ArquivoLeitura(gerado.item), TipoArquivo::Item, "", k);
        std::string i = std::string(14, '0') + i0.substr(14, 28) + "0000" + i0.substr(46, 3) +
                        std::string(50, '_') + "0999______" + std::string(103, '0') +
                        i0.substr(212, 10);
        i += CalculaAutenticacaoRegistro(i) + "\r\n";
        teste::TrocaRegistro(gerado.item, 256, k, i);
    }

    modelo.FormActivate();
    const CamposConsulta& c = modelo.campos;
    EXPECT_TRUE(dialogos.caixas.empty());
    EXPECT_EQ(c.EdNotaFiscal, "000001000");
    EXPECT_EQ(c.EdDestinatario, "CONVENIO ICMS 52/05" + std::string(16, ' '));
    EXPECT_EQ(c.EdCNPJ, "CPF/CNPJ: ");
    EXPECT_EQ(c.EdIE, "IE: ISENTO        ");
    // The hash displays as valid because CalculaAutenticacaoRegistro was rerun over the rewritten
    // record.
    EXPECT_EQ(c.EdHash.size(), 39u);  // the filler's own code checks
    EXPECT_EQ(c.EdTotal, "         0,00");
    ASSERT_EQ(c.Detalhe.size(), 2u);
    EXPECT_EQ(c.Detalhe[1], std::string(40, '_') + "         0,00         0,00         0,00%");
    EXPECT_EQ(c.EdLogradouro1, std::string(45, '_') + " 00000 " + std::string(15, '_'));
}

INSTANTIATE_TEST_SUITE_P(Versoes, Consulta, ::testing::Values("v_01", "v_02"));

}  // namespace

namespace {

// Item positions past 2 GiB: the document's lines sit far into a sparse Item file.
TEST(ConsultaItens, PosicoesDe64Bits) {
    // Index 2^31 / 256 + 5 = 8388613, so the first copied record starts at byte 8388613 * 256 =
    // 2147484928, past 2^31. Resizing to index + 2 records leaves room for two copies of record 0.
    // Most of the file stays sparse.
    teste::PastaTemporaria pasta;
    gerador::OpcoesVolume o;
    o.pasta = pasta.Caminho();
    const gerador::VolumeGerado g = gerador::GeraVolume(o, {gerador::DocumentoGerado{}});
    const std::string item = LeRegistro(ArquivoLeitura(g.item), TipoArquivo::Item, "", 0);
    const std::int64_t indice = (std::int64_t(1) << 31) / 256 + 5;
    std::filesystem::resize_file(g.item, (indice + 2) * 256);
    teste::TrocaRegistro(g.item, 256, indice, item);
    teste::TrocaRegistro(g.item, 256, indice + 1, item);
    std::string m = LeRegistro(ArquivoLeitura(g.mestre), TipoArquivo::Mestre, "v_02", 0);
    // ReferenciaItem is 1-based, so index + 1 names the first copy. Both copies then count as the
    // document's two lines, which requires 64-bit positions throughout. 260 is the v_02 Mestre
    // record length.
    m.replace(200, 9, ZerosEsquerda(indice + 1, 9));
    teste::TrocaRegistro(g.mestre, 260, 0, m);

    VolumeAberto volume = teste::VolumeDe(g, "v_02");
    CamposPrincipal principal;
    teste::DialogosFalsos dialogos;
    ModeloConsulta modelo(volume, dialogos, SeparadoresBrasileiros());
    modelo.FormActivate();
    EXPECT_TRUE(dialogos.caixas.empty());
    ASSERT_EQ(modelo.campos.Detalhe.size(), 2u);
    EXPECT_EQ(modelo.campos.Detalhe[0].substr(0, 17), "ASSINATURA MENSAL");
}

}  // namespace
