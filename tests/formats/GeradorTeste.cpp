#include <gtest/gtest.h>

#include <fstream>

#include "GeradorVolume.h"
#include "formats/Conversao.h"
#include "formats/RegistroControle.h"
#include "formats/Registros.h"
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
        normal.itens.push_back(ItemGerado{});
        normal.itens[1].valor = -500;
        const VolumeGerado v = GeraVolume(o, {normal, cancelado});

        ArquivoLeitura mestre(v.mestre), item(v.item);
        EXPECT_EQ(QuantidadeRegistros(mestre, TipoArquivo::Mestre, versao), 2);
        EXPECT_EQ(mestre.Tamanho() % TamanhoLinha(TipoArquivo::Mestre, versao), 0);
        const std::string m0 = LeRegistro(mestre, TipoArquivo::Mestre, versao, 0);
        EXPECT_EQ(m0.substr(m0.size() - 2), "\r\n");
        EXPECT_EQ(Campo(m0, Mestre::AutenticacaoDocumento), CalculaAutenticacaoDocumento(m0));
        const CampoDef aut = CampoAutenticacaoRegistro(TipoArquivo::Mestre, versao);
        EXPECT_EQ(Campo(m0, aut), CalculaAutenticacaoRegistro(Campo(m0, 1, aut.coluna - 1)));
        const std::string i2 = LeRegistro(item, TipoArquivo::Item, versao, 2);
        EXPECT_EQ(Campo(i2, Item::Numero), "000000002");
        EXPECT_TRUE(Cancelado(i2, Item::Situacao));
        EXPECT_EQ(Campo(LeRegistro(mestre, TipoArquivo::Mestre, versao, 1), Mestre::ReferenciaItem),
                  "000000003");

        EXPECT_EQ(TextoParaCentavos(Campo(v.registro, Controle::MestreValorTotal)), 10000 - 500);
        EXPECT_EQ(TextoParaCentavos(Campo(v.registro, Controle::ItemValor)), 10000 - 500);
        EXPECT_EQ(Campo(v.registro, Controle::QtdeItem), "000000003");
        EXPECT_EQ(Campo(v.registro, Controle::CanceladasMestre), "0000001");
        EXPECT_EQ(Campo(v.registro, Controle::Versao), "209");
        EXPECT_EQ(v.controle.filename(),
                  versao == std::string("v_02") ? "SP0011207NC.001" : "SP0011206NC.001");
    }
}
