/*
 * Checks how the diagnosis treats signed amounts in generated Mestre and Item records, once for
 * each of the two layout versions. Each test builds a ConjuntoDiagnostico from generated
 * documents, overwrites single fields with Planta, runs Diagnostica and compares the findings,
 * rendered by Achados as "CHECK:File:record" strings, with the field, found and expected texts of
 * the first occurrence. A "-" is accepted only in the first column of an amount field. Sums read
 * it as a sign, and a digest mismatch gets a note when the digest matches with each "-" read as
 * "0".
 */
#include <gtest/gtest.h>

#include <cctype>

#include "ConjuntoDiagnostico.h"
#include "support/LinhaGerada.h"

using namespace triador;
using namespace triador::teste;

namespace {

// Every test loops over both versions, so each expectation must hold for either layout.
constexpr const char* kVersoes[] = {"v_01", "v_02"};

// Document 1 (Item 1): every amount of its line negative, so every Mestre amount too.
// Document 2 (Item 2-3): a positive and a larger negative line. Document 3 (Item 4-5): a
// negative line in a positive document. Document 4 (Item 6): cancelled, with a negative line.
// `sinal` = 1 gives the same set with every amount's sign turned.
std::vector<gerador::DocumentoGerado> DocumentosNegativos(std::int64_t sinal = -1) {
    const std::int64_t s = sinal;
    std::vector<gerador::DocumentoGerado> docs(4);
    // With the default s = -1 this line is Valor -500, Descontos -30, Acrescimos -12, BCICMS -500,
    // ICMS -90, Isentas -7, Outros -3, and its Mestre ValorTotal comes out as -500 - (-30) + (-12)
    // = -482, the "-00000000482" checked below.
    docs[0].itens = {LinhaComValores(500 * s, 30 * s, 12 * s, 500 * s, 90 * s, 7 * s, 3 * s)};
    // With s = -1 these lines are 1000 and -1500, so the document's Isentas sum is 0 + (-5) = -5,
    // shown as "-0,05".
    docs[1].itens = {LinhaComValores(-1000 * s, 0, 0, -1000 * s, -180 * s, 0, 0),
                     LinhaComValores(1500 * s, 0, 0, 1500 * s, 270 * s, 5 * s, 0)};
    // With s = -1 these lines are 2000 and -300, so the Mestre ICMS is 360 + (-54) = 306, shown as
    // "3,06".
    docs[2].itens = {LinhaComValores(-2000 * s, 0, 0, -2000 * s, -360 * s, 0, 0),
                     LinhaComValores(300 * s, 10 * s, 0, 300 * s, 54 * s, 0, 0)};
    // Both the document and its only line are marked cancelled.
    docs[3].cancelado = true;
    docs[3].itens = {LinhaComValores(800 * s, 0, 0, 800 * s, 144 * s, 0, 0)};
    docs[3].itens[0].cancelado = true;
    return docs;
}

// One document of one line without value.
std::vector<gerador::DocumentoGerado> DocumentoSemValor() {
    gerador::DocumentoGerado d;
    // Every amount is zero, so the record's digest can be worked out by hand in
    // ZeroComSinalEValido.
    d.itens = {LinhaComValores(0, 0, 0, 0, 0, 0, 0)};
    return {d};
}

// One field as the generator must have written it in record 1 of the given file; Mestre amounts
// are 12 characters wide and Item amounts 11, zero-padded after the sign.
struct CampoEscrito {
    TipoArquivo tipo;
    CampoDef campo;
    const char* texto;
};

TEST(ValoresNegativos, NegativosEmCadaValorDosDoisArquivosNaoSaoAchados) {
    // What the generator wrote in the first document's records: a "-" in every amount.
    const CampoEscrito escritos[] = {
        {TipoArquivo::Mestre, Mestre::ValorTotal, "-00000000482"},
        {TipoArquivo::Mestre, Mestre::BCICMS, "-00000000500"},
        {TipoArquivo::Mestre, Mestre::ICMS, "-00000000090"},
        {TipoArquivo::Mestre, Mestre::Isentas, "-00000000007"},
        {TipoArquivo::Mestre, Mestre::Outros, "-00000000003"},
        {TipoArquivo::Item, Item::Valor, "-0000000500"},
        {TipoArquivo::Item, Item::Descontos, "-0000000030"},
        {TipoArquivo::Item, Item::Acrescimos, "-0000000012"},
        {TipoArquivo::Item, Item::BCICMS, "-0000000500"},
        {TipoArquivo::Item, Item::ICMS, "-0000000090"},
        {TipoArquivo::Item, Item::Isentas, "-0000000007"},
        {TipoArquivo::Item, Item::Outros, "-0000000003"},
    };
    for (const char* versao : kVersoes) {
        SCOPED_TRACE(versao);
        ConjuntoDiagnostico c(DocumentosNegativos(), versao);
        for (const CampoEscrito& e : escritos)
            ASSERT_EQ(Campo(c.Registro(e.tipo, 1), e.campo), e.texto);
        const ResultadoDiagnostico r = c.Diagnostica();
        EXPECT_EQ(r.Total(), 0) << ::testing::PrintToString(Achados(r));
    }
}

// "-" and zeros in every amount of a document without value; the document digest worked out
// apart: printf '%s' 12345678000195000000001-00000000000-00000000000-00000000000 | md5sum
TEST(ValoresNegativos, ZeroComSinalEValido) {
    for (const char* versao : kVersoes) {
        SCOPED_TRACE(versao);
        ConjuntoDiagnostico c(DocumentoSemValor(), versao);
        for (CampoDef campo :
             {Mestre::ValorTotal, Mestre::BCICMS, Mestre::ICMS, Mestre::Isentas, Mestre::Outros})
            c.Planta(TipoArquivo::Mestre, 1, campo, "-00000000000");
        // Planted in lower case; since no finding is expected, the digest comparison ignores the
        // case of the hex digits.
        c.Planta(TipoArquivo::Mestre, 1, Mestre::AutenticacaoDocumento,
                 "b8a2a48703451bd2a81099625da67745");
        for (CampoDef campo : {Item::Valor, Item::Descontos, Item::Acrescimos, Item::BCICMS,
                               Item::ICMS, Item::Isentas, Item::Outros})
            c.Planta(TipoArquivo::Item, 1, campo, "-0000000000");
        const ResultadoDiagnostico r = c.Diagnostica();
        EXPECT_EQ(r.Total(), 0) << ::testing::PrintToString(Achados(r));
    }
}

// One malformed number: the record it is planted in, the field label with columns the finding must
// name, and the expected-format text it must give.
struct NumeroInvalido {
    TipoArquivo tipo;
    std::int64_t registro;
    CampoDef campo;
    const char* valor;
    const char* campoAchado;
    const char* esperado;
};

TEST(ValoresNegativos, SinalForaDaPrimeiraColunaOuForaDosValoresENumerico) {
    // Amount fields accept one leading "-"; other numeric fields such as dates, sequence numbers
    // and rates accept only digits, so a leading "-" there is a finding too.
    const char* kValor = "somente dígitos, ou \"-\" na primeira coluna e dígitos";
    const char* kDigitos = "somente dígitos";
    // The amount cases put the sign inside, doubled, as "+", trailing, before a letter or a space,
    // and alone.
    const NumeroInvalido casos[] = {
        {TipoArquivo::Mestre, 2, Mestre::ValorTotal, "0000000-0150", "ValorTotal (136-147)",
         kValor},
        {TipoArquivo::Mestre, 2, Mestre::ICMS, "--0000000027", "ICMS (160-171)", kValor},
        {TipoArquivo::Mestre, 2, Mestre::Isentas, "+00000000000", "Isentas (172-183)", kValor},
        {TipoArquivo::Mestre, 2, Mestre::Outros, "00000000000-", "Outros (184-195)", kValor},
        {TipoArquivo::Item, 2, Item::Valor, "-000000015a", "Valor (132-142)", kValor},
        {TipoArquivo::Item, 2, Item::Outros, "-", "Outros (198-208)", kValor},
        {TipoArquivo::Item, 3, Item::Descontos, "00-12", "Descontos (143-153)", kValor},
        {TipoArquivo::Item, 3, Item::Acrescimos, "- 000000012", "Acrescimos (154-164)", kValor},
        {TipoArquivo::Mestre, 3, Mestre::DataEmissao, "-2120701", "DataEmissao (82-89)", kDigitos},
        {TipoArquivo::Item, 4, Item::Sequencia, "-01", "Sequencia (47-49)", kDigitos},
        {TipoArquivo::Item, 5, Item::Aliquota, "-180", "Aliquota (209-212)", kDigitos},
    };
    for (const char* versao : kVersoes) {
        for (const NumeroInvalido& f : casos) {
            SCOPED_TRACE(std::string(versao) + " " + f.campoAchado + " " + f.valor);
            // A fresh set for each case, so exactly one field differs from what was generated.
            ConjuntoDiagnostico c(DocumentosNegativos(), versao);
            c.Planta(f.tipo, f.registro, f.campo, f.valor);
            const ResultadoDiagnostico r = c.Diagnostica();
            const std::string arquivo = f.tipo == TipoArquivo::Mestre ? "Mestre" : "Item";
            // Exactly one finding, of the numeric check, on the planted file and record; the
            // negative amounts around it raise nothing.
            ASSERT_EQ(Achados(r), std::vector<std::string>{"NUMERICO:" + arquivo + ":" +
                                                           std::to_string(f.registro)});
            // at(0) throws rather than reading past the end if the check reported no occurrence.
            const Ocorrencia& o = r[Verificacao::Numerico].ocorrencias.at(0);
            EXPECT_EQ(o.campo, f.campoAchado);
            EXPECT_EQ(o.esperado, f.esperado);
        }
    }
}

// One digest case; achado says whether an AUTENTICACAO_DOCUMENTO finding on Mestre 1 is expected.
struct DigestoPlantado {
    const char* caso;
    bool zerosComSinal;   // the zero-valued document, "-" planted in its digest amounts
    std::string digesto;  // planted in Mestre record 1; empty: as generated
    bool achado;
    std::string acrescimo;  // after the stored digest in the finding
    std::string esperado;   // empty: the generator's digest of the record as written
};

TEST(ValoresNegativos, AutenticacaoDocumentoDizSeConfereLendoOSinalComoZero) {
    // Appended to the stored digest in the finding's found text when the digest matches only with
    // "-" read as "0".
    const std::string kSinalComoZero = " — confere lendo o sinal \"-\" como \"0\"";
    for (const char* versao : kVersoes) {
        SCOPED_TRACE(versao);
        // The same documents with the signs turned: their first digest is the one of the
        // negative document with each "-" read as "0".
        const ConjuntoDiagnostico positivo(DocumentosNegativos(1), versao);
        // Reading "-00000000482" with its "-" as "0" gives "000000000482", exactly what the twin
        // writes for +482, so the twin's digest is the one a sign-as-zero reading yields.
        const std::string gemeo(
            Campo(positivo.Registro(TipoArquivo::Mestre, 1), Mestre::AutenticacaoDocumento));
        // A lower-case copy checks that the sign-as-zero match ignores case as well.
        std::string gemeoMinusculo = gemeo;
        for (char& ch : gemeoMinusculo)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        // The generated digest, over the text with "-", raises nothing; the twin's digest is still
        // a finding but carries the note, and an unrelated digest gets no note. In the last case
        // the generator's digest was taken over unsigned zeros, so the expected digest over the
        // signed text is given explicitly.
        const DigestoPlantado casos[] = {
            {"como gerado, sobre o texto com \"-\"", false, "", false, "", ""},
            {"sinal lido como 0", false, gemeo, true, kSinalComoZero, ""},
            {"sinal lido como 0, em minúsculas", false, gemeoMinusculo, true, kSinalComoZero, ""},
            {"nenhuma leitura", false, "0123456789ABCDEF0123456789ABCDEF", true, "", ""},
            // printf '%s' 12345678000195000000001000000000000000000000000000000000000 | md5sum
            // and the same with "-00000000000" for each of the three amounts
            {"zeros com sinal lidos como 0", true, "A5CA60791E4183613BC45AA2AC82A657", true,
             kSinalComoZero, "B8A2A48703451BD2A81099625DA67745"},
        };
        for (const DigestoPlantado& k : casos) {
            SCOPED_TRACE(k.caso);
            ConjuntoDiagnostico c(k.zerosComSinal ? DocumentoSemValor() : DocumentosNegativos(),
                                  versao);
            // Read before any planting, so it is the generator's digest of the record as
            // generated.
            const std::string gerado(
                Campo(c.Registro(TipoArquivo::Mestre, 1), Mestre::AutenticacaoDocumento));
            if (k.zerosComSinal)
                for (CampoDef campo : {Mestre::ValorTotal, Mestre::BCICMS, Mestre::ICMS})
                    c.Planta(TipoArquivo::Mestre, 1, campo, "-00000000000");
            if (!k.digesto.empty())
                c.Planta(TipoArquivo::Mestre, 1, Mestre::AutenticacaoDocumento, k.digesto);
            const ResultadoDiagnostico r = c.Diagnostica();
            // No finding expected: check the total and skip the occurrence checks.
            if (!k.achado) {
                EXPECT_EQ(r.Total(), 0) << ::testing::PrintToString(Achados(r));
                continue;
            }
            ASSERT_EQ(Achados(r), std::vector<std::string>{"AUTENTICACAO_DOCUMENTO:Mestre:1"});
            const Ocorrencia& o = r[Verificacao::AutenticacaoDocumento].ocorrencias.at(0);
            // The found text keeps the planted digest as written, lower case included.
            EXPECT_EQ(o.encontrado, k.digesto + k.acrescimo);
            // Without a given value the expected digest is the one read before planting.
            EXPECT_EQ(o.esperado, k.esperado.empty() ? gerado : k.esperado);
        }
    }
}

// One sum case: an amount planted with its sign dropped, the Mestre record whose sums must then
// disagree, and the finding's field, found and expected texts, with amounts shown as decimal-comma
// values, 482 as "4,82".
struct SomaComSinal {
    TipoArquivo tipo;
    std::int64_t registro;
    CampoDef campo;
    const char* valor;  // a sign dropped
    std::int64_t mestre;
    const char* campoAchado;
    const char* encontrado;
    const char* esperado;
};

TEST(ValoresNegativos, SomasDaNotaLeemOSinal) {
    // Dropping the sign of Descontos on Item 1 makes it +30, so the item sum is -500 - 30 + (-12)
    // = -542, "-5,42", against the stored -4,82; on Item 5, ICMS +54 gives 360 + 54 = 414 against
    // the stored 306.
    const SomaComSinal casos[] = {
        {TipoArquivo::Mestre, 1, Mestre::ValorTotal, "000000000482", 1, "ValorTotal (136-147)",
         "4,82", "-4,82 (soma dos itens)"},
        {TipoArquivo::Item, 1, Item::Descontos, "00000000030", 1, "ValorTotal (136-147)", "-4,82",
         "-5,42 (soma dos itens)"},
        {TipoArquivo::Item, 3, Item::Isentas, "00000000005", 2, "Isentas (172-183)", "-0,05",
         "0,05 (soma dos itens)"},
        {TipoArquivo::Item, 5, Item::ICMS, "00000000054", 3, "ICMS (160-171)", "3,06",
         "4,14 (soma dos itens)"},
    };
    for (const char* versao : kVersoes) {
        for (const SomaComSinal& s : casos) {
            SCOPED_TRACE(std::string(versao) + " " + s.campoAchado + " " + s.valor);
            ConjuntoDiagnostico c(DocumentosNegativos(), versao);
            c.Planta(s.tipo, s.registro, s.campo, s.valor);
            const ResultadoDiagnostico r = c.Diagnostica();
            // Only one sum finding, on the Mestre record of the document the planted item belongs
            // to.
            ASSERT_EQ(Achados(r),
                      std::vector<std::string>{"SOMA_NOTA:Mestre:" + std::to_string(s.mestre)});
            const Ocorrencia& o = r[Verificacao::SomaNota].ocorrencias.at(0);
            EXPECT_EQ(o.campo, s.campoAchado);
            EXPECT_EQ(o.encontrado, s.encontrado);
            EXPECT_EQ(o.esperado, s.esperado);
        }
    }
}

}  // namespace
