/*
 * Tests Enchimento, which builds a filler record for a file type and layout version. Some columns
 * are copied from a source record and the rest are fixed text, zeros or underscores. MD5 hex
 * digests follow, then CRLF. Each expected record is built column by column from the helpers
 * below, and the batch build is checked against the single one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/Enchimento.h"
#include "formats/Md5.h"
#include "formats/Registros.h"

using namespace triador;

namespace {

std::string Rep(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

// A source record of distinct characters, so a column taken from the wrong place shows.
std::string Origem(int tamanho) {
    // Letters cycle A to Z, so any two columns less than 26 apart differ. The result is tamanho
    // bytes including the CRLF.
    std::string s;
    for (int i = 0; i < tamanho - 2; ++i) s += static_cast<char>('A' + i % 26);
    return s + "\r\n";
}

// Takes 1-based, inclusive columns: Col(s, 64, 69) is six characters starting at index 63.
std::string Col(const std::string& s, int inicio, int fim) {
    return s.substr(static_cast<std::size_t>(inicio - 1),
                    static_cast<std::size_t>(fim - inicio + 1));
}

// Fixed leading text of 14 + 6 + 8 + 19 + 16 = 63 characters, so the first copied column is 64.
const std::string kIdentidade =
    "00000000000000"
    "ISENTO" +
    Rep(' ', 8) + "CONVENIO ICMS 52/05" + Rep(' ', 16);

}  // namespace

TEST(Enchimento, Mestre_ColunaPorColuna_AmbosLeiautes) {
    for (const char* versao : {"v_01", "v_02"}) {
        const bool v02 = std::string(versao) == "v_02";
        // Mestre records are 256 bytes in v_01 and 260 in v_02. The widths below sum to 222 (226
        // in v_02), plus 32 digest characters and the CRLF.
        const int tamanho = v02 ? 260 : 256;
        const std::string o = Origem(tamanho);
        const std::string e = Enchimento(TipoArquivo::Mestre, versao).Monta(o);
        ASSERT_EQ(e.size(), static_cast<std::size_t>(tamanho)) << versao;

        // The document digest covers 14 zeros, source columns 95 to 103 and 36 zeros.
        const std::string docAut = MD5HexTexto(Rep('0', 14) + Col(o, 95, 103) + Rep('0', 36));
        std::string esperado = kIdentidade + Col(o, 64, 69) + Rep('0', 12) + Col(o, 82, 103) +
                               docAut + Rep('0', 60) + Col(o, 196, 209) + Rep(' ', v02 ? 17 : 13);
        // The record digest covers everything before it.
        esperado += MD5HexTexto(esperado) + "\r\n";
        EXPECT_EQ(e, esperado) << versao;
        // The filler's own fields give the same document digest as any Mestre record.
        EXPECT_EQ(Campo(e, Mestre::AutenticacaoDocumento), CalculaAutenticacaoDocumento(e));
        // The record authentication is computed over columns 1 to aut.coluna − 1.
        const CampoDef aut = CampoAutenticacaoRegistro(TipoArquivo::Mestre, versao);
        EXPECT_EQ(Campo(e, aut), CalculaAutenticacaoRegistro(Campo(e, 1, aut.coluna - 1)));
    }
}

TEST(Enchimento, Destinatario_TextoFixoNosDoisLeiautes) {
    for (const char* versao : {"v_01", "v_02"}) {
        const bool v02 = std::string(versao) == "v_02";
        const int tamanho = v02 ? 260 : 256;
        const std::string e = Enchimento(TipoArquivo::Destinatario, versao).Monta(Origem(tamanho));
        // No source column is used, so the digest is a fixed literal. The widths 63 + 45 + 28 + 47
        // + 10 + 29 give 222 in v_01, and 12 and 31 give 226 in v_02.
        const std::string esperado = kIdentidade + Rep('_', 45) + "00000_______________00000000" +
                                     Rep('_', 47) + Rep('0', v02 ? 12 : 10) +
                                     Rep('_', v02 ? 31 : 29) +
                                     "4C35D149528B4ACADEC43CFBF667C247\r\n";
        EXPECT_EQ(e, esperado) << versao;
        // Nothing comes from the source record.
        EXPECT_EQ(Enchimento(TipoArquivo::Destinatario, versao).Monta(std::string(tamanho, 'x')),
                  e);
    }
}

TEST(Enchimento, Item_ColunaPorColuna_256EmAmbos) {
    for (const char* versao : {"v_01", "v_02"}) {
        const std::string o = Origem(256);
        const std::string e = Enchimento(TipoArquivo::Item, versao).Monta(o);
        // 14 + 28 + 4 + 3 + 50 + 10 + 103 + 10 = 222, then 32 digest characters and CRLF make 256
        // in both versions.
        std::string esperado = Rep('0', 14) + Col(o, 15, 42) + "0000" + Col(o, 47, 49) +
                               Rep('_', 50) + "0999______" + Rep('0', 103) + Col(o, 213, 222);
        esperado += MD5HexTexto(esperado) + "\r\n";
        EXPECT_EQ(e, esperado) << versao;
    }
}

// Many records at once give, record by record, what one at a time gives.
TEST(Enchimento, VariosDeUmaVezIgualAUmPorUm) {
    for (TipoArquivo tipo : {TipoArquivo::Mestre, TipoArquivo::Item, TipoArquivo::Destinatario}) {
        for (const char* versao : {"v_01", "v_02"}) {
            const Enchimento e(tipo, versao);
            // Outputs are pre-sized to the record length and filled with '?', so any byte the
            // batch build leaves unwritten shows up.
            std::vector<std::string> origens, saidas(70, std::string(e.Tamanho(), '?'));
            std::vector<const char*> po;
            std::vector<char*> ps;
            for (int i = 0; i < 70; ++i) {
                std::string o = Origem(e.Tamanho());
                // Columns 97 to 103 and 21 to 25 are varied so the 70 records differ in copied
                // columns.
                o[static_cast<std::size_t>(96 + i % 7)] = static_cast<char>('0' + i % 10);
                o[static_cast<std::size_t>(20 + i % 5)] = static_cast<char>('a' + i % 26);
                origens.push_back(o);
            }
            // The pointers are taken only after origens stops growing, since a reallocation would
            // move the strings they point into.
            for (int i = 0; i < 70; ++i) {
                po.push_back(origens[static_cast<std::size_t>(i)].data());
                ps.push_back(saidas[static_cast<std::size_t>(i)].data());
            }
            e.MontaVarios(po.data(), ps.data(), po.size());
            for (std::size_t i = 0; i < 70; ++i)
                EXPECT_EQ(saidas[i], e.Monta(origens[i])) << versao << " " << i;
        }
    }
}
