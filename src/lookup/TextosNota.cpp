/*
 * Turns raw record fields of a document into the text that the lookup and mirror windows show.
 * Fields are cut from fixed-width lines by 1-based column and width through Campo, then converted
 * from Windows-1252 to UTF-8. Destino picks between the two windows' wording where they differ.
 */
#include "lookup/TextosNota.h"

#include "formats/RegistroControle.h"
#include "formats/Registros.h"
#include "formats/Texto.h"

namespace triador {
namespace {

std::string U(std::string_view bytes) { return Cp1252ParaUtf8(bytes); }

// Characters coluna .. coluna+largura-1 of a field, as shown text.
std::string Parte(std::string_view v, int coluna, int largura) {
    return U(Campo(v, coluna, largura));
}

}  // namespace

// Only models 06, 21 and 22 have their own wording; any other code gets the generic caption.
std::string TextoModelo(std::string_view modelo, Destino destino) {
    const bool consulta = destino == Destino::Consulta;
    if (modelo == "06")
        return consulta ? "Nota Fiscal/Conta de Energia Elétrica, modelo 06 "
                        : "   Nota Fiscal/Conta de Energia Elétrica";
    if (modelo == "21")
        return consulta ? "Nota Fiscal de Serviços de Comunicação, modelo 21 "
                        : "   Nota Fiscal de Serviço de Comunicação";
    if (modelo == "22")
        return consulta ? "Nota Fiscal de Serviços de Telecomunicações, modelo 22 "
                        : "Nota Fiscal de Serviço de Telecomunicações";
    return consulta ? "Notal Fiscal Modelo " + U(modelo) : "                Nota Fiscal";
}

std::string TextoCnpjCpf(std::string_view v, Destino destino) {
    const bool consulta = destino == Destino::Consulta;
    // Fourteen zeros give only the label: the lookup's short one, or the mirror's padded one.
    if (v == "00000000000000") return consulta ? "CPF/CNPJ: " : "CPF/CNPJ     : ";
    if (v.substr(0, 3) == "000")
        return Parte(v, 1, 3) + "." + Parte(v, 4, 3) + "." + Parte(v, 7, 3) + "." +
               Parte(v, 10, 3) + "-" + Parte(v, 13, 2);
    // For example, "12345678000195" becomes "12.345.678/0001-95", with "CPF/CNPJ: " in front for
    // the lookup.
    return std::string(consulta ? "CPF/CNPJ: " : "") + Parte(v, 1, 2) + "." + Parte(v, 3, 3) + "." +
           Parte(v, 6, 3) + "/" + Parte(v, 9, 4) + "-" + Parte(v, 13, 2);
}

std::string TextoIE(std::string_view uf, std::string_view ie) {
    if (uf == "SP" && !ie.starts_with('I'))
        return Parte(ie, 1, 3) + "." + Parte(ie, 4, 3) + "." + Parte(ie, 7, 3) + "." +
               Parte(ie, 10, 3);
    return U(ie);
}

std::string TextoAutenticacao(std::string_view linhaMestre, const LeiauteNota& l, Destino destino) {
    const std::string calculada = l.autenticacaoDocumento(linhaMestre);
    // The computed code is compared with the stored one in capitals, so letter case in the file
    // does not cause a mismatch.
    if (calculada != Maiusculas(Campo(linhaMestre, l.mestre.AutenticacaoDocumento)))
        return destino == Destino::Consulta ? "Chave de Codificação Digital inválido!"
                                            : "Código de Autenticação Digital inválido!";
    // Only a code that matches is shown, and it is shown in groups.
    return TextoChaveAgrupada(calculada);
}

std::string TextoSituacao(std::string_view linhaMestre, const LeiauteNota& l) {
    return Cancelado(linhaMestre, l.mestre.Situacao) ? "Cancelado" : "";
}

std::string TextoLogradouro1(std::string_view d, const LeiauteNota& l) {
    const DestinatarioNota& c = l.destinatario;
    return U(Campo(d, c.Logradouro)) + " " + U(Campo(d, c.NumeroLogradouro)) + " " +
           U(Campo(d, c.Complemento));
}

std::string TextoLogradouro2(std::string_view d, const LeiauteNota& l) {
    const DestinatarioNota& c = l.destinatario;
    return U(Campo(d, c.CEP)) + " " + U(Campo(d, c.Bairro)) + " " + U(Campo(d, c.Municipio)) + " " +
           U(Campo(d, c.UF));
}

std::string LinhaDetalhe(const RegistroLocalizado& i, const LeiauteNota& l,
                         const Separadores& sep) {
    const ItemNota& c = l.item;
    // Same column order as the lookup's heading bar: description, net value, base and rate.
    return U(i.Texto(c.Descricao)) + i.ValorLiquido(c.ValorLiquido, sep) + i.Valor(c.BCICMS, sep) +
           i.Valor(c.Aliquota, sep) + "%";
}

}  // namespace triador
