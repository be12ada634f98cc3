/*
 * Checks the text builders that turn raw fixed-width note records into the strings shown by the
 * lookup window and the printed mirror. Most tests are tables of input and the expected text for
 * each destination, Consulta or Espelho. Records are built by hand as 254-character strings, with
 * fields written at their offsets in the v_02 layout, so each builder is tested on exactly the
 * bytes it reads.
 */
#include <gtest/gtest.h>

#include "formats/Md5.h"
#include "formats/Registros.h"
#include "lookup/TextosNota.h"

using namespace triador;

namespace {

// Resolved once for the v_02 layout and shared by every test that needs field positions.
const LeiauteNota& kV02 = LeiauteDaNota("v_02");

struct CasoCnpj {
    const char* valor;
    const char* consulta;
    const char* espelho;
};

struct CasoIE {
    const char* uf;
    const char* ie;
    const char* texto;
};

struct CasoModelo {
    const char* modelo;
    const char* consulta;
    const char* espelho;
};

// A Mestre line with the fields of the authentication code and a chosen stored code.
std::string LinhaMestre(const std::string& codigoGuardado) {
    // Zeros at all other offsets keep the fields fixed, so the computed code depends only on what
    // is written here.
    std::string m(254, '0');
    m.replace(0, 14, "12345678000195");
    m.replace(94, 9, "000000042");
    m.replace(135, 12, "000000012345");
    // The stored code is written last, over the 32 characters at offset 103; the other writes do
    // not touch that range.
    m.replace(103, 32, codigoGuardado);
    return m;
}

}  // namespace

TEST(TextosNota, CnpjCpfNasDuasFormas) {
    const CasoCnpj casos[] = {
        {"00000000000000", "CPF/CNPJ: ", "CPF/CNPJ     : "},
        {"00012345678901", "000.123.456.789-01", "000.123.456.789-01"},
        {"12345678000195", "CPF/CNPJ: 12.345.678/0001-95", "12.345.678/0001-95"},
        {"00100000000001", "CPF/CNPJ: 00.100.000/0000-01", "00.100.000/0000-01"},
    };
    for (const CasoCnpj& c : casos) {
        EXPECT_EQ(TextoCnpjCpf(c.valor, Destino::Consulta), c.consulta) << c.valor;
        EXPECT_EQ(TextoCnpjCpf(c.valor, Destino::Espelho), c.espelho) << c.valor;
    }
}

TEST(TextosNota, InscricaoEstadualAgrupadaSoEmSP) {
    const CasoIE casos[] = {
        {"SP", "110042490114  ", "110.042.490.114"},
        {"SP", "ISENTO        ", "ISENTO        "},
        {"RJ", "110042490114  ", "110042490114  "},
        {"sp", "110042490114  ", "110042490114  "},
    };
    for (const CasoIE& c : casos) EXPECT_EQ(TextoIE(c.uf, c.ie), c.texto) << c.uf << c.ie;
}

TEST(TextosNota, TitulosPorModelo) {
    const CasoModelo casos[] = {
        {"06", "Nota Fiscal/Conta de Energia Elétrica, modelo 06 ",
         "   Nota Fiscal/Conta de Energia Elétrica"},
        {"21", "Nota Fiscal de Serviços de Comunicação, modelo 21 ",
         "   Nota Fiscal de Serviço de Comunicação"},
        {"22", "Nota Fiscal de Serviços de Telecomunicações, modelo 22 ",
         "Nota Fiscal de Serviço de Telecomunicações"},
        {"28", "Notal Fiscal Modelo 28", "                Nota Fiscal"},
    };
    for (const CasoModelo& c : casos) {
        EXPECT_EQ(TextoModelo(c.modelo, Destino::Consulta), c.consulta) << c.modelo;
        EXPECT_EQ(TextoModelo(c.modelo, Destino::Espelho), c.espelho) << c.modelo;
    }
}

TEST(TextosNota, AutenticacaoAgrupadaOuInvalida) {
    // The code is computed over a line whose stored code is all zeros, then stored in lowercase to
    // show that the comparison ignores case.
    const std::string codigo = CalculaAutenticacaoDocumento(LinhaMestre(std::string(32, '0')));
    std::string minusculo = codigo;
    for (char& ch : minusculo) ch = static_cast<char>(std::tolower(ch));

    const std::string agrupado = TextoAutenticacao(LinhaMestre(minusculo), kV02, Destino::Consulta);
    // 32 characters in eight groups of four, joined by seven dots: 39 characters, uppercase as
    // computed.
    EXPECT_EQ(agrupado.size(), 39u);
    EXPECT_EQ(agrupado, codigo.substr(0, 4) + "." + codigo.substr(4, 4) + "." +
                            codigo.substr(8, 4) + "." + codigo.substr(12, 4) + "." +
                            codigo.substr(16, 4) + "." + codigo.substr(20, 4) + "." +
                            codigo.substr(24, 4) + "." + codigo.substr(28, 4));
    EXPECT_EQ(TextoAutenticacao(LinhaMestre(minusculo), kV02, Destino::Espelho), agrupado);

    std::string errado = codigo;
    // Changing only the last character is enough to fail validation; each destination has its own
    // wording for the refusal.
    errado[31] = errado[31] == '0' ? '1' : '0';
    EXPECT_EQ(TextoAutenticacao(LinhaMestre(errado), kV02, Destino::Consulta),
              "Chave de Codificação Digital inválido!");
    EXPECT_EQ(TextoAutenticacao(LinhaMestre(errado), kV02, Destino::Espelho),
              "Código de Autenticação Digital inválido!");
}

TEST(TextosNota, SituacaoSoComSMaiusculo) {
    std::string m(254, ' ');
    EXPECT_EQ(TextoSituacao(m, kV02), "");
    // Only an uppercase 'S' at offset 195 marks the note as cancelled; a blank or a lowercase 's'
    // gives an empty text.
    m[195] = 's';
    EXPECT_EQ(TextoSituacao(m, kV02), "");
    m[195] = 'S';
    EXPECT_EQ(TextoSituacao(m, kV02), "Cancelado");
}

// Description, net value (Valor - Descontos + Acrescimos), base and rate: 80 characters.
TEST(TextosNota, LinhaDeItemCom80Caracteres) {
    std::string i(254, '0');
    i.replace(59, 40, "ASSINATURA B\xC1SICA                       ");
    // Value 100,00, discount 5,00 and addition 1,00, in cents: the line shows 100 - 5 + 1 = 96,00.
    i.replace(131, 33,
              "00000010000"
              "00000000500"
              "00000000100");
    i.replace(164, 11, "00000123456");
    // 1800 is read with two decimal places and printed as 18,00 followed by "%".
    i.replace(208, 4, "1800");
    const std::string linha =
        LinhaDetalhe(RegistroLocalizado(i, "SP0011207NI.001", 1), kV02, SeparadoresBrasileiros());
    EXPECT_EQ(linha,
              "ASSINATURA BÁSICA                       "
              "        96,00"
              "     1.234,56"
              "        18,00%");
    // 40 + 13 + 13 + 14 columns; the Latin-1 byte in the record comes out as UTF-8.
    EXPECT_EQ(linha.size(), 81u);  // 80 characters; "Á" takes two bytes in UTF-8

    // A non-digit in the value field makes the conversion throw instead of printing a value.
    i.replace(131, 11, "0000000000x");
    EXPECT_THROW(
        LinhaDetalhe(RegistroLocalizado(i, "SP0011207NI.001", 1), kV02, SeparadoresBrasileiros()),
        std::exception);
}

TEST(TextosNota, EnderecoDoDestinatarioComoGuardado) {
    std::string d(254, ' ');
    d.replace(63, 45, "RUA DAS FLORES");
    d.replace(108, 5, "00100");
    d.replace(113, 15, "SALA 1");
    d.replace(128, 8, "01001000");
    d.replace(136, 15, "CENTRO");
    d.replace(151, 30, "S\xC3O PAULO");
    d.replace(181, 2, "SP");
    // Each field keeps its full stored width, padding included, and fields are joined by single
    // spaces: the 45-character street, then number, then the 15-character complement.
    EXPECT_EQ(TextoLogradouro1(d, kV02),
              "RUA DAS FLORES" + std::string(31, ' ') + " 00100 SALA 1" + std::string(9, ' '));
    // Postal code, 15-character district, 30-character city and state; the Latin-1 city name comes
    // out in UTF-8.
    EXPECT_EQ(TextoLogradouro2(d, kV02), "01001000 CENTRO" + std::string(9, ' ') + " SÃO PAULO" +
                                             std::string(21, ' ') + " SP");
}
