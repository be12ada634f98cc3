/*
 * Tests the MD5 functions: the RFC 1321 sample digests in upper case, absorbing input in pieces,
 * NUL bytes, the zeroing of the context by MD5Finaliza, and empty input with no data pointer.
 */
#include <gtest/gtest.h>

#include "formats/Md5.h"

using namespace triador;

TEST(MD5, ConjuntoDeTestesDaRfc1321EmMaiusculas) {
    const std::pair<const char*, const char*> casos[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"1234567890123456789012345678901234567890123456789012345678901234567890123456789"
         "0",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    for (const auto& [texto, esperado] : casos) EXPECT_EQ(MD5HexTexto(texto), esperado) << texto;
}

TEST(MD5, AbsorcaoEmPedacosIgualAUmaSoVez) {
    std::string texto;
    for (int i = 0; i < 1000; ++i) texto += static_cast<char>(i * 31);
    const std::string inteiro = MD5HexTexto(texto);
    // Steps of 63, 64, 65 and 127 split the input across the 64-byte block edge in different ways;
    // steps of 1 and 3 make the context hold partial blocks over many calls.
    for (std::size_t passo : {1u, 3u, 63u, 64u, 65u, 127u, 500u}) {
        MD5Contexto ctx;
        MD5Inicia(ctx);
        for (std::size_t i = 0; i < texto.size(); i += passo)
            MD5Atualiza(ctx, texto.data() + i, std::min(passo, texto.size() - i));
        EXPECT_EQ(MD5Hex(MD5Finaliza(ctx)), inteiro) << passo;
    }
}

TEST(MD5, TextoComNulEDigitosSoMaiusculos) {
    // The length-taking constructor keeps the embedded NUL; built from the literal alone, the text
    // would stop at 'a'.
    const std::string comNul("a\0b", 3);
    EXPECT_NE(MD5HexTexto(comNul), MD5HexTexto("a"));
    for (char c : MD5HexTexto(comNul))
        EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'));
}

TEST(MD5, FinalizaZeraOContexto) {
    MD5Contexto ctx;
    MD5Inicia(ctx);
    MD5Atualiza(ctx, "abc", 3);
    MD5Finaliza(ctx);
    // Reads the context as raw bytes; every one of them must be zero after MD5Finaliza.
    const auto* bytes = reinterpret_cast<const unsigned char*>(&ctx);
    for (std::size_t i = 0; i < sizeof ctx; ++i) ASSERT_EQ(bytes[i], 0) << i;
}

// An empty field read past the end of a short line is an empty view with no data pointer.
TEST(MD5, VistaVaziaSemDadosEOTextoVazio) {
    EXPECT_EQ(MD5HexTexto(std::string_view()), "D41D8CD98F00B204E9800998ECF8427E");
    MD5Contexto ctx;
    MD5Inicia(ctx);
    MD5Atualiza(ctx, "abc", 3);
    // A null pointer with zero length must leave the state as it was.
    MD5Atualiza(ctx, nullptr, 0);
    EXPECT_EQ(MD5Hex(MD5Finaliza(ctx)), "900150983CD24FB0D6963F7D28E17F72");
}
