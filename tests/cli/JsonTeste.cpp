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
