#include <gtest/gtest.h>

#include "ConjuntoDiagnostico.h"
#include "formats/Registros2017.h"

using namespace triador;
using namespace triador::teste;

namespace {

// "CODIGO:arquivo:registro:campo" of every kept finding.
std::vector<std::string> AchadosComCampo(const ResultadoDiagnostico& r) {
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
    for (std::int64_t k = 0; k < 24; ++k) docs.push_back(gerador::DocumentoVariado(k, 3, true));
    return docs;
}

TEST(Leiaute2017, ConjuntoConsistenteNaoTemAchados) {
    ConjuntoDiagnostico c(DocumentosVariados(), "2017");
    ASSERT_EQ(c.volume.VersaoLayout, "2017");
    // Document 3 ends negative; its credit line is its last, before document 4's first.
    EXPECT_EQ(Campo(c.Registro(TipoArquivo::Mestre, 3), Mestre2017::ValorFatura)[0], '-');
    const std::int64_t credito = std::stoll(std::string(Campo(c.Registro(TipoArquivo::Mestre, 4),
                                                              Mestre2017::ReferenciaItem))) -
                                 1;
    for (CampoDef campo : {Item2017::Valor, Item2017::BCICMS, Item2017::PIS, Item2017::COFINS})
        EXPECT_EQ(Campo(c.Registro(TipoArquivo::Item, credito), campo)[0], '-');
    const ResultadoDiagnostico r = c.Diagnostica();
    EXPECT_EQ(r.Total(), 0) << ::testing::PrintToString(Achados(r));
}

enum class Sela { Nada, Registro, Tudo };

struct Falha {
    TipoArquivo tipo;
    std::int64_t registro;
    CampoDef campo;
    const char* valor;
    Sela sela;
    std::vector<std::string> achados;
};

// Documents: 1 SP (Item 1), 2 RJ (Item 2-3), 3 SP (Item 4-6, line 5 cancelled),
// 4 MG cancelled (Item 7), 5 SP (Item 8-9).
TEST(Leiaute2017, CadaFalhaPelaVerificacaoCertaNasColunasDe2017) {
    using M = TipoArquivo;
    const char* kLixo = "0123456789ABCDEF0123456789ABCDEF";
    const Falha falhas[] = {
        {M::Item,
         5,
         Item2017::Descricao,
         "SERVICO\nEXTRA",
         Sela::Tudo,
         {"LINHA:Item:5:Registro (1-331)"}},
        {M::Mestre,
         1,
         Mestre2017::AutenticacaoRegistro,
         kLixo,
         Sela::Nada,
         {"AUTENTICACAO_REGISTRO:Mestre:1:AutenticacaoRegistro (394-425)"}},
        {M::Item,
         3,
         Item2017::AutenticacaoRegistro,
         kLixo,
         Sela::Nada,
         {"AUTENTICACAO_REGISTRO:Item:3:AutenticacaoRegistro (300-331)"}},
        {M::Destinatario,
         2,
         Destinatario2017::AutenticacaoRegistro,
         kLixo,
         Sela::Nada,
         {"AUTENTICACAO_REGISTRO:Destinatario:2:AutenticacaoRegistro (256-287)"}},
        {M::Mestre,
         2,
         Mestre2017::AutenticacaoDocumento,
         kLixo,
         Sela::Tudo,
         {"AUTENTICACAO_DOCUMENTO:Mestre:2:AutenticacaoDocumento (104-135)"}},
        // The issue date is part of the document digest, and the Destinatário repeats it.
        {M::Mestre,
         2,
         Mestre2017::DataEmissao,
         "20170102",
         Sela::Registro,
         {"AUTENTICACAO_DOCUMENTO:Mestre:2:AutenticacaoDocumento (104-135)",
          "DESTINATARIO:Destinatario:2:DataEmissao (222-229)"}},
        {M::Item,
         8,
         Item2017::Aliquota,
         "18A0",
         Sela::Tudo,
         {"NUMERICO:Item:8:Aliquota (211-214)"}},
        {M::Item,
         2,
         Item2017::AliquotaPIS,
         "-06500",
         Sela::Tudo,
         {"NUMERICO:Item:2:AliquotaPIS (258-263)"}},
        {M::Item,
         4,
         Item2017::AliquotaCOFINS,
         "03000 ",
         Sela::Tudo,
         {"NUMERICO:Item:4:AliquotaCOFINS (275-280)"}},
        {M::Item, 5, Item2017::Sequencia, "-02", Sela::Tudo, {"NUMERICO:Item:5:Sequencia (47-49)"}},
        {M::Mestre,
         1,
         Mestre2017::ValorFatura,
         "00000000000 ",
         Sela::Tudo,
         {"NUMERICO:Mestre:1:ValorFatura (273-284)"}},
        {M::Item, 6, Item2017::PIS, "0000000-001", Sela::Tudo, {"NUMERICO:Item:6:PIS (264-274)"}},
        {M::Item,
         9,
         Item2017::COFINS,
         "--000000001",
         Sela::Tudo,
         {"NUMERICO:Item:9:COFINS (281-291)"}},
        {M::Mestre,
         3,
         Mestre2017::DataEmissao,
         "20170230",
         Sela::Tudo,
         {"DATA:Mestre:3:DataEmissao (82-89)",
          "DESTINATARIO:Destinatario:3:DataEmissao (222-229)"}},
        {M::Mestre,
         2,
         Mestre2017::Numero,
         "000000009",
         Sela::Tudo,
         {"SEQUENCIA_NOTAS:Mestre:2:Numero (95-103)",
          "DESTINATARIO:Destinatario:2:Numero (235-243)"}},
        {M::Mestre,
         3,
         Mestre2017::ReferenciaItem,
         "000000001",
         Sela::Tudo,
         {"REFERENCIA_ITEM:Mestre:3:ReferenciaItem (201-209)"}},
        {M::Item, 5, Item2017::Sequencia, "007", Sela::Tudo, {"ITENS:Item:5:Sequencia (47-49)"}},
        {M::Item,
         2,
         Item2017::Valor,
         "00000009999",
         Sela::Tudo,
         {"SOMA_NOTA:Mestre:2:ValorTotal (136-147)"}},
        {M::Item,
         6,
         Item2017::ICMS,
         "-0000000190",
         Sela::Tudo,
         {"SOMA_NOTA:Mestre:3:ICMS (160-171)"}},
        {M::Item,
         9,
         Item2017::Isentas,
         "00000000500",
         Sela::Tudo,
         {"SOMA_NOTA:Mestre:5:Isentas (172-183)"}},
        {M::Item, 7, Item2017::Situacao, "N", Sela::Tudo, {"CANCELAMENTO:Item:7:Situacao (215)"}},
        {M::Destinatario,
         4,
         Destinatario2017::RazaoSocial,
         "OUTRO NOME",
         Sela::Tudo,
         {"DESTINATARIO:Destinatario:4:RazaoSocial (29-63)"}},
        {M::Destinatario,
         3,
         Destinatario2017::Numero,
         "000000004",
         Sela::Tudo,
         {"DESTINATARIO:Destinatario:3:Numero (235-243)"}},
        {M::Destinatario,
         5,
         Destinatario2017::Modelo,
         "21",
         Sela::Tudo,
         {"DESTINATARIO:Destinatario:5:Modelo (230-231)"}},
        {M::Destinatario,
         1,
         Destinatario2017::Serie,
         "U",
         Sela::Tudo,
         {"DESTINATARIO:Destinatario:1:Serie (232-234)"}},
        {M::Item, 9, Item2017::UF, "RJ", Sela::Tudo, {"UF:Item:9:UF (15-16)"}},
        {M::Destinatario,
         2,
         Destinatario2017::UF,
         "SP",
         Sela::Tudo,
         {"UF:Destinatario:2:UF (182-183)"}},
    };
    for (const Falha& f : falhas) {
        SCOPED_TRACE(f.achados.front() + " " + f.valor);
        ConjuntoDiagnostico c(DocumentosDiagnostico(), "2017");
        c.Planta(f.tipo, f.registro, f.campo, f.valor, f.sela == Sela::Tudo);
        if (f.sela == Sela::Registro) {
            std::string linha = c.Registro(f.tipo, f.registro);
            gerador::Escreve(linha, CampoAutenticacaoRegistro(f.tipo, kVersao2017),
                             CalculaAutenticacaoRegistroDaLinha(linha, f.tipo, kVersao2017));
            c.Grava(f.tipo, f.registro, linha);
        }
        EXPECT_EQ(AchadosComCampo(c.Diagnostica()), f.achados);
    }
}

// One document of one line of -5,00 with ICMS of -0,90, issued on 2017-01-01. Its digests
// worked out apart, e.g.
// printf '%s' 12345678000195000000001-00000000500-00000000500-000000000902017010112345678000195
//   | md5sum
struct Leitura {
    const char* caso;
    const char* digesto;  // planted in the Mestre record; empty: as generated
    const char* acrescimo;
};

TEST(Leiaute2017, AutenticacaoDocumentoDizQueLeituraConfere) {
    const std::string kEscrito = "3FB911A3AAF420CCFA511537CF1D13AE";
    const Leitura leituras[] = {
        {"como gerado, 81 caracteres com \"-\"", "", nullptr},
        {"sinal lido como 0", "38A529F66936BFE38602EA640EF214EE",
         " — confere lendo o sinal \"-\" como \"0\""},
        {"sinal lido como 0, em minúsculas", "38a529f66936bfe38602ea640ef214ee",
         " — confere lendo o sinal \"-\" como \"0\""},
        {"nenhuma leitura", "0123456789ABCDEF0123456789ABCDEF", ""},
    };
    for (const Leitura& l : leituras) {
        SCOPED_TRACE(l.caso);
        gerador::DocumentoGerado d;
        d.itens[0].valor = d.itens[0].bcicms = -500;
        d.itens[0].icms = -90;
        ConjuntoDiagnostico c({d}, "2017");
        ASSERT_EQ(Campo(c.Registro(TipoArquivo::Mestre, 1), Mestre2017::AutenticacaoDocumento),
                  kEscrito);
        if (*l.digesto)
            c.Planta(TipoArquivo::Mestre, 1, Mestre2017::AutenticacaoDocumento, l.digesto);
        const ResultadoDiagnostico r = c.Diagnostica();
        if (!l.acrescimo) {
            EXPECT_EQ(r.Total(), 0) << ::testing::PrintToString(Achados(r));
            continue;
        }
        ASSERT_EQ(Achados(r), std::vector<std::string>{"AUTENTICACAO_DOCUMENTO:Mestre:1"});
        const Ocorrencia& o = r[Verificacao::AutenticacaoDocumento].ocorrencias.at(0);
        EXPECT_EQ(o.encontrado, l.digesto + std::string(l.acrescimo));
        EXPECT_EQ(o.esperado, kEscrito);
    }
}

}  // namespace
