/*
 * Checks MD5Lote, which digests several texts of one shared length in a single call, against
 * MD5Texto of each text, and then against the known digest of "abc".
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/Md5Lote.h"

using namespace triador;

// Every lane, every length around the block edges, partial groups of eight.
TEST(MD5Lote, IgualAoMD5TextoDeCadaTexto) {
    // 55 and 56 straddle the point where the bit length no longer fits in the last block; 119 and
    // 120 are the same edge one block later.
    for (std::size_t tamanho : {0u, 1u, 55u, 56u, 59u, 63u, 64u, 119u, 120u, 222u, 226u, 2000u}) {
        for (std::size_t quantidade : {1u, 7u, 8u, 9u, 19u}) {
            std::vector<std::string> textos;
            std::vector<const char*> ponteiros;
            for (std::size_t i = 0; i < quantidade; ++i) {
                std::string t;
                for (std::size_t k = 0; k < tamanho; ++k)
                    t += static_cast<char>((k * 31 + i * 7 + tamanho) % 256);
                textos.push_back(t);
            }
            for (const std::string& t : textos) ponteiros.push_back(t.data());
            std::vector<MD5Digesto> saida(quantidade);
            MD5Lote(ponteiros.data(), tamanho, quantidade, saida.data());
            for (std::size_t i = 0; i < quantidade; ++i)
                EXPECT_EQ(MD5Hex(saida[i]), MD5Hex(MD5Texto(textos[i])))
                    << tamanho << " " << quantidade << " " << i;
        }
    }
    const char* abc[] = {"abc"};
    MD5Digesto d;
    MD5Lote(abc, 3, 1, &d);
    EXPECT_EQ(MD5Hex(d), "900150983CD24FB0D6963F7D28E17F72");
}
