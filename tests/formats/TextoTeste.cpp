#include <gtest/gtest.h>

#include "formats/Texto.h"

using namespace triador;

// Record bytes never carry a line break or another control character into a text: each
// becomes U+FFFD, while the Windows-1252 letters convert.
TEST(Cp1252ParaUtf8, ControlesViramCaractereDeSubstituicao) {
    const std::string fffd = "\xEF\xBF\xBD";
    struct Caso {
        std::string bytes, texto;
    };
    const std::vector<Caso> casos = {
        {"ABC 123", "ABC 123"},
        {"A\r\nVeredicto: Confirmado", "A" + fffd + fffd + "Veredicto: Confirmado"},
        {std::string("x\0y", 3), "x" + fffd + "y"},
        {"\t\x1B\x7F", fffd + fffd + fffd},
        {"S\xC3O PAULO \x80", "SÃO PAULO €"},
        {"\x81\x9D", fffd + fffd},  // undefined in Windows-1252
    };
    for (const Caso& c : casos) EXPECT_EQ(Cp1252ParaUtf8(c.bytes), c.texto) << c.bytes;
}
