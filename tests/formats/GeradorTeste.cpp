/*
 * Tests the test-volume generator. The files it writes must hold whole records of the layout's
 * length, each ending in CRLF and carrying matching authentications. Control totals must leave out
 * cancelled documents. For the 2017 layout the tests check the file names, record counts and field
 * values, with no control file written.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "GeradorVolume.h"
#include "formats/Conversao.h"
#include "formats/RegistroControle.h"
#include "formats/Registros.h"
#include "formats/Registros2017.h"
#include "support/PastaTemporaria.h"

using namespace triador;
using namespace triador::gerador;

TEST(Gerador, RegistrosSelados_TotaisSemCancelados_AmbosLeiautes) {
    for (const char* versao : {"v_01", "v_02"}) {
        teste::PastaTemporaria pasta;
        OpcoesVolume o;
        o.pasta = pasta.Caminho();
        o.versao = versao;
        DocumentoGerado normal, cancelado;
        cancelado.cancelado = true;
        cancelado.itens[0].cancelado = true;
        // The normal document gets a second item of -500 centavos. Together with the totals below,
        // this shows a default item is worth 10000.
        normal.itens.push_back(ItemGerado{});
        normal.itens[1].valor = -500;
        const VolumeGerado v = GeraVolume(o, {normal, cancelado});

        ArquivoLeitura mestre(v.mestre), item(v.item);
        // Two documents give two Mestre records, cancelled or not.
        EXPECT_EQ(QuantidadeRegistros(mestre, TipoArquivo::Mestre, versao), 2);
        // The file length must be a whole number of records.
        EXPECT_EQ(mestre.Tamanho() % TamanhoLinha(TipoArquivo::Mestre, versao), 0);
        const std::string m0 = LeRegistro(mestre, TipoArquivo::Mestre, versao, 0);
        EXPECT_EQ(m0.substr(m0.size() - 2), "\r\n");
        EXPECT_EQ(Campo(m0, Mestre::AutenticacaoDocumento), CalculaAutenticacaoDocumento(m0));
        const CampoDef aut = CampoAutenticacaoRegistro(TipoArquivo::Mestre, versao);
        EXPECT_EQ(Campo(m0, aut), CalculaAutenticacaoRegistro(Campo(m0, 1, aut.coluna - 1)));
        // Item record 2 is the single item of the cancelled second document.
        const std::string i2 = LeRegistro(item, TipoArquivo::Item, versao, 2);
        EXPECT_EQ(Campo(i2, Item::Numero), "000000002");
        EXPECT_TRUE(Cancelado(i2, Item::Situacao));
        // The second document's first item is item record 3, after the first document's two.
        EXPECT_EQ(Campo(LeRegistro(mestre, TipoArquivo::Mestre, versao, 1), Mestre::ReferenciaItem),
                  "000000003");

        // The totals are 10000 − 500 = 9500. The cancelled document's item is not counted.
        EXPECT_EQ(TextoParaCentavos(Campo(v.registro, Controle::MestreValorTotal)), 10000 - 500);
        EXPECT_EQ(TextoParaCentavos(Campo(v.registro, Controle::ItemValor)), 10000 - 500);
        // The item count still includes the cancelled item: 2 + 1 = 3.
        EXPECT_EQ(Campo(v.registro, Controle::QtdeItem), "000000003");
        EXPECT_EQ(Campo(v.registro, Controle::CanceladasMestre), "0000001");
        EXPECT_EQ(Campo(v.registro, Controle::Versao), "209");
        // The control file name differs between the two versions.
        EXPECT_EQ(v.controle.filename(),
                  versao == std::string("v_02") ? "SP0011207NC.001" : "SP0011206NC.001");
    }
}

TEST(Gerador, Leiaute2017_NomesTamanhosEAutenticacoes) {
    teste::PastaTemporaria pasta;
    OpcoesVolume o;
    o.pasta = pasta.Caminho();
    o.versao = kVersao2017;
    DocumentoGerado normal, cancelado, credito;
    normal.itens.push_back(ItemGerado{});
    cancelado.cancelado = true;
    cancelado.itens[0].cancelado = true;
    // A credit document: its value, base and tax are all negative.
    credito.itens[0].valor = -700;
    credito.itens[0].bcicms = -700;
    credito.itens[0].icms = -126;
    const VolumeGerado v = GeraVolume(o, {normal, cancelado, credito});

    // No control file in this layout: only the three data files are written.
    EXPECT_TRUE(v.controle.empty());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pasta.Caminho()),
                            std::filesystem::directory_iterator()),
              3);
    EXPECT_EQ(v.mestre.filename(), "SP12345678000195220011701N01M.001");
    EXPECT_EQ(v.item.filename(), "SP12345678000195220011701N01I.001");
    EXPECT_EQ(v.cadastro.filename(), "SP12345678000195220011701N01D.001");

    struct Arquivo {
        std::filesystem::path caminho;
        TipoArquivo tipo;
        std::int64_t registros;
    };
    for (const Arquivo& a :
         {Arquivo{v.mestre, TipoArquivo::Mestre, 3}, Arquivo{v.item, TipoArquivo::Item, 4},
          Arquivo{v.cadastro, TipoArquivo::Destinatario, 3}}) {
        ArquivoLeitura arquivo(a.caminho);
        // Item has 4 records: two from the normal document, one from the cancelled one and one
        // from the credit.
        EXPECT_EQ(arquivo.Tamanho(), a.registros * TamanhoLinha(a.tipo, kVersao2017));
        const CampoDef aut = CampoAutenticacaoRegistro(a.tipo, kVersao2017);
        for (std::int64_t k = 0; k < a.registros; ++k) {
            const std::string linha = LeRegistro(arquivo, a.tipo, kVersao2017, k);
            EXPECT_EQ(linha.substr(linha.size() - 2), "\r\n");
            // This variant takes the whole line and finds the authenticated span from the type and
            // version.
            EXPECT_EQ(Campo(linha, aut),
                      CalculaAutenticacaoRegistroDaLinha(linha, a.tipo, kVersao2017))
                << a.caminho.filename() << " " << k;
            if (a.tipo == TipoArquivo::Mestre) {
                EXPECT_EQ(Campo(linha, Mestre2017::AutenticacaoDocumento),
                          CalculaAutenticacaoDocumento2017(linha));
            }
        }
    }

    ArquivoLeitura mestre(v.mestre), item(v.item), cadastro(v.cadastro);
    // m1 is the cancelled document and m2 the credit. m2's first item is item record 4.
    const std::string m1 = LeRegistro(mestre, TipoArquivo::Mestre, kVersao2017, 1);
    const std::string m2 = LeRegistro(mestre, TipoArquivo::Mestre, kVersao2017, 2);
    const std::string d2 = LeRegistro(cadastro, TipoArquivo::Destinatario, kVersao2017, 2);
    EXPECT_TRUE(Cancelado(m1, Mestre2017::Situacao));
    EXPECT_FALSE(Cancelado(m2, Mestre2017::Situacao));
    EXPECT_EQ(Campo(m2, Mestre2017::ReferenciaItem), "000000004");
    EXPECT_EQ(Campo(m2, Mestre2017::CnpjEmitente), "12345678000195");
    EXPECT_EQ(Campo(m2, Mestre2017::AnoMesReferencia), "1701");
    // Negatives keep the sign in front of the zero padding, inside the 12-character field.
    EXPECT_EQ(Campo(m2, Mestre2017::ValorTotal), "-00000000700");
    EXPECT_EQ(Campo(m2, Mestre2017::ICMS), "-00000000126");
    EXPECT_EQ(TextoParaCentavos(Campo(m2, Mestre2017::ValorFatura)), -700);
    // Here the field is 11 characters wide, sign included.
    EXPECT_EQ(Campo(LeRegistro(item, TipoArquivo::Item, kVersao2017, 3), Item2017::Valor),
              "-0000000700");
    EXPECT_EQ(Campo(m2, Mestre2017::DataEmissao), "20170101");
    // The Destinatario record repeats the date, model and series of its Mestre record.
    EXPECT_EQ(Campo(d2, Destinatario2017::DataEmissao), Campo(m2, Mestre2017::DataEmissao));
    EXPECT_EQ(Campo(d2, Destinatario2017::Modelo), Campo(m2, Mestre2017::Modelo));
    EXPECT_EQ(Campo(d2, Destinatario2017::Serie), Campo(m2, Mestre2017::Serie));
    EXPECT_EQ(Campo(d2, Destinatario2017::Numero), "000000003");
    EXPECT_EQ(Campo(d2, Destinatario2017::CodigoMunicipio), "3550308");
}
