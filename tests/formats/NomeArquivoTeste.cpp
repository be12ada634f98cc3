/*
 * Tests LeNomeArquivo and ConfereLinhaComNome over two name forms. One is the 15-character name,
 * whose period picks layout v_01 or v_02; the other is the 33-character 2017 name. Invalid names
 * raise ErroNomeArquivo, quoting the name and what is wrong. A first line whose length disagrees
 * with the name's layout gives back a message instead of throwing.
 */
#include <gtest/gtest.h>

#include <string>

#include "formats/NomeArquivo.h"
#include "formats/Registros.h"

using namespace triador;

// In the short form the state is columns 1-2, the period columns 6 to 9 and the type column 11. In
// the long form they are columns 1-2, 22 to 25 and 29, as the error cases below quote.
TEST(NomeArquivo, AsDuasNomenclaturas) {
    struct Caso {
        const char* nome;
        const char *uf, *periodo;
        char tipo;
        std::string_view versao;
    };
    for (const Caso& c : {
             // Same short form, different layouts: period 1206 reads as v_01, 1207 as v_02. In the
             // RJ name, the three columns after the state are not digits and are still accepted.
             Caso{"SP0011206NM.001", "SP", "1206", 'M', kVersao01},
             Caso{"RJU  0912NI.002", "RJ", "0912", 'I', kVersao01},
             Caso{"SP0011207ND.001", "SP", "1207", 'D', kVersao02},
             Caso{"MG0011612SC.001", "MG", "1612", 'C', kVersao02},
             Caso{"SP1234567800019522U  1701N01M.001", "SP", "1701", 'M', kVersao2017},
             Caso{"BA12345678000195210012412S02I.001", "BA", "2412", 'I', kVersao2017},
             Caso{"PR1234567800019506U  1801N01D.003", "PR", "1801", 'D', kVersao2017},
         }) {
        SCOPED_TRACE(c.nome);
        const NomeArquivo n = LeNomeArquivo(c.nome);
        EXPECT_EQ(n.uf, c.uf);
        EXPECT_EQ(n.periodo, c.periodo);
        EXPECT_EQ(n.tipo, c.tipo);
        EXPECT_EQ(n.versao, c.versao);
    }
}

TEST(NomeArquivo, NomesInvalidosDizemOQueHaDeErrado) {
    struct Caso {
        const char* nome;
        const char* trecho;
    };
    for (const Caso& c : {
             // The length is reported for names that fit neither form (14, 34 and 0 characters).
             // Month 13 gets the month-range message, while month 00 quotes the period and its
             // columns instead.
             Caso{"SP0011207NM.01", "tem 14 caracteres"},
             Caso{"SP1234567800019522U  1701N01M.0001", "tem 34 caracteres"},
             Caso{"", "tem 0 caracteres"},
             Caso{"SP0011213NM.001", "o mês deve ir de 01 a 12"},
             Caso{"SP0011200NM.001", "\"1200\" nas colunas 6 a 9"},
             Caso{"SP00112A7NM.001", "não traz um período AAMM válido"},
             Caso{"SP1234567800019522U  1713N01M.001", "\"1713\" nas colunas 22 a 25"},
             Caso{"SP0011207NX.001", "coluna 11 o tipo do arquivo (M, I, D ou C)"},
             Caso{"SP1234567800019522U  1701N01M_001", "coluna 29 o tipo do arquivo"},
         }) {
        try {
            LeNomeArquivo(c.nome);
            ADD_FAILURE() << c.nome << " aceito";
        } catch (const ErroNomeArquivo& e) {
            const std::string texto = e.what();
            EXPECT_NE(texto.find(std::string("\"") + c.nome + "\""), std::string::npos) << texto;
            EXPECT_NE(texto.find(c.trecho), std::string::npos) << texto;
        }
    }
}

TEST(NomeArquivo, PrimeiraLinhaConfereComOLeiauteDoNome) {
    struct Caso {
        const char* nome;
        int caracteres;        // before CR LF
        const char* mensagem;  // empty: the length agrees
    };
    for (const Caso& c : {
             // Expected lengths without CR LF: in the short form, 254 for a v_01 Mestre, 258 for a
             // v_02 Mestre, 254 for Item, 258 for Destinatario and 797 for the control file. In
             // the 2017 form they are 425, 331 and 287. Period 1701 in a short name still reads as
             // v_02, so a 331-character Item line is rejected there.
             Caso{"SP0011206NM.001", 254, ""},
             Caso{"SP0011207NM.001", 258, ""},
             Caso{"SP0011207NI.001", 254, ""},
             Caso{"SP0011207ND.001", 258, ""},
             Caso{"SP0011207NC.001", 797, ""},
             Caso{"SP1234567800019522U  1701N01M.001", 425, ""},
             Caso{"SP1234567800019522U  1701N01I.001", 331, ""},
             Caso{"SP1234567800019522U  1701N01D.001", 287, ""},
             Caso{"SP1234567800019522U  1701N01M.001", 427,
                  "O arquivo \"SP1234567800019522U  1701N01M.001\" (período 1701, leiaute 2017) "
                  "tem linhas de 427 caracteres; o registro Mestre desse leiaute tem 425 "
                  "caracteres, sem contar CR LF."},
             Caso{"SP1234567800019522U  1701N01D.001", 258,
                  "O arquivo \"SP1234567800019522U  1701N01D.001\" (período 1701, leiaute 2017) "
                  "tem linhas de 258 caracteres; o registro Destinatário desse leiaute tem 287 "
                  "caracteres, sem contar CR LF."},
             Caso{"SP0011207NM.001", 254,
                  "O arquivo \"SP0011207NM.001\" (período 1207, leiaute v_02) tem linhas de 254 "
                  "caracteres; o registro Mestre desse leiaute tem 258 caracteres, sem contar CR "
                  "LF."},
             Caso{"SP0011701NI.001", 331,
                  "O arquivo \"SP0011701NI.001\" (período 1701, leiaute v_02) tem linhas de 331 "
                  "caracteres; o registro Item desse leiaute tem 254 caracteres, sem contar CR "
                  "LF."},
         }) {
        const std::string linha(static_cast<std::size_t>(c.caracteres), '0');
        // CR LF, LF alone or no ending must all give the same answer, so the ending is not counted
        // in the length.
        for (const std::string fim : {"\r\n", "\n", ""})
            EXPECT_EQ(ConfereLinhaComNome(c.nome, linha + fim), c.mensagem) << c.nome;
    }
    // A 14-character name cannot be read at all, so this throws instead of returning a message.
    EXPECT_THROW(ConfereLinhaComNome("SP0011207M.001", std::string(258, '0')), ErroNomeArquivo);
}
