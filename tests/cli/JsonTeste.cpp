/*
 * Tests the JSON helpers: JsonTexto's quoting and escaping of strings, EscritorJson's chained
 * calls producing commas and nesting, and Utf8Valido with Hexadecimal on the same byte sequences.
 * Each test runs a table of cases and compares the exact output.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "cli/Json.h"

using namespace triador::cli;

TEST(Json, Texto_Escapes) {
    const struct {
        std::string entrada, saida;
    } casos[] = {
        {"", "\"\""},
        {"SÃO PAULO", "\"SÃO PAULO\""},
        {"aspas \" e barra \\", "\"aspas \\\" e barra \\\\\""},
        {" ERRO: \r\n\r\nlinha\r", "\" ERRO: \\r\\n\\r\\nlinha\\r\""},
        {std::string("nul\0fim", 7), "\"nul\\u0000fim\""},
        {"tab\tdel\x7F", "\"tab\\tdel\\u007f\""},
        {"\xC3", "\"\xEF\xBF\xBD\""},                                  // cut sequence
        {"a\xE9z", "\"a\xEF\xBF\xBDz\""},                              // a Windows-1252 byte
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},                  // overlong "/"
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // surrogate
        {"\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\""},
    };
    for (const auto& c : casos) EXPECT_EQ(JsonTexto(c.entrada), c.saida);
}

// The expected text shows ", " between items, ": " after keys, an empty object as {}, the value
// beyond 32 bits printed whole, and a newline after the outer object closes.
TEST(Json, Escritor_VirgulasEAninhamento) {
    std::ostringstream s;
    EscritorJson j(s);
    j.AbreObjeto()
        .Par("recusa", "não")
        .Chave("lista")
        .AbreLista()
        .Valor(1)
        .Valor(std::int64_t{-3000000000})
        .Valor(true)
        .Nulo()
        .AbreObjeto()
        .FechaObjeto()
        .Valor(0.5)
        .FechaLista()
        .Par("vazia", std::string())
        .FechaObjeto();
    EXPECT_EQ(s.str(),
              "{\"recusa\": \"não\", \"lista\": [1, -3000000000, true, null, {}, 0.5], "
              "\"vazia\": \"\"}\n");
}

// Hexadecimal gives two lowercase digits per byte, NUL and FF included, whether or not the bytes
// are valid UTF-8.
TEST(Json, Utf8ValidoEHexadecimal) {
    const struct {
        std::string bytes;
        bool valido;
        std::string hex;
    } casos[] = {
        {"", true, ""},
        {"SPC.001", true, "5350432e303031"},
        {"\xC3\x89", true, "c389"},                 // É
        {"\xF0\x9F\x98\x80", true, "f09f9880"},     // an emoji, four bytes
        {"A\xE9", false, "41e9"},                   // Latin-1 é
        {"\xC0\xAF", false, "c0af"},                // overlong "/"
        {"\xED\xA0\x80", false, "eda080"},          // a surrogate
        {"\xE2\x82", false, "e282"},                // cut short
        {std::string("\0\xFF", 2), false, "00ff"},  //
    };
    for (const auto& c : casos) {
        // The hex form names the case, since the raw bytes may not print readably.
        SCOPED_TRACE(c.hex);
        EXPECT_EQ(Utf8Valido(c.bytes), c.valido);
        EXPECT_EQ(Hexadecimal(c.bytes), c.hex);
    }
}
