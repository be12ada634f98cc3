/*
 * Checks the file names proposed for saved outputs: the kind, a space, the set name, then the
 * extension. An empty set drops its part, and slashes and line breaks are replaced.
 */
#include <gtest/gtest.h>

#include "common/NomeProposto.h"

using namespace triador;

// The kind, then the set, then the extension; no name leads out of its folder.
TEST(NomeProposto, TipoDepoisConjuntoDepoisExtensao) {
    const struct {
        const char* tipo;
        const char* conjunto;
        const char* extensao;
        const char* nome;
    } casos[] = {
        {"Diagnóstico", "SP0011207NC.001", "csv", "Diagnóstico SP0011207NC.001.csv"},
        {"Validação", "SP0011207NC.001", "pdf", "Validação SP0011207NC.001.pdf"},
        {"Recibo de Entrega", "MG0011207NC.001", "pdf", "Recibo de Entrega MG0011207NC.001.pdf"},
        {"Nota Fiscal 000000011", "SP0011207NC.001", "pdf",
         "Nota Fiscal 000000011 SP0011207NC.001.pdf"},
        {"Diagnóstico", "", "csv", "Diagnóstico.csv"},
        {"Recibo de Entrega", "../MG\n0011207NC.001", "pdf",
         "Recibo de Entrega .._MG_0011207NC.001.pdf"},
    };
    // In the last case "../MG\n..." becomes ".._MG_...": the slash and the newline each become an
    // underscore, so the name stays inside its folder.
    for (const auto& c : casos)
        EXPECT_EQ(NomeProposto(c.tipo, c.conjunto, c.extensao), c.nome) << c.conjunto;
}
