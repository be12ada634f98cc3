// The lookup and the mirror of sets opened by a data file, in each layout.
#include <gtest/gtest.h>

#include <filesystem>

#include "formats/RegistroControle.h"
#include "formats/Registros.h"
#include "lookup/ApoioConsulta.h"
#include "lookup/ConfereConsulta.h"
#include "lookup/ConsultaNota.h"
#include "lookup/Espelho.h"
#include "lookup/ModeloConsulta.h"
#include "support/DialogosFalsos.h"
#include "support/PastaTemporaria.h"

using namespace triador;
using gerador::DocumentoGerado;
using gerador::ItemGerado;

namespace {

// Base of calculation equals the amount, so a negative amount gives a credit line with a negative
// base and ICMS.
ItemGerado Linha(const char* descricao, std::int64_t valor, std::int64_t icms) {
    ItemGerado it;
    it.descricao = descricao;
    it.valor = valor;
    it.bcicms = valor;
    it.icms = icms;
    return it;
}

// From number 41: two lines and a credit; a person in RJ whose credit outweighs its line;
// an energy bill with one line.
std::vector<DocumentoGerado> TresDocumentos() {
    // The two default lines each show 100,00 at 18%. The second becomes 100,00 − 5,00 + 1,00 =
    // 96,00 at 12% but keeps 18,00 ICMS, so the document's ICMS total is 18,00 + 18,00 − 4,50 =
    // 31,50.
    DocumentoGerado a;
    a.itens = {ItemGerado{}, ItemGerado{}, Linha("CREDITO POR INTERRUPCAO", -2500, -450)};
    a.itens[1].descricao = "SERVI\xC7O ADICIONAL";
    a.itens[1].descontos = 500;
    a.itens[1].acrescimos = 100;
    a.itens[1].bcicms = 9600;
    a.itens[1].aliquota = 1200;
    // Totals 10,00 − 15,00 = −5,00 and ICMS 1,80 − 2,70 = −0,90. The credit outweighs the only
    // charge.
    DocumentoGerado b;
    b.uf = "RJ";
    b.cnpjCpf = "00012345678901";
    b.ie = "ISENTO";
    b.razaoSocial = "JOS\xC9 DA SILVA";
    b.municipio = "RIO DE JANEIRO";
    b.dataEmissao = "20170115";
    b.itens = {Linha("ASSINATURA MENSAL", 1000, 180), Linha("CREDITO", -1500, -270)};
    // Model 06 with one default line, giving totals of 100,00 and 18,00.
    DocumentoGerado c;
    c.modelo = "06";
    c.dataEmissao = "20170131";
    return {a, b, c};
}

// Numbering starts at 41, so TresDocumentos yields documents 41, 42 and 43 in that order.
gerador::VolumeGerado Gera(const std::filesystem::path& pasta, const std::string& versao,
                           std::vector<DocumentoGerado> docs) {
    gerador::OpcoesVolume o;
    o.pasta = pasta;
    o.versao = versao;
    o.primeiroNumero = 41;
    return gerador::GeraVolume(o, std::move(docs));
}

std::string Espacos(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// The text drawn at (x, y) mm on page 1, or "(nada)".
std::string TextoEm(const DocumentoPagina& doc, int x, int y) {
    // Converts the millimetre position with Colunamm/Linhamm and requires an exact match, so an
    // item drawn even slightly elsewhere is not found. Only page 1 is searched.
    for (const ItemPagina& i : doc.PaginaNumero(1).itens)
        if (i.tipo == ItemPagina::Tipo::Texto && i.x1 == Colunamm(doc, x) &&
            i.y1 == Linhamm(doc, y))
            return i.texto;
    return "(nada)";
}

class Consulta2017 : public ::testing::Test {
  protected:
    void SetUp() override {
        // The set is opened through its Item file, so the open-by-data path must find the other
        // files from that one.
        gerado = Gera(pasta.Caminho(), "2017", TresDocumentos());
        volume = teste::AbrePorDados(gerado.item);
    }
    // The issuer lines are taken from the opened set itself, as a lookup without the main window
    // would see them.
    ResultadoConsulta Consulta(const std::string& numero) const {
        return ConsultaNota(volume, Emitente(volume), numero, SeparadoresBrasileiros());
    }

    teste::PastaTemporaria pasta;
    gerador::VolumeGerado gerado;
    VolumeAberto volume;
};

// Amounts come from the 2017 columns, a credit line and a negative total included.
TEST_F(Consulta2017, PrimeiroMeioEUltimoDocumento) {
    struct Caso {
        const char* numero;
        const char* emissao;
        const char* cnpj;
        const char* total;
        const char* base;
        const char* icms;
        std::vector<std::string> detalhe;
    };
    // Descriptions are padded to 40 characters: 17 letters plus 23 spaces.
    const std::string mensal = "ASSINATURA MENSAL" + Espacos(23);
    const Caso casos[] = {
        {"41",
         "Emissão: 01/01/2017",
         "CPF/CNPJ: 12.345.678/0001-95",
         "       171,00",
         "       171,00",
         "        31,50",
         {mensal + "       100,00       100,00        18,00%",
          "SERVIÇO ADICIONAL" + Espacos(23) + "        96,00        96,00        12,00%",
          "CREDITO POR INTERRUPCAO" + Espacos(17) + "       -25,00       -25,00        18,00%"}},
        {"42",
         "Emissão: 15/01/2017",
         "000.123.456.789-01",
         "        -5,00",
         "        -5,00",
         "        -0,90",
         {mensal + "        10,00        10,00        18,00%",
          "CREDITO" + Espacos(33) + "       -15,00       -15,00        18,00%"}},
        {"43",
         "Emissão: 31/01/2017",
         "CPF/CNPJ: 12.345.678/0001-95",
         "       100,00",
         "       100,00",
         "        18,00",
         {mensal + "       100,00       100,00        18,00%"}},
    };
    // Mestre record k holds document 41 + k, which pairs each case with its stored record.
    ArquivoLeitura mestre(gerado.mestre);
    for (int k = 0; k < 3; ++k) {
        const Caso& c = casos[k];
        SCOPED_TRACE(c.numero);
        const ResultadoConsulta r = Consulta(c.numero);
        ASSERT_TRUE(r.Feito()) << r.Texto();
        const CamposConsulta& v = r.valor;
        EXPECT_EQ(v.EdNotaFiscal, "0000000" + std::string(c.numero));
        EXPECT_EQ(v.EdNumero, "Nº 000.000.0" + std::string(c.numero));
        EXPECT_EQ(v.Edemissao, c.emissao);
        EXPECT_EQ(v.EdCNPJ, c.cnpj);
        EXPECT_EQ(v.EdTotal, c.total);
        EXPECT_EQ(v.EdBCICMS, c.base);
        EXPECT_EQ(v.EdICMS, c.icms);
        EXPECT_EQ(v.EdIsentas, "         0,00");
        EXPECT_EQ(v.EdOutras, "         0,00");
        EXPECT_EQ(v.Detalhe, c.detalhe);
        // The stored document digest agrees with the 2017 rule.
        const std::string linha = LeRegistro(mestre, TipoArquivo::Mestre, "2017", k);
        // The shown digest is the stored 32 characters from column 104, uppercased and grouped. A
        // match means the recomputed digest agreed with the stored one.
        EXPECT_EQ(v.EdHash, TextoChaveAgrupada(Maiusculas(Campo(linha, 104, 32))));
    }
    const CamposConsulta b = Consulta("42").valor;
    EXPECT_EQ(b.EdDestinatario, "JOSÉ DA SILVA" + Espacos(22));
    EXPECT_EQ(b.EdIE, "IE: ISENTO        ");
    EXPECT_EQ(b.EdLogradouro1, "RUA DAS FLORES" + Espacos(31) + " 00100 SALA 1" + Espacos(9));
    EXPECT_EQ(b.EdLogradouro2,
              "01001000 CENTRO" + Espacos(9) + " RIO DE JANEIRO" + Espacos(16) + " RJ");
    EXPECT_EQ(Consulta("43").valor.EdModelo, "Nota Fiscal/Conta de Energia Elétrica, modelo 06 ");
    // Numbers outside 41–43 are refused with an error naming the bound that was crossed.
    EXPECT_EQ(Consulta("40").RecusaOuNada(),
              (Recusa{"A primeira nota fiscal é 41", TipoCaixa::Erro}));
    EXPECT_EQ(Consulta("44").RecusaOuNada(),
              (Recusa{"A última nota fiscal é 43", TipoCaixa::Erro}));
}

// The window walks the set from its first Mestre record's number to its last one's.
TEST_F(Consulta2017, NavegacaoDoPrimeiroAoUltimo) {
    teste::DialogosFalsos dialogos;
    ModeloConsulta modelo(volume, dialogos, SeparadoresBrasileiros());
    // Activation shows the first document. The position is a 0-based index, so the last of three
    // is 2.
    modelo.FormActivate();
    EXPECT_EQ(modelo.campos.EdNotaFiscal, "000000041");
    modelo.BtnlastClick();
    EXPECT_EQ(modelo.posicaoAtual, 2);
    EXPECT_EQ(modelo.campos.EdNotaFiscal, "000000043");
    EXPECT_EQ(modelo.campos.Detalhe.size(), 1u);
    // Next at the last document stays put and raises the only dialog. Previous then moves to 42,
    // whose two lines confirm the detail was reloaded.
    modelo.BtnnextClick();
    modelo.BtnpreviousClick();
    EXPECT_EQ(modelo.campos.EdNotaFiscal, "000000042");
    EXPECT_EQ(modelo.campos.Detalhe.size(), 2u);
    EXPECT_EQ(dialogos.Textos(), std::vector<std::string>{"Posicionada na última nota fiscal"});
}

// The mirror of a 2017 document: its amounts and lines from the 2017 columns, the credit line
// and a negative total included.
TEST_F(Consulta2017, EspelhoComLinhaDeCredito) {
    DocumentoPagina doc;
    ResultadoEspelho e =
        MontaEspelho(doc, volume, {"41", Emitente(volume)}, SeparadoresBrasileiros());
    ASSERT_TRUE(e.Feito()) << e.Texto();
    EXPECT_EQ(e.valor, "Nota Fiscal 000000041");
    EXPECT_EQ(TextoEm(doc, 144, 25), "Nº 000.000.041    Emissão: 01/01/2017");
    EXPECT_EQ(TextoEm(doc, 26, 43), "RUA DAS FLORES" + Espacos(31) + " 00100 SALA 1" + Espacos(9));
    // Columns 29, 36, 117, 147 and 182 mm hold the line number, description, amount, base and
    // rate. The rate is printed without '%'.
    const struct {
        int x, y;
        std::string texto;
    } casos[] = {
        {29, 78, "001"},
        {117, 78, "       100,00"},
        {29, 81, "002"},
        {117, 81, "        96,00"},
        {147, 81, "        96,00"},
        {182, 81, "12,00"},
        {29, 84, "003"},
        {36, 84, "CREDITO POR INTERRUPCAO" + Espacos(17)},
        {117, 84, "       -25,00"},
        {147, 84, "       -25,00"},
        {182, 84, "18,00"},
    };
    for (const auto& c : casos) EXPECT_EQ(TextoEm(doc, c.x, c.y), c.texto) << c.x << "," << c.y;

    e = MontaEspelho(doc, volume, {"42", Emitente(volume)}, SeparadoresBrasileiros());
    ASSERT_TRUE(e.Feito()) << e.Texto();
    // Counts the "-5,00" texts on the totals row at 56 mm. Both the base and the total show the
    // negative value.
    int negativos = 0;
    for (const ItemPagina& i : doc.PaginaNumero(1).itens)
        if (i.tipo == ItemPagina::Tipo::Texto && i.y1 == Linhamm(doc, 56))
            negativos += i.texto == "-5,00";
    EXPECT_EQ(negativos, 2);  // Base de Cálculo and Valor Total
    EXPECT_EQ(TextoEm(doc, 117, 81), "       -15,00");
}

// The document digest by each layout's rule: the 2017 one also covers the issue date and the
// issuer CNPJ. The first document has a negative total, whose "-" is part of the digest.
TEST(ConsultaLeiautes, AutenticacaoDoDocumentoPorLeiaute) {
    // Each case changes at most one Mestre byte, then reopens and checks whether the document
    // digest still matches.
    struct Caso {
        const char* versao;
        int coluna;  // of the Mestre byte changed; 0 for none
        bool invalida;
        const char* descricao;
    };
    const Caso casos[] = {
        {"v_01", 0, false, "intacto"},
        {"v_01", 104, true, "código guardado"},
        {"v_01", 159, true, "BCICMS"},
        {"v_02", 0, false, "intacto"},
        {"v_02", 171, true, "ICMS"},
        {"v_02", 89, false, "DataEmissao, fora da regra antiga"},
        {"2017", 0, false, "intacto"},
        {"2017", 135, true, "código guardado"},
        {"2017", 14, true, "CnpjCpf"},
        {"2017", 89, true, "DataEmissao"},
        {"2017", 252, true, "CnpjEmitente"},
        {"2017", 183, false, "Isentas"},
        {"2017", 284, false, "ValorFatura"},
    };
    DocumentoGerado credito;
    credito.itens = {ItemGerado{}, Linha("CREDITO", -12000, -2160)};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.versao) + " " + c.descricao);
        teste::PastaTemporaria pasta;
        const gerador::VolumeGerado g = Gera(pasta.Caminho(), c.versao, {credito});
        const std::string guardado =
            LeRegistro(ArquivoLeitura(g.mestre), TipoArquivo::Mestre, c.versao, 0);
        ASSERT_EQ(Campo(guardado, 136, 12), "-00000002000");
        if (c.coluna > 0) {
            const char antes = guardado[static_cast<std::size_t>(c.coluna - 1)];
            // Writes '2' over a '1' and '1' over anything else, so the byte always changes.
            gerador::AlteraByte(g.mestre, c.coluna - 1, antes == '1' ? '2' : '1');
        }
        // The layout is detected from the file itself, and must agree with the version it was
        // generated in.
        const VolumeAberto volume = teste::AbrePorDados(g.mestre);
        ASSERT_EQ(volume.VersaoLayout, c.versao);

        const ResultadoConsulta r =
            ConsultaNota(volume, Emitente(volume), "41", SeparadoresBrasileiros());
        ASSERT_TRUE(r.Feito()) << r.Texto();
        DocumentoPagina doc;
        const ResultadoEspelho e =
            MontaEspelho(doc, volume, {"41", Emitente(volume)}, SeparadoresBrasileiros());
        ASSERT_TRUE(e.Feito()) << e.Texto();
        // A mismatch shows different wording in the lookup field and on the mirror. A match shows
        // the same grouped stored digest in both.
        if (c.invalida) {
            EXPECT_EQ(r.valor.EdHash, "Chave de Codificação Digital inválido!");
            EXPECT_EQ(TextoEm(doc, 50, 66), "Código de Autenticação Digital inválido!");
        } else {
            const std::string agrupado = TextoChaveAgrupada(Maiusculas(Campo(guardado, 104, 32)));
            EXPECT_EQ(r.valor.EdHash, agrupado);
            EXPECT_EQ(TextoEm(doc, 50, 66), agrupado);
        }
        // The total is read from the record regardless of the digest result, so it stays −20,00
        // even with a changed byte.
        EXPECT_EQ(r.valor.EdTotal, "       -20,00");
    }
}

// A set opened by its data files has no control record: the issuer lines are what the files
// tell (UF from the name, the CNPJ of a 2017 set) and the mirror's footer names the Mestre file
// without a digest, though the older set's control file lies beside it.
TEST(ConsultaLeiautes, EmitenteERodapeSemRegistroDeControle) {
    struct Caso {
        const char* versao;
        const char* cnpj;
    };
    for (const Caso& c : {Caso{"v_02", ""}, Caso{"2017", "CNPJ:  12345678000195"}}) {
        SCOPED_TRACE(c.versao);
        teste::PastaTemporaria pasta;
        gerador::OpcoesVolume o;
        o.pasta = pasta.Caminho();
        o.versao = c.versao;
        o.ufEmitente = "MG";
        o.primeiroNumero = 41;
        const gerador::VolumeGerado g = gerador::GeraVolume(o, {DocumentoGerado{}});
        // Only the older layouts write a control file; a 2017 set has none.
        ASSERT_EQ(g.controle.empty(), std::string(c.versao) == "2017");
        // Opening through the Destinatário file exercises yet another entry point into the set.
        const VolumeAberto volume = teste::AbrePorDados(g.cadastro);

        const ResultadoConsulta r =
            ConsultaNota(volume, Emitente(volume), "41", SeparadoresBrasileiros());
        ASSERT_TRUE(r.Feito()) << r.Texto();
        EXPECT_EQ(r.valor.EdEEmitente, "");
        EXPECT_EQ(r.valor.EdEEndereco, "UF: MG");
        EXPECT_EQ(r.valor.EdEIE, c.cnpj);

        DocumentoPagina doc;
        const ResultadoEspelho e =
            MontaEspelho(doc, volume, {"41", Emitente(volume)}, SeparadoresBrasileiros());
        ASSERT_TRUE(e.Feito()) << e.Texto();
        // Issuer name, address and IE/CNPJ lines at 16, 22 and 25 mm match the lookup fields
        // above. The name is empty without a control record.
        EXPECT_EQ(TextoEm(doc, 25, 16), "");
        EXPECT_EQ(TextoEm(doc, 25, 22), "UF: MG");
        EXPECT_EQ(TextoEm(doc, 25, 25), c.cnpj);
        EXPECT_EQ(TextoEm(doc, 26, 281), "Arquivo Mestre: " + g.mestre.filename().string());
    }
}

// An Item or Destinatário file missing from a data set gives the lookup's messages, then the
// document without what that file holds; one gone after the Open is said alike.
TEST(ConsultaLeiautes, ArquivoAusenteDeUmConjuntoDeDados) {
    struct Caso {
        const char* descricao;
        bool semItem, semCadastro;
        bool depoisDeAbrir;
        std::vector<std::string> avisos;
    };
    const std::string item = "Arquivo Item de Documento Fiscal não localizado!";
    const std::string cadastro = "Arquivo Cadastro de Documento Fiscal não localizado!";
    const Caso casos[] = {
        {"completo", false, false, false, {}},
        {"sem Item", true, false, false, {item}},
        {"sem Destinatário", false, true, false, {cadastro}},
        {"sem nenhum dos dois", true, true, false, {item, cadastro}},
        {"Item apagado depois", true, false, true, {item}},
        {"Destinatário apagado depois", false, true, true, {cadastro}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        teste::PastaTemporaria pasta;
        const gerador::VolumeGerado g = Gera(pasta.Caminho(), "2017", TresDocumentos());
        const auto apaga = [&] {
            if (c.semItem) std::filesystem::remove(g.item);
            if (c.semCadastro) std::filesystem::remove(g.cadastro);
        };
        // Files removed before the Open test that the Open still succeeds; removed after, they
        // test that ConfereConsulta rechecks the disk.
        if (!c.depoisDeAbrir) apaga();
        const VolumeAberto volume = teste::AbrePorDados(g.mestre);
        if (c.depoisDeAbrir) apaga();

        const ConferenciaConsulta conferencia = ConfereConsulta(volume);
        // Missing files never block the lookup. They only add warnings, Item before Destinatário.
        EXPECT_TRUE(conferencia.abre);
        std::vector<std::string> avisos;
        for (const Recusa& a : conferencia.avisos) avisos.push_back(a.texto);
        EXPECT_EQ(avisos, c.avisos);
        // The sets whose files vanished after the Open stop after the warnings; the lookup itself
        // is only run for the sets that were missing files before it.
        if (c.depoisDeAbrir) continue;

        const ResultadoConsulta r =
            ConsultaNota(volume, Emitente(volume), "42", SeparadoresBrasileiros());
        ASSERT_TRUE(r.Feito()) << r.Texto();
        EXPECT_EQ(r.valor.EdTotal, "        -5,00");
        // Without the Item file there are no detail lines, though the total still comes from
        // Mestre. Without Destinatário, the address is empty.
        EXPECT_EQ(r.valor.Detalhe.size(), c.semItem ? 0u : 2u);
        EXPECT_EQ(r.valor.EdLogradouro1.empty(), c.semCadastro);
        DocumentoPagina doc;
        const ResultadoEspelho e =
            MontaEspelho(doc, volume, {"42", Emitente(volume)}, SeparadoresBrasileiros());
        ASSERT_TRUE(e.Feito()) << e.Texto();
        // The footer text at (180, 281) mm differs depending on whether the Item file is present.
        EXPECT_EQ(TextoEm(doc, 180, 281), c.semItem ? "Triador v 2.08" : "Fiscora v 2.08");
    }
}

}  // namespace
