#include "validation/ResultadoValidacao.h"

#include <cstdio>

#include "formats/Texto.h"

namespace triador {

std::vector<std::pair<const char*, CampoValidacao*>> CamposValidacao::Lista() {
    return {{"EdMestreQtde", &EdMestreQtde},
            {"EdItemQtde", &EdItemQtde},
            {"EdCadastroQtde", &EdCadastroQtde},
            {"EdHashMestre", &EdHashMestre},
            {"EdHashItem", &EdHashItem},
            {"EdHashCadastro", &EdHashCadastro},
            {"EdMestreVT", &EdMestreVT},
            {"EdItemV", &EdItemV},
            {"EdItemD", &EdItemD},
            {"EdItemA", &EdItemA},
            {"EdMestreBC", &EdMestreBC},
            {"EdItemBC", &EdItemBC},
            {"EdMestreICMS", &EdMestreICMS},
            {"EdItemICMS", &EdItemICMS},
            {"EdMestreIsentas", &EdMestreIsentas},
            {"EdItemIsentas", &EdItemIsentas},
            {"EdMestreOutros", &EdMestreOutros},
            {"EdItemOutros", &EdItemOutros}};
}

std::vector<std::pair<const char*, const CampoValidacao*>> CamposValidacao::Lista() const {
    std::vector<std::pair<const char*, const CampoValidacao*>> lista;
    for (const auto& [nome, campo] : const_cast<CamposValidacao*>(this)->Lista())
        lista.emplace_back(nome, campo);
    return lista;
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
