/*
 * Tests the 2017 record layouts: line sizes, field tables that tile each line, composite amount
 * fields, the two MD5-based authentications, and signed amounts. The golden digests depend on
 * every character of CorpoMestre and of the hand-built Item and Destinatario bodies, so their
 * field widths must not change. Each body's length is asserted before its digest is compared.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "formats/Erros.h"
#include "formats/OrigemCampo.h"
#include "formats/Registros.h"
#include "formats/Registros2017.h"

using namespace triador;

// For each kind: characters before CR LF, bytes with CR LF, and the column where the 32-character
// record digest starts, which is the character count minus 31 (425 - 31 = 394).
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
    // 1291 bytes hold three 427-byte lines; the 10 bytes left over are not a record.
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
        // Columns count from 1, so a field at column 1 of width 14 makes the next one start at 15.
        int proxima = 1;
        for (const CampoDef& campo : c.campos) {
            EXPECT_EQ(campo.coluna, proxima);
            proxima = campo.coluna + campo.largura;
        }
        // After the last field, proxima is one past the end, so proxima - 1 is the line's
        // character count.
        EXPECT_EQ(proxima - 1, CaracteresLinha(c.tipo, kVersao2017));
        const CampoDef aut = CampoAutenticacaoRegistro(c.tipo, kVersao2017);
        // end()[-1] is the last field listed, which must be the record digest field.
        EXPECT_EQ(c.campos.end()[-1].coluna, aut.coluna);
        EXPECT_EQ(c.campos.end()[-1].largura, aut.largura);
    }
}

TEST(Registros2017, CamposCompostosCobremSeusValores) {
    // Valores runs from ValorTotal up to Situacao, and ValorLiquido from Valor up to BCICMS, with
    // nothing left out at either end.
    EXPECT_EQ(Mestre2017::Valores.coluna, Mestre2017::ValorTotal.coluna);
    EXPECT_EQ(Mestre2017::Valores.coluna + Mestre2017::Valores.largura,
              Mestre2017::Situacao.coluna);
    EXPECT_EQ(Item2017::ValorLiquido.coluna, Item2017::Valor.coluna);
    EXPECT_EQ(Item2017::ValorLiquido.coluna + Item2017::ValorLiquido.largura,
              Item2017::BCICMS.coluna);
}

namespace {

// A run of n blanks, used to pad fixed-width text fields.
std::string Brancos(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// The 393 characters before the record digest of a 2017 Mestre line, written field by field.
std::string CorpoMestre(std::string_view valorTotal, std::string_view bcicms, std::string_view icms,
                        std::string_view autenticacaoDocumento) {
    // Field widths add up to 393. The caller's document digest comes before the three amounts, as
    // in the field order above, and the two amounts after ICMS are zeros.
    return std::string("00012345678909") + "ISENTO        " + "MARIA DA SILVA" + Brancos(21) +
           "SP" + "0" + "1" + "00" + "000000004321" + "20170115" + "22" + "U  " + "000000123" +
           std::string(autenticacaoDocumento) + std::string(valorTotal) + std::string(bcicms) +
           std::string(icms) + "000000000000" + "000000000000" + "N" + "1701" + "000000001" +
           "1133334444  " + "2" + "03" + "00" + Brancos(12) + "12345678000195" + "FAT123" +
           Brancos(14) + "000000012345" + "00000000" + "00000000" + Brancos(50) + "00000000" +
           Brancos(30) + Brancos(5);
}

}  // namespace

// Golden digests from a shell, e.g. for the first case:
//   printf '%s' 00012345678909 000000123 000000012345 000000012345 000000002222
//     20170115 12345678000195 | md5sum   (one line)
// The negative amounts are digested as written, "-" included.
TEST(Registros2017, AutenticacaoDoDocumentoUsa81Caracteres) {
    struct Caso {
        const char *valorTotal, *bcicms, *icms, *esperado;
    };
    for (const Caso& c : {
             Caso{"000000012345", "000000012345", "000000002222",
                  "3BE98C337A9D2154B7EA3BC387626D1A"},
             Caso{"-00000000500", "-00000000500", "-00000000090",
                  "2B70CE9255A6FD446D6573DB16D35FE7"},
         }) {
        // The document digest field is filled with zeros, and the golden value must not depend on
        // it. The seven fields digested take 14 + 9 + 12 + 12 + 12 + 8 + 14 = 81 characters.
        const std::string m = CorpoMestre(c.valorTotal, c.bcicms, c.icms, std::string(32, '0'));
        ASSERT_EQ(m.size(), 393u);
        EXPECT_EQ(CalculaAutenticacaoDocumento2017(m), c.esperado) << c.valorTotal;
    }
}

// Golden digests from a shell: the record's fields before the digest, one printf argument
// each (blank-padded with printf '%-Ns'), piped to md5sum.
TEST(Registros2017, AutenticacaoDosRegistros) {
    // Carries the digest of the first case above as its document digest, checked at the end of
    // this test.
    const std::string mestre = CorpoMestre("000000012345", "000000012345", "000000002222",
                                           "3BE98C337A9D2154B7EA3BC387626D1A");
    // 299 characters, one string per field in Item2017 order, ending in the five blanks before the
    // record digest at column 300.
    const std::string item = std::string("00012345678909") + "SP" + "0" + "1" + "00" + "20170115" +
                             "22" + "U  " + "000000123" + "5307" + "001" + "ASS01" + Brancos(5) +
                             "ASSINATURA MENSAL" + Brancos(23) + "0101" + "UN" + Brancos(4) +
                             "000000001000" + "000000001000" + "00000012345" + "00000000000" +
                             "00000000000" + "00000012345" + "00000002222" + "00000000000" +
                             "00000000000" + "1800" + "N" + "1701" + "CT42" + Brancos(11) +
                             "000000001000" + "00123450000" + "006500" + "00000000080" + "030000" +
                             "00000000370" + " " + "00" + Brancos(5);
    // 255 characters in Destinatario2017 order, so the record digest starts at column 256.
    const std::string destinatario =
        std::string("00012345678909") + "ISENTO        " + "MARIA DA SILVA" + Brancos(21) +
        "RUA DAS FLORES" + Brancos(31) + "00100" + "APTO 12" + Brancos(8) + "01001000" + "CENTRO" +
        Brancos(9) + "SAO PAULO" + Brancos(21) + "SP" + "1133334444  " + "000000004321" +
        "1133334444  " + "SP" + "20170115" + "22" + "U  " + "000000123" + "3550308" + Brancos(5);
    struct Caso {
        TipoArquivo tipo;
        // Refers to the bodies above, which outlive the loop.
        const std::string& corpo;
        const char* esperado;
    };
    for (const Caso& c : {
             Caso{TipoArquivo::Mestre, mestre, "158525933B31A9CE850BA324D70AA04D"},
             Caso{TipoArquivo::Item, item, "C2212A5A058EFB3C2EE5197624BCE12F"},
             Caso{TipoArquivo::Destinatario, destinatario, "EB862164F9322B557035CD8E26D031E7"},
         }) {
        const CampoDef aut = CampoAutenticacaoRegistro(c.tipo, kVersao2017);
        // The widths must add up exactly, or the digest would cover the wrong characters.
        ASSERT_EQ(c.corpo.size(), static_cast<std::size_t>(aut.coluna - 1));
        // A full line: the body, the expected digest in its own field, then CR LF. The digest
        // returned must equal that of the body alone.
        const std::string linha = c.corpo + c.esperado + "\r\n";
        EXPECT_EQ(CalculaAutenticacaoRegistroDaLinha(linha, c.tipo, kVersao2017), c.esperado);
        // Campo must find the digest at the authentication column of the full line.
        EXPECT_EQ(Campo(linha, aut), c.esperado);
    }
    // The Mestre above carries the document digest of the first case of the test before.
    EXPECT_EQ(Campo(mestre, Mestre2017::AutenticacaoDocumento),
              CalculaAutenticacaoDocumento2017(mestre));
}

// Every amount of the 2017 records reads "-" in its first column as a negative value, through
// the same strict reader as the v_01/v_02 amounts; a "-" anywhere else is not a number.
TEST(Registros2017, ValoresAceitamSinalNegativo) {
    struct Caso {
        TipoArquivo tipo;
        const CampoValor* inicio;
        const CampoValor* fim;
    };
    for (const Caso& c :
         {Caso{TipoArquivo::Mestre, kValoresMestre2017.begin(), kValoresMestre2017.end()},
          Caso{TipoArquivo::Item, kValoresItem2017.begin(), kValoresItem2017.end()}}) {
        for (const CampoValor* v = c.inicio; v != c.fim; ++v) {
            SCOPED_TRACE(v->nome);
            const auto largura = static_cast<std::size_t>(v->campo.largura);
            // A line of zeros at full length, so every field reads as 0 until one is overwritten.
            std::string linha(static_cast<std::size_t>(CaracteresLinha(c.tipo, kVersao2017)), '0');
            const auto escreve = [&](const std::string& valor) {
                // A failed ASSERT inside the lambda returns only from the lambda; the wrong width
                // is still marked as a failure.
                ASSERT_EQ(valor.size(), largura);
                linha.replace(static_cast<std::size_t>(v->campo.coluna - 1), largura, valor);
            };
            // r is built once, and the readings below expect it to see each later rewrite of
            // linha.
            const RegistroLocalizado r(linha, "SP1234567800019522U  1701N01M.001", 7);
            std::string negativo(largura - 4, '0');
            negativo.front() = '-';
            // For width 12 this writes "-0000000" + "1234", read as -1234 centavos.
            escreve(negativo + "1234");
            EXPECT_EQ(r.Centavos(v->campo), -1234);
            escreve(std::string(largura - 4, '0') + "1234");
            EXPECT_EQ(r.Centavos(v->campo), 1234);
            // The same digits with '-' in the middle, such as "0000000-1234" for width 12, must be
            // rejected.
            escreve(std::string(largura - 5, '0') + "-1234");
            EXPECT_THROW(r.Centavos(v->campo), ErroConversao);
        }
    }
}
