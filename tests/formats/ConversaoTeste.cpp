/*
 * Tests text-to-number reading. Strict reads throw ErroConversao and name the text. Lenient reads
 * take the leading number and stop at the first byte that is not part of it. Only the space
 * character counts as a blank.
 */
#include <gtest/gtest.h>

#include "formats/Campos.h"
#include "formats/Conversao.h"
#include "formats/Erros.h"

using namespace triador;

// Money keeps four decimal places, so "12345" is 123450000. The comma is read as the decimal mark,
// so " -12,5 " is -125000. "0.00015", which is 1.5 ten-thousandths, comes out as 2.
TEST(Conversao, MoedaComQuatroCasas) {
    EXPECT_EQ(TextoParaMoeda("12345").bruto, 123450000);
    EXPECT_EQ(TextoParaMoeda(" -12,5 ").bruto, -125000);
    EXPECT_EQ(TextoParaMoeda("0.00015").bruto, 2);
    EXPECT_EQ(TextoParaCentavos("-0000000000150"), -150);
    // Empty, blank, letters, an inner space, a doubled sign and a lone comma are each rejected.
    for (const char* ruim : {"", "   ", "12A", "1 2", "--1", ","}) {
        EXPECT_THROW(TextoParaMoeda(ruim), ErroConversao) << ruim;
    }
}

// Leading zeros and surrounding spaces are accepted, but a decimal point is not.
TEST(Conversao, InteiroEstritoNomeiaOTexto) {
    EXPECT_EQ(TextoParaInteiro("000000123"), 123);
    EXPECT_EQ(TextoParaInteiro(" -7 "), -7);
    try {
        TextoParaInteiro("00001234X");
        FAIL();
    } catch (const ErroConversao& e) {
        EXPECT_STREQ(e.what(), "'00001234X' is not a valid integer value");
    }
    EXPECT_THROW(TextoParaInteiro("12.5"), ErroConversao);
}

// The lenient reads stop at the first non-digit and give 0 when no digit leads.
TEST(Conversao, LeiturasBrandas) {
    EXPECT_EQ(LeituraBranda("0000123ABC"), 123.0);
    EXPECT_EQ(LeituraBranda("ABC"), 0.0);
    EXPECT_EQ(LeituraBranda("  -0000000000150"), -150.0);
    EXPECT_EQ(LeituraInteiraBranda("  42abc"), 42);
    EXPECT_EQ(LeituraInteiraBranda("-5"), -5);
    EXPECT_EQ(LeituraInteiraBranda("letras"), 0);
    // An integer too large for int64 is clamped to INT64_MAX instead of failing.
    EXPECT_EQ(LeituraInteiraBranda("99999999999999999999999"), INT64_MAX);
}

// A blank is the space character only: a TAB, a NUL, a CR or a byte of 0xA0 in a numeric
// field makes a strict read fail and a lenient read stop there.
TEST(Conversao, SoOEspacoEBranco) {
    using namespace std::string_literals;
    // The literals are split so the escapes stop where intended. Otherwise "\0" would take the
    // following octal zeros into one escape, and "\xA0" would take the following hex digits.
    for (const std::string& texto : {"\t00000001"s, "00000001\t"s,
                                     "\0"s
                                     "00000001"s,
                                     "0000\r0001"s,
                                     "\xA0"s
                                     "0000001"s}) {
        // Shows the control bytes in a readable form in the failure trace.
        SCOPED_TRACE(testing::PrintToString(texto));
        EXPECT_THROW(TextoParaInteiro(texto), ErroConversao);
        EXPECT_THROW(TextoParaMoeda(texto), ErroConversao);
        const std::int64_t lido = LeituraInteiraBranda(texto);
        // The expected lenient value is the digit run that leads the text, or 0 when it does not
        // start with a digit. So "00000001\t" gives 1 and "0000\r0001" gives 0.
        EXPECT_EQ(lido, texto.front() == '0'
                            ? std::stoll(texto.substr(0, texto.find_first_not_of("0123456789")))
                            : 0);
        // The double read must stop at the same byte as the integer read.
        EXPECT_EQ(LeituraBranda(texto), static_cast<double>(lido));
    }
    EXPECT_EQ(TextoParaInteiro("  00000001  "), 1);
    EXPECT_EQ(TiraBrancos("  a\tb  "), "a\tb");
    // The text is trimmed of spaces at both ends only, so text framed by tabs is returned
    // unchanged.
    EXPECT_EQ(TiraBrancos("\t a \t"), "\t a \t");
    EXPECT_EQ(TiraBrancos("    "), "");
}
