/*
 * Tests the fixed-width text helpers. They cover formatting of zero-padded numeric fields with a
 * chosen pair of separators, formatting of centavo sums held in a double, and padding, cutting and
 * trimming. They also cover slicing a record by 1-based column and width, and the shared text
 * forms for dates, note numbers and keys. Each test compares a helper's output with a literal
 * string.
 */
#include <gtest/gtest.h>

#include "formats/Campos.h"
#include "formats/Erros.h"

using namespace triador;

namespace {
// One Brazilian separator set, built once and used by most tests below.
const Separadores br = SeparadoresBrasileiros();
}

TEST(Campos, FormatacoesDeNumeros) {
    struct Caso {
        std::string obtido, esperado;
    };
    // The two last digits are decimals, and the result is right-aligned to 13 characters:
    // "00000000012345" gives 123,45 after 7 spaces. The 18-character all-nines result is kept
    // whole, not cut to 13. The net-value case reads three 11-digit fields of 100,00, 5,00 and
    // 1,00 and gives 96,00, which is 100,00 − 5,00 + 1,00. The last case shows the first separator
    // groups thousands and the second marks decimals.
    const Caso casos[] = {
        {FormataValor("00000000012345", br), "       123,45"},
        {FormataValor("00000123456789", br), " 1.234.567,89"},
        {FormataValor("00000000000000", br), "         0,00"},
        {FormataValor("-0000000000150", br), "        -1,50"},
        {FormataValor("99999999999999", br), "999.999.999.999,99"},
        {FormataQuantidade("0012345", br), "       12.345"},
        {FormataQuantidade("0000000", br), "            0"},
        {FormataValorLiquido("00000010000"
                             "00000000500"
                             "00000000100",
                             br),
         "        96,00"},
        {FormataDuasCasas("1800", br), "18,00"},
        {FormataDuasCasas("0700", br), " 7,00"},
        {FormataValor("00000123456789", Separadores{',', '.'}), " 1,234,567.89"},
    };
    // Every call ran while the array was built, so a failure shows only the two strings, not which
    // call made them.
    for (const Caso& c : casos) EXPECT_EQ(c.obtido, c.esperado);
}

// Sums in centavos: any size a double holds, negatives, and no "-0,00".
TEST(Campos, FormataCentavosDeUmaSoma) {
    const Separadores ponto{',', '.'};
    struct Caso {
        double centavos;
        bool agrupa;
        // A reference is enough: it binds to br or ponto, and both outlive the array.
        const Separadores& sep;
        const char* esperado;
    };
    // Worked cases: -5 centavos gives "-0,05" with the sign kept, and -0.0 gives "0.00" with no
    // sign. 1e20 centavos is 21 digits, grouped in threes before the two decimals.
    const Caso casos[] = {
        {123456789, true, br, "1.234.567,89"},
        {123456789, false, ponto, "1234567.89"},
        {-1234, false, ponto, "-12.34"},
        {-5, true, br, "-0,05"},
        {0, true, br, "0,00"},
        {-0.0, false, ponto, "0.00"},
        {7, true, br, "0,07"},
        {1e20, true, br, "1.000.000.000.000.000.000,00"},
        {-99999999999999.0, true, br, "-999.999.999.999,99"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(FormataCentavos(c.centavos, c.sep, c.agrupa), c.esperado) << c.centavos;
}

// The message is in English and quotes the rejected field text as it was given.
TEST(Campos, CampoNaoNumericoNomeiaOTexto) {
    try {
        FormataValor("12A45", br);
        FAIL();
    } catch (const ErroConversao& e) {
        EXPECT_STREQ(e.what(), "'12A45' is not a valid floating point value");
    }
    // A field of only spaces has no number in it and is rejected too.
    EXPECT_THROW(FormataQuantidade("       ", br), ErroConversao);
}

// The sign takes one of the width's places, so -5 at width 14 becomes "-" plus 13 digits. A number
// wider than the width is kept whole, not cut.
TEST(Campos, ZerosEsquerda) {
    EXPECT_EQ(ZerosEsquerda(-5, 14), "-0000000000005");
    EXPECT_EQ(ZerosEsquerda(0, 14), "00000000000000");
    EXPECT_EQ(ZerosEsquerda(123, 5), "00123");
    EXPECT_EQ(ZerosEsquerda(123456, 3), "123456");
}

// Both alignments cut to the width and keep the leading characters. Trailing trim removes spaces
// only, so a tab stays. UltimaPosicao gives a 1-based position and 0 when the character is absent.
// NomeSemPasta accepts either slash and gives an empty string when there is no folder part.
TEST(Campos, AlinhamentosERecortes) {
    EXPECT_EQ(AlinhaEsquerda(std::string(40, 'x'), 32), std::string(32, 'x'));
    EXPECT_EQ(AlinhaEsquerda("ab", 4), "ab  ");
    EXPECT_EQ(AlinhaDireita("abc", 5), "  abc");
    EXPECT_EQ(AlinhaDireita("abcdef", 4), "abcd");
    EXPECT_EQ(TiraBrancosFinais("RUA A   "), "RUA A");
    EXPECT_EQ(TiraBrancosFinais("A\t "), "A\t");
    EXPECT_EQ(TiraBrancosFinais("   "), "");
    EXPECT_EQ(UltimaPosicao("a\\b\\c", '\\'), 4);
    EXPECT_EQ(UltimaPosicao("abc", '\\'), 0);
    EXPECT_EQ(NomeSemPasta("C:\\dados\\SP0011207NC.001"), "SP0011207NC.001");
    EXPECT_EQ(NomeSemPasta("/dados/SP0011207NC.001"), "SP0011207NC.001");
    EXPECT_EQ(NomeSemPasta("SP0011207NC.001"), "");
}

// The column is 1-based and the width is clipped at the end of the line: column 9, width 5 gives
// the last two letters. Column 11 of a 10-character line gives an empty string.
TEST(Campos, CampoPorColunaELargura) {
    const std::string linha = "ABCDEFGHIJ";
    EXPECT_EQ(Campo(linha, 1, 3), "ABC");
    EXPECT_EQ(Campo(linha, 9, 5), "IJ");
    EXPECT_EQ(Campo(linha, 11, 2), "");
}

// YYYYMMDD becomes DD/MM/YYYY, note numbers are grouped in threes, and the key is grouped in fours
// with its letter case kept.
TEST(Campos, FormasDeTextoCompartilhadas) {
    EXPECT_EQ(TextoData("20120601"), "01/06/2012");
    EXPECT_EQ(TextoNumeroNota("000123456"), "000.123.456");
    EXPECT_EQ(TextoChaveAgrupada("0123456789ABCDEF0123456789abcdef"),
              "0123.4567.89AB.CDEF.0123.4567.89ab.cdef");
}
