// The data-file checks of an Open and the " ERRO: " box that lists their findings.
#include <gtest/gtest.h>

#include <filesystem>

#include "formats/RegistroControle.h"
#include "opening/ConfereArquivos.h"
#include "support/ConjuntoAbertura.h"

using namespace triador;
using namespace triador::teste;

namespace {

// n lines of `caracteres` characters, each followed by CR LF.
std::string Linhas(int n, int caracteres) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += std::string(static_cast<std::size_t>(caracteres), 'x') + "\r\n";
    return s;
}

// Expected box: " ERRO: ", a blank line, each finding ended by CR LF, then one closing CR LF.
std::string Caixa(std::initializer_list<std::string> linhas) {
    std::string t = " ERRO: \r\n\r\n";
    for (const std::string& l : linhas) t += l + "\r\n";
    return t + "\r\n";
}

// Opens the set and returns the text of the plain box that stopped it.
std::string CaixaDaAbertura(const ResultadoAbertura& r) {
    EXPECT_FALSE(r.Feito());
    EXPECT_FALSE(r.Falhou());
    if (!r.Recusado()) {
        ADD_FAILURE() << "sem recusa";
        return {};
    }
    // Data-file findings refuse with the plain message box, not the error box used for
    // control-record refusals.
    EXPECT_EQ(r.Recusado()->caixa, TipoCaixa::Mensagem);
    return r.Recusado()->texto;
}
std::string CaixaDaAbertura(const ConjuntoAbertura& t) { return CaixaDaAbertura(t.Abertura()); }

}  // namespace

// Item's name is blank and the Destinatário file is removed, so only those two are listed. They
// appear in the order Mestre, Item, Destinatário, and the blank name is quoted as it stands.
TEST(ConfereArquivos, ArquivosAusentes_NaOrdemMestreItemDestinatario) {
    ConjuntoAbertura t;
    t.Altera(Controle::NomeItem, std::string(15, ' '));
    std::filesystem::remove(t.volume.cadastro);
    const std::string nomeD = t.volume.cadastro.filename().string();
    const ResultadoAbertura r = t.Abertura();
    EXPECT_EQ(CaixaDaAbertura(r),
              Caixa({"Arquivo de Itens (               ) não localizado...",
                     "Arquivo de Destinatário (" + nomeD + ") não localizado..."}));
    // The fields up to the checks were filled; the empty Item row shows nothing.
    EXPECT_EQ(r.valor.campos.EdFileItem, std::string(15, ' '));
    EXPECT_TRUE(r.valor.campos.EdFuncaoItem.empty());
    EXPECT_FALSE(r.valor.volume.itemInformado);
    EXPECT_EQ(r.valor.campos.EdValMestre, "...");
    // VersaoLayout is still empty because the checks stopped the Open before a layout was chosen.
    EXPECT_TRUE(r.valor.volume.VersaoLayout.empty());
}

// An empty Mestre has no measured length or size. NumeroMensagem turns zero into an empty text,
// hence "()". The Destinatário values are 258 characters and 3 × 260 = 780 bytes.
TEST(ConfereArquivos, MestreVazio_QuatroLinhasNaOrdem) {
    ConjuntoAbertura t;
    gerador::GravaArquivo(t.volume.mestre, "");
    EXPECT_EQ(CaixaDaAbertura(t),
              Caixa({"Quantidade de caracteres da 1a. linha do arquivo Mestre () não pode ser "
                     "inferior a 254, seguidos de CR + LF. ",
                     "Quantidade de bytes do arquivo Mestre () não pode ser inferior a 256. ",
                     "Quantidade de caracteres da linha do arquivo Destinatário (258) deve ser "
                     "igual à quantidade de caracteres da linha do arquivo Mestre (). ",
                     "Quantidade de bytes do arquivo Destinatário (780) deve ser igual à "
                     "quantidade de bytes do arquivo Mestre (). "}));
}

// Each case replaces data files of a generated set and expects these lines, in order.
TEST(ConfereArquivos, FormaDosArquivos) {
    struct Caso {
        const char* nome;
        const char* versao;
        const char* periodo;
        std::string mestre, cadastro, item;  // empty: as generated
        std::vector<std::string> linhas;
    };
    // From reference 1207 on, lines must be 258 characters plus CR LF. Up to 1206 they must be 254
    // plus CR LF. So v_02 fits only 1207 onward, and v_01 only 1206 or earlier.
    const std::string partir1207 =
        "A partir da referência de apuração 1207, os arquivos Mestre e Destinatário devem "
        "conter linhas com comprimento de 260 bytes, já incluídos os caracteres CR + LF no final. ";
    const std::string ate1206 =
        "Até a referência de apuração 1206, os arquivos Mestre e Destinatário devem conter "
        "linhas com comprimento de 256 bytes, já incluídos os caracteres CR + LF no final. ";
    // The first three cases pair a layout with the wrong side of 1207. Each of them gets only the
    // rule line.
    const Caso casos[] = {
        {"v_02 com referência 1206", "v_02", "1206", "", "", "", {ate1206}},
        {"v_01 com referência 1207", "v_01", "1207", "", "", "", {partir1207}},
        {"v_01 com referência 1301", "v_01", "1301", "", "", "", {partir1207}},
        {"Mestre 254 e Destinatário 258 do mesmo tamanho",
         "v_01",
         "1206",
         Linhas(65, 254),
         Linhas(64, 258),
         "",
         {"Quantidade de caracteres da linha do arquivo Destinatário (258) deve ser igual à "
          "quantidade de caracteres da linha do arquivo Mestre (254). "}},
        {"Mestre de 256 x k + 4 bytes",
         "v_01",
         "1206",
         Linhas(5, 254) + "abcd",
         Linhas(5, 254),
         "",
         {"Quantidade de bytes do arquivo Mestre (1.284) não é um múltiplo de 256, nem de 260. ",
          "Quantidade de bytes do arquivo Destinatário (1.280) deve ser igual à quantidade de "
          "bytes do arquivo Mestre (1.284). "}},
        {"Item de linhas de 260 bytes",
         "v_02",
         "1207",
         "",
         "",
         Linhas(3, 258),
         {"Quantidade de caracteres da 1ª linha do arquivo Item deve ser igual a 254, seguidos "
          "de CR + LF. ",
          "Quantidade de bytes do arquivo Item (780) não é um múltiplo de 256. "}},
        {"primeira linha sem CR LF",
         "v_02",
         "1207",
         std::string(1040, 'x'),
         std::string(1040, 'x'),
         "",
         {"Quantidade de caracteres da 1ª linha do arquivo Mestre deve ser igual a 254 ou 258, "
          "seguidos de CR + LF. ",
          "Quantidade de caracteres da 1ª linha do arquivo Destinatário deve ser igual a 254 ou "
          "258, seguidos de CR + LF. "}},
        {"Destinatário e Item curtos",
         "v_02",
         "1207",
         "",
         "0123456789",
         std::string(255, 'y'),
         {"Quantidade de caracteres da 1a. linha do arquivo Destinatário (10) não pode ser "
          "inferior a 254, seguidos de CR + LF. ",
          "Quantidade de caracteres da 1a. linha do arquivo Item (255) não pode ser inferior a "
          "254, seguidos de CR + LF. ",
          "Quantidade de bytes do arquivo Destinatário (10) não pode ser inferior a 256. ",
          "Quantidade de bytes do arquivo Item (255) não pode ser inferior a 256. ",
          "Quantidade de caracteres da linha do arquivo Destinatário () deve ser igual à "
          "quantidade de caracteres da linha do arquivo Mestre (258). ",
          "Quantidade de bytes do arquivo Destinatário (10) deve ser igual à quantidade de "
          "bytes do arquivo Mestre (780). "}},
    };
    // An empty mestre, cadastro or item string keeps the generated file.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ConjuntoAbertura t(c.versao, c.periodo);
        if (!c.mestre.empty()) gerador::GravaArquivo(t.volume.mestre, c.mestre);
        if (!c.cadastro.empty()) gerador::GravaArquivo(t.volume.cadastro, c.cadastro);
        if (!c.item.empty()) gerador::GravaArquivo(t.volume.item, c.item);
        std::string esperado = " ERRO: \r\n\r\n";
        for (const std::string& l : c.linhas) esperado += l + "\r\n";
        EXPECT_EQ(CaixaDaAbertura(t), esperado + "\r\n");
    }
}

// v_02 at 1301 and v_01 at 0101 each fall on the side of 1207 that their line length requires, so
// both open.
TEST(ConfereArquivos, Leiautes_LinhasETamanhos) {
    ConjuntoAbertura v02("v_02", "1301");
    const ResultadoAbertura r02 = v02.Abertura();
    ASSERT_TRUE(r02.Feito()) << r02.Texto();
    EXPECT_EQ(r02.valor.volume.VersaoLayout, "v_02");
    ConjuntoAbertura v01("v_01", "0101");
    const ResultadoAbertura r01 = v01.Abertura();
    ASSERT_TRUE(r01.Feito()) << r01.Texto();
    EXPECT_EQ(r01.valor.volume.VersaoLayout, "v_01");
}

// A name in the control record must not lead out of the folder of the control file.
TEST(ConfereArquivos, NomeForaDaPasta_Recusado) {
    // The names try a parent step, a leading double backslash, an absolute path, and ".." inside a
    // 15-character name.
    const struct {
        CampoDef campo;
        const char* nome;
        const char* papel;
    } casos[] = {{Controle::NomeMestre, "../0011207NM.00", "Mestre"},
                 {Controle::NomeItem, "\\\\0011207NI.001", "Item"},
                 {Controle::NomeCadastro, "/etc/passwd    ", "Destinatário"},
                 {Controle::NomeMestre, "SP0011207NM..01", "Mestre"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ConjuntoAbertura t;
        t.Altera(c.campo, c.nome);
        EXPECT_EQ(CaixaDaAbertura(t),
                  Caixa({std::string("Nome do arquivo ") + c.papel + " (" + c.nome +
                         ") inválido: não pode conter \"/\", \"\\\", \"..\" nem "
                         "caracteres nulos; os arquivos devem estar na pasta do "
                         "arquivo de controle. "}));
    }
    // The explicit length keeps the embedded NUL in the view. A plain literal would end at it.
    EXPECT_TRUE(
        NomeForaDaPasta(std::string_view("SP001\0"
                                         "207NM.001",
                                         15)));
    EXPECT_FALSE(NomeForaDaPasta("SP0011207NM.001"));
    // A name of blanks alone does not count as leading out of the folder.
    EXPECT_FALSE(NomeForaDaPasta("               "));
}

TEST(ConfereArquivos, NumeroMensagem_ZeroEmBranco) {
    const Separadores br = SeparadoresBrasileiros();
    // Zero gives empty text, which is why unmeasured values appear as "()" in the boxes.
    EXPECT_EQ(NumeroMensagem(0, br), "");
    EXPECT_EQ(NumeroMensagem(255, br), "255");
    EXPECT_EQ(NumeroMensagem(3000000000LL, br), "3.000.000.000");
    // The first member of Separadores is the thousands separator: with ',' first, 1284 reads
    // "1,284".
    EXPECT_EQ(NumeroMensagem(1284, Separadores{',', '.'}), "1,284");
}
