/*
 * Checks DiagnosticaVolume on sets in the 2017 layout, whose records are wider and carry signed
 * amounts, issuer and period fields. Sets come from ConjuntoDiagnostico with the "2017" version.
 * Faults are planted one per set, and findings are compared as "CODIGO:arquivo:registro:campo"
 * strings, so both the check and the column range of the field are tested. Further tests rename
 * the files to another issuer and period, and try each accepted reading of the document digest on
 * a one-line negative document.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "ConjuntoDiagnostico.h"
#include "formats/Registros2017.h"

using namespace triador;
using namespace triador::teste;

namespace {

// "CODIGO:arquivo:registro:campo" of every kept finding.
std::vector<std::string> AchadosComCampo(const ResultadoDiagnostico& r) {
    // Walks the checks in order and the kept occurrences within each, so the list follows check
    // order, then the order the occurrences were kept.
    std::vector<std::string> a;
    for (const ResultadoVerificacao& v : r.verificacoes)
        for (const Ocorrencia& o : v.ocorrencias)
            a.push_back(std::string(Definicao(v.verificacao).codigo) + ":" +
                        NomeArquivo(o.arquivo) + ":" + std::to_string(o.registro) + ":" + o.campo);
    return a;
}

// Documents of every model, some with a credit line and some with a negative total.
std::vector<gerador::DocumentoGerado> DocumentosVariados() {
    std::vector<gerador::DocumentoGerado> docs;
    // Twenty-four documents, each built by DocumentoVariado from its index.
    for (std::int64_t k = 0; k < 24; ++k) docs.push_back(gerador::DocumentoVariado(k, 3, true));
    return docs;
}

TEST(Leiaute2017, ConjuntoConsistenteNaoTemAchados) {
    ConjuntoDiagnostico c(DocumentosVariados(), "2017");
    // The set is generated in the 2017 layout, and the volume reports that version.
    ASSERT_EQ(c.volume.VersaoLayout, "2017");
    // Document 3 ends negative; its credit line is its last, before document 4's first.
    EXPECT_EQ(Campo(c.Registro(TipoArquivo::Mestre, 3), Mestre2017::ValorFatura)[0], '-');
    // Mestre 4's ReferenciaItem is the Item record where document 4 starts, so one less is
    // document 3's last line.
    const std::int64_t credito = std::stoll(std::string(Campo(c.Registro(TipoArquivo::Mestre, 4),
                                                              Mestre2017::ReferenciaItem))) -
                                 1;
    // Every amount of the credit line is written with a leading minus.
    for (CampoDef campo : {Item2017::Valor, Item2017::BCICMS, Item2017::PIS, Item2017::COFINS})
        EXPECT_EQ(Campo(c.Registro(TipoArquivo::Item, credito), campo)[0], '-');
    const ResultadoDiagnostico r = c.Diagnostica();
    // The signs must not give any finding.
    EXPECT_EQ(r.Total(), 0) << ::testing::PrintToString(Achados(r));
}

// How the planted record is resealed: Nada plants without sealing, Registro recomputes only the
// record's own digest in the test below, and Tudo passes true to Planta.
enum class Sela { Nada, Registro, Tudo };

// A field written in one record, and the finding it gives ("CODIGO:arquivo:registro:campo"),
// then a second one where it gives two.
struct Falha {
    // Expected finding, as CODIGO:arquivo:registro:campo.
    const char* achado;
    TipoArquivo tipo;
    std::int64_t registro;
    CampoDef campo;
    const char* valor;
    // Tudo, unless a row says otherwise.
    Sela sela = Sela::Tudo;
    // A second expected finding, listed after achado, for rows whose value is also checked in
    // another record, as with DataEmissao and Numero in Destinatario.
    const char* outro = nullptr;
};

// Documents and their Item records: 1 SP (1), 2 RJ (2-3), 3 SP (4-6, the 5th cancelled),
// 4 MG cancelled (7), 5 SP (8-9).
TEST(Leiaute2017, CadaFalhaPelaVerificacaoCertaNasColunasDe2017) {
    using M = TipoArquivo;
    // A fixed 32-character value planted where a digest belongs; the rows expect it not to match.
    const char* kLixo = "0123456789ABCDEF0123456789ABCDEF";
    // A sign misplaced, as in -06500 for AliquotaPIS or --000000001 for COFINS, goes to NUMERICO.
    // The leading minus in Item 6's ICMS is accepted as a number and gives only a wrong sum.
    const Falha falhas[] = {
        {"LINHA:Item:5:Registro (1-331)", M::Item, 5, Item2017::Descricao, "SERVICO\nEXTRA"},
        {"AUTENTICACAO_REGISTRO:Mestre:1:AutenticacaoRegistro (394-425)", M::Mestre, 1,
         Mestre2017::AutenticacaoRegistro, kLixo, Sela::Nada},
        {"AUTENTICACAO_REGISTRO:Item:3:AutenticacaoRegistro (300-331)", M::Item, 3,
         Item2017::AutenticacaoRegistro, kLixo, Sela::Nada},
        {"AUTENTICACAO_REGISTRO:Destinatario:2:AutenticacaoRegistro (256-287)", M::Destinatario, 2,
         Destinatario2017::AutenticacaoRegistro, kLixo, Sela::Nada},
        {"AUTENTICACAO_DOCUMENTO:Mestre:2:AutenticacaoDocumento (104-135)", M::Mestre, 2,
         Mestre2017::AutenticacaoDocumento, kLixo},
        // DataEmissao and CnpjEmitente are part of the document digest.
        {"AUTENTICACAO_DOCUMENTO:Mestre:2:AutenticacaoDocumento (104-135)", M::Mestre, 2,
         Mestre2017::DataEmissao, "20170102", Sela::Registro,
         "DESTINATARIO:Destinatario:2:DataEmissao (222-229)"},
        {"AUTENTICACAO_DOCUMENTO:Mestre:5:AutenticacaoDocumento (104-135)", M::Mestre, 5,
         Mestre2017::CnpjEmitente, "12345678000196", Sela::Registro,
         "EMITENTE:Mestre:5:CnpjEmitente (239-252)"},
        {"NUMERICO:Item:8:Aliquota (211-214)", M::Item, 8, Item2017::Aliquota, "18A0"},
        {"NUMERICO:Item:2:AliquotaPIS (258-263)", M::Item, 2, Item2017::AliquotaPIS, "-06500"},
        {"NUMERICO:Item:4:AliquotaCOFINS (275-280)", M::Item, 4, Item2017::AliquotaCOFINS,
         "03000 "},
        {"NUMERICO:Item:5:Sequencia (47-49)", M::Item, 5, Item2017::Sequencia, "-02"},
        {"NUMERICO:Mestre:1:ValorFatura (273-284)", M::Mestre, 1, Mestre2017::ValorFatura,
         "00000000000 "},
        {"NUMERICO:Item:6:PIS (264-274)", M::Item, 6, Item2017::PIS, "0000000-001"},
        {"NUMERICO:Item:9:COFINS (281-291)", M::Item, 9, Item2017::COFINS, "--000000001"},
        {"DATA:Mestre:3:DataEmissao (82-89)", M::Mestre, 3, Mestre2017::DataEmissao, "20170230",
         Sela::Tudo, "DESTINATARIO:Destinatario:3:DataEmissao (222-229)"},
        {"SEQUENCIA_NOTAS:Mestre:2:Numero (95-103)", M::Mestre, 2, Mestre2017::Numero, "000000009",
         Sela::Tudo, "DESTINATARIO:Destinatario:2:Numero (235-243)"},
        {"REFERENCIA_ITEM:Mestre:3:ReferenciaItem (201-209)", M::Mestre, 3,
         Mestre2017::ReferenciaItem, "000000001"},
        {"ITENS:Item:5:Sequencia (47-49)", M::Item, 5, Item2017::Sequencia, "007"},
        {"SOMA_NOTA:Mestre:2:ValorTotal (136-147)", M::Item, 2, Item2017::Valor, "00000009999"},
        {"SOMA_NOTA:Mestre:3:ICMS (160-171)", M::Item, 6, Item2017::ICMS, "-0000000190"},
        {"SOMA_NOTA:Mestre:5:Isentas (172-183)", M::Item, 9, Item2017::Isentas, "00000000500"},
        {"CANCELAMENTO:Item:7:Situacao (215)", M::Item, 7, Item2017::Situacao, "N"},
        {"DESTINATARIO:Destinatario:4:RazaoSocial (29-63)", M::Destinatario, 4,
         Destinatario2017::RazaoSocial, "OUTRO NOME"},
        {"DESTINATARIO:Destinatario:3:Numero (235-243)", M::Destinatario, 3,
         Destinatario2017::Numero, "000000004"},
        {"DESTINATARIO:Destinatario:5:Modelo (230-231)", M::Destinatario, 5,
         Destinatario2017::Modelo, "21"},
        {"DESTINATARIO:Destinatario:1:Serie (232-234)", M::Destinatario, 1, Destinatario2017::Serie,
         "U"},
        {"UF:Item:9:UF (15-16)", M::Item, 9, Item2017::UF, "RJ"},
        {"UF:Destinatario:2:UF (182-183)", M::Destinatario, 2, Destinatario2017::UF, "SP"},
        {"EMITENTE:Mestre:2:CnpjEmitente (239-252)", M::Mestre, 2, Mestre2017::CnpjEmitente,
         "98765432000198"},
        {"PERIODO:Mestre:4:AnoMesReferencia (197-200)", M::Mestre, 4, Mestre2017::AnoMesReferencia,
         "1702"},
        {"PERIODO:Item:6:AnoMesReferencia (216-219)", M::Item, 6, Item2017::AnoMesReferencia,
         "1612"},
    };
    for (const Falha& f : falhas) {
        SCOPED_TRACE(std::string(f.achado) + " " + f.valor);
        // Each row gets a fresh 2017 set.
        ConjuntoDiagnostico c(DocumentosDiagnostico(), "2017");
        // Only Tudo asks Planta to seal.
        c.Planta(f.tipo, f.registro, f.campo, f.valor, f.sela == Sela::Tudo);
        // Registro reseals here: AutenticacaoRegistro is rewritten with the digest computed from
        // the changed line. The record check then passes, and the stale document digest is what
        // reports.
        if (f.sela == Sela::Registro) {
            std::string linha = c.Registro(f.tipo, f.registro);
            gerador::Escreve(linha, CampoAutenticacaoRegistro(f.tipo, kVersao2017),
                             CalculaAutenticacaoRegistroDaLinha(linha, f.tipo, kVersao2017));
            c.Grava(f.tipo, f.registro, linha);
        }
        std::vector<std::string> achados{f.achado};
        if (f.outro) achados.push_back(f.outro);
        // The list must match exactly and in order: achado, then outro.
        EXPECT_EQ(AchadosComCampo(c.Diagnostica()), achados);
    }
}

// The files renamed to another issuer and period: every record tells the name apart, and says
// what the name holds.
TEST(Leiaute2017, EmitenteEPeriodoSaoOsDoNome) {
    // The generated file names carry the issuer CNPJ at offset 2 and the period at offset 21.
    ConjuntoDiagnostico c(DocumentosDiagnostico(), "2017");
    std::filesystem::path mestre;
    for (const std::filesystem::path& p : {c.gerado.mestre, c.gerado.item, c.gerado.cadastro}) {
        std::string nome = p.filename().string();
        // Both positions are asserted before replacing. The replacements keep the same length, so
        // offset 21 is still right for the second replace.
        ASSERT_EQ(nome.substr(2, 14), "12345678000195");
        ASSERT_EQ(nome.substr(21, 4), "1701");
        nome.replace(2, 14, "98765432000198").replace(21, 4, "1702");
        std::filesystem::rename(p, p.parent_path() / nome);
        // The loop path still names the old file, so the renamed Mestre path is kept in order to
        // open the set by it.
        if (p == c.gerado.mestre) mestre = p.parent_path() / nome;
    }
    // The set is opened by the renamed Mestre file, so issuer and period are taken from its name.
    c.Abre(mestre);
    const ResultadoDiagnostico r = c.Diagnostica();
    // One EMITENTE finding per Mestre record (5 documents); PERIODO reports on the 5 Mestre and 9
    // Item records.
    EXPECT_EQ(r[Verificacao::Emitente].quantidade, 5);
    EXPECT_EQ(r[Verificacao::Periodo].quantidade, 5 + 9);
    // No other check reports on the renamed set.
    EXPECT_EQ(r.Total(), 5 + 5 + 9);
    const Ocorrencia& emitente = r[Verificacao::Emitente].ocorrencias.at(0);
    EXPECT_EQ(emitente.nota, "000000001");
    EXPECT_EQ(emitente.encontrado, "12345678000195");
    EXPECT_EQ(emitente.esperado, "98765432000198 (CNPJ do nome do arquivo)");
    // The last kept PERIODO occurrence is the last Item record, which comes after the Mestre ones.
    const Ocorrencia& periodo = r[Verificacao::Periodo].ocorrencias.back();
    EXPECT_EQ(periodo.arquivo, ArquivoDiagnostico::Item);
    EXPECT_EQ(periodo.registro, 9);
    EXPECT_EQ(periodo.encontrado, "1701");
    EXPECT_EQ(periodo.esperado, "1702 (período do nome do arquivo)");
}

// One document of one line of -5,00 with ICMS of -0,90, issued on 2017-01-01 or 2016-12-15.
// Its digests worked out apart, e.g. for the 81 characters as written
// printf '%s' 12345678000195000000001-00000000500-00000000500-000000000902017010112345678000195
//   | md5sum
// and for the 59 of the rule before 2017
// printf '%s' 12345678000195000000001-00000000500-00000000500-00000000090 | md5sum
struct Leitura {
    const char* caso;
    // Issue date written in the document; it picks which of the two generated digests applies.
    const char* data;
    const char* digesto;  // planted in the Mestre record; empty: as generated
    // Note the check adds after the found digest. nullptr expects no finding at all; an empty
    // string expects a finding with nothing added.
    const char* acrescimo;
};

TEST(Leiaute2017, AutenticacaoDocumentoDizQueLeituraConfere) {
    // Digests the generator writes for this document on each date, asserted before anything is
    // planted.
    const std::map<std::string, std::string> kEscrito = {
        {"20170101", "3FB911A3AAF420CCFA511537CF1D13AE"},
        {"20161215", "E342AA7597F29256F2AD2F92E44DBA53"}};
    // Notes naming the reading under which the planted digest matches.
    const char* kSinal = " — confere lendo o sinal \"-\" como \"0\"";
    const char* kAnterior =
        " — confere pela regra anterior a 2017 (59 caracteres, sem data de emissão e CNPJ do "
        "emitente)";
    // Both notes combined, for a digest that matches only under the older rule with the sign read
    // as 0.
    const std::string kAnteriorSinal = kAnterior + std::string(", lendo o sinal \"-\" como \"0\"");
    // The lower-case row expects the same note, so letter case does not decide the match, while
    // the found value keeps the case as planted.
    const Leitura leituras[] = {
        {"como gerado, 81 caracteres com \"-\"", "20170101", "", nullptr},
        {"como gerado, emitida em 2016", "20161215", "", nullptr},
        {"sinal lido como 0", "20170101", "38A529F66936BFE38602EA640EF214EE", kSinal},
        {"sinal lido como 0, em minúsculas", "20170101", "38a529f66936bfe38602ea640ef214ee",
         kSinal},
        {"sinal lido como 0, emitida em 2016", "20161215", "AF99B0BF5BA585189966B1248A0EED9A",
         kSinal},
        {"regra anterior, emitida em 2016", "20161215", "201E69786020247C494B03D702287571",
         kAnterior},
        {"regra anterior e sinal lido como 0", "20161215", "5B77330E0624B4B9AAA66E7009BF8E7D",
         kAnteriorSinal.c_str()},
        // The rule before 2017 is not a reading of a document issued in 2017.
        {"regra anterior, emitida em 2017", "20170101", "201E69786020247C494B03D702287571", ""},
        {"nenhuma leitura", "20161215", "0123456789ABCDEF0123456789ABCDEF", ""},
    };
    for (const Leitura& l : leituras) {
        SCOPED_TRACE(l.caso);
        gerador::DocumentoGerado d;
        d.dataEmissao = l.data;
        // A single item of -500 centavos, with base -500 and ICMS -90: the -5,00 and -0,90 of the
        // comment above.
        d.itens[0].valor = d.itens[0].bcicms = -500;
        d.itens[0].icms = -90;
        ConjuntoDiagnostico c({d}, "2017");
        const std::string& escrito = kEscrito.at(l.data);
        ASSERT_EQ(Campo(c.Registro(TipoArquivo::Mestre, 1), Mestre2017::AutenticacaoDocumento),
                  escrito);
        // An empty digesto keeps the generated digest.
        if (*l.digesto)
            c.Planta(TipoArquivo::Mestre, 1, Mestre2017::AutenticacaoDocumento, l.digesto);
        const ResultadoDiagnostico r = c.Diagnostica();
        // Without acrescimo, the generated digest must give no finding.
        if (!l.acrescimo) {
            EXPECT_EQ(r.Total(), 0) << ::testing::PrintToString(Achados(r));
            continue;
        }
        ASSERT_EQ(Achados(r), std::vector<std::string>{"AUTENTICACAO_DOCUMENTO:Mestre:1"});
        const Ocorrencia& o = r[Verificacao::AutenticacaoDocumento].ocorrencias.at(0);
        // The found text is the planted digest as written, followed by the reading's note.
        EXPECT_EQ(o.encontrado, l.digesto + std::string(l.acrescimo));
        // The expected value stays the digest generated for the date.
        EXPECT_EQ(o.esperado, escrito);
    }
}

}  // namespace
