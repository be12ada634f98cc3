#include "validation/ResultadoValidacao.h"

#include <cstdio>

#include "formats/Texto.h"

namespace triador {

std::span<const CampoNomeado<CamposValidacao, CampoValidacao>> CamposValidacao::Nomeados() {
    using C = CamposValidacao;
    static const CampoNomeado<C, CampoValidacao> kCampos[] = {
        {"EdMestreQtde", &C::EdMestreQtde},
        {"EdItemQtde", &C::EdItemQtde},
        {"EdCadastroQtde", &C::EdCadastroQtde},
        {"EdHashMestre", &C::EdHashMestre},
        {"EdHashItem", &C::EdHashItem},
        {"EdHashCadastro", &C::EdHashCadastro},
        {"EdMestreVT", &C::EdMestreVT},
        {"EdItemV", &C::EdItemV},
        {"EdItemD", &C::EdItemD},
        {"EdItemA", &C::EdItemA},
        {"EdMestreBC", &C::EdMestreBC},
        {"EdItemBC", &C::EdItemBC},
        {"EdMestreICMS", &C::EdMestreICMS},
        {"EdItemICMS", &C::EdItemICMS},
        {"EdMestreIsentas", &C::EdMestreIsentas},
        {"EdItemIsentas", &C::EdItemIsentas},
        {"EdMestreOutros", &C::EdMestreOutros},
        {"EdItemOutros", &C::EdItemOutros},
    };
    return kCampos;
}

const char* NomeVeredicto(Veredicto v) {
    switch (v) {
        case Veredicto::VeredictoConfirmado:
            return "Confirmado";
        case Veredicto::VeredictoInconsistente:
            return "Inconsistente";
        case Veredicto::VeredictoControleDivergente:
            return "ControleDivergente";
        case Veredicto::Nenhum:
            break;
    }
    return "";
}

std::string TextoHora(int segundos) {
    char texto[16];
    std::snprintf(texto, sizeof texto, "%02d:%02d:%02d", segundos / 3600 % 24, segundos / 60 % 60,
                  segundos % 60);
    return texto;
}

std::string TextoDuracao(int inicio, int fim) {
    constexpr int kDia = 24 * 3600;
    return TextoHora(((fim - inicio) % kDia + kDia) % kDia);
}

std::string TextoVeredicto(const ResultadoValidacao& r) {
    const std::string t =
        "Validação concluída!\r\rProcesso de validação iniciado às : " + TextoHora(r.inicio) +
        " e concluído às : " + TextoHora(r.fim) + " duração: " + TextoDuracao(r.inicio, r.fim) +
        "\r\r";
    switch (r.veredicto) {
        case Veredicto::VeredictoInconsistente:
            return t + " Arquivos inconsistentes, verifique as ocorrêncas...";
        case Veredicto::VeredictoControleDivergente:
            return t + "O número do controle do Recibo de Entrega informado: " +
                   Cp1252ParaUtf8(r.controleInformado) +
                   " é diferente do calculado: " + r.controleCalculado;
        case Veredicto::VeredictoConfirmado:
            return t + "Confira o Número de controle do Recibo de Entrega: " + r.controleCalculado;
        case Veredicto::Nenhum:
            break;
    }
    return {};
}

}  // namespace triador
