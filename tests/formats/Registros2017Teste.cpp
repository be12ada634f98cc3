#include <gtest/gtest.h>

#include <initializer_list>

#include "formats/Registros.h"
#include "formats/Registros2017.h"

using namespace triador;

TEST(Registros2017, TamanhosDeLinha) {
    struct Caso {
        TipoArquivo tipo;
        int caracteres, bytes, autenticacao;
    };
    for (const Caso& c :
         {Caso{TipoArquivo::Mestre, 425, 427, 394}, Caso{TipoArquivo::Item, 331, 333, 300},
          Caso{TipoArquivo::Destinatario, 287, 289, 256}}) {
        EXPECT_EQ(CaracteresLinha(c.tipo, kVersao2017), c.caracteres);
        EXPECT_EQ(TamanhoLinha(c.tipo, kVersao2017), c.bytes);
        EXPECT_EQ(CampoAutenticacaoRegistro(c.tipo, kVersao2017).coluna, c.autenticacao);
    }
    EXPECT_EQ(QuantidadeRegistros(427 * 3 + 10, TipoArquivo::Mestre, kVersao2017), 3);
}

// Every field, in record order, starts where the one before ends, and the last one closes the line.
TEST(Registros2017, CamposCobremORegistroSemFolga) {
    namespace M = Mestre2017;
    namespace I = Item2017;
    namespace D = Destinatario2017;
    struct Caso {
        TipoArquivo tipo;
        std::initializer_list<CampoDef> campos;
    };
    const Caso casos[] = {
        {TipoArquivo::Mestre,
         {M::CnpjCpf,
          M::IE,
          M::RazaoSocial,
          M::UF,
          M::ClasseConsumo,
          M::TipoUtilizacao,
          M::GrupoTensao,
          M::NumeroReferencia,
          M::DataEmissao,
          M::Modelo,
          M::Serie,
          M::Numero,
          M::AutenticacaoDocumento,
          M::ValorTotal,
          M::BCICMS,
          M::ICMS,
          M::Isentas,
          M::Outros,
          M::Situacao,
          M::AnoMesReferencia,
          M::ReferenciaItem,
          M::NumeroTerminal,
          M::IndicadorCnpjCpf,
          M::TipoCliente,
          M::SubclasseConsumo,
          M::NumeroTerminalPrincipal,
          M::CnpjEmitente,
          M::NumeroFatura,
          M::ValorFatura,
          M::DataLeituraAnterior,
          M::DataLeituraAtual,
          M::ChaveAcesso,
          M::DataAutorizacao,
          M::InformacoesAdicionais,
          M::Brancos,
          M::AutenticacaoRegistro}},
        {TipoArquivo::Item,
         {I::CnpjCpf,
          I::UF,
          I::ClasseConsumo,
          I::TipoUtilizacao,
          I::GrupoTensao,
          I::DataEmissao,
          I::Modelo,
          I::Serie,
          I::Numero,
          I::CFOP,
          I::Sequencia,
          I::CodigoItem,
          I::Descricao,
          I::ClassificacaoItem,
          I::Unidade,
          I::QuantidadeContratada,
          I::QuantidadeMedida,
          I::Valor,
          I::Descontos,
          I::Acrescimos,
          I::BCICMS,
          I::ICMS,
          I::Isentas,
          I::Outros,
          I::Aliquota,
          I::Situacao,
          I::AnoMesReferencia,
          I::NumeroContrato,
          I::QuantidadeFaturada,
          I::TarifaAplicada,
          I::AliquotaPIS,
          I::PIS,
          I::AliquotaCOFINS,
          I::COFINS,
          I::IndicadorDescontoJudicial,
          I::TipoIsencaoReducaoBC,
          I::Brancos,
          I::AutenticacaoRegistro}},
        {TipoArquivo::Destinatario,
         {D::CnpjCpf,
          D::IE,
          D::RazaoSocial,
          D::Logradouro,
          D::NumeroLogradouro,
          D::Complemento,
          D::CEP,
          D::Bairro,
          D::Municipio,
          D::UF,
          D::TelefoneContato,
          D::CodigoConsumidor,
          D::NumeroTerminal,
          D::UFTerminal,
          D::DataEmissao,
          D::Modelo,
          D::Serie,
          D::Numero,
          D::CodigoMunicipio,
          D::Brancos,
          D::AutenticacaoRegistro}},
    };
    for (const Caso& c : casos) {
        int proxima = 1;
        for (const CampoDef& campo : c.campos) {
            EXPECT_EQ(campo.coluna, proxima);
            proxima = campo.coluna + campo.largura;
        }
        EXPECT_EQ(proxima - 1, CaracteresLinha(c.tipo, kVersao2017));
        const CampoDef aut = CampoAutenticacaoRegistro(c.tipo, kVersao2017);
        EXPECT_EQ(c.campos.end()[-1].coluna, aut.coluna);
        EXPECT_EQ(c.campos.end()[-1].largura, aut.largura);
    }
}

TEST(Registros2017, CamposCompostosCobremSeusValores) {
    EXPECT_EQ(Mestre2017::Valores.coluna, Mestre2017::ValorTotal.coluna);
    EXPECT_EQ(Mestre2017::Valores.coluna + Mestre2017::Valores.largura,
              Mestre2017::Situacao.coluna);
    EXPECT_EQ(Item2017::ValorLiquido.coluna, Item2017::Valor.coluna);
    EXPECT_EQ(Item2017::ValorLiquido.coluna + Item2017::ValorLiquido.largura,
              Item2017::BCICMS.coluna);
}
