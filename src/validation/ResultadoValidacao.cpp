/*
 * Holds the name table for the eighteen validation fields and the verdict texts. Nomeados returns
 * a static array built once, so its span stays valid for the rest of the program. NomeVeredicto
 * gives the short name and TextoVeredicto the dialog text; both are empty for Nenhum.
 */
#include "validation/ResultadoValidacao.h"

#include "formats/Texto.h"

namespace triador {

std::span<const CampoNomeado<CamposValidacao, CampoValidacao>> CamposValidacao::Nomeados() {
    using C = CamposValidacao;
    // The sum rows interleave Mestre and Item by row, matching the grid's rows read left to right:
    // VT and V, then D, A, BC, ICMS, Isentas and Outros.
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

std::string TextoVeredicto(const ResultadoValidacao& r) {
    // The heading, the timing text and the verdict line are separated by "\r\r". The duration is
    // fim − inicio in seconds; for example, 3600 and 3725 give 125.
    const std::string t = "Validação concluída!\r\r" +
                          TextoHorario("validação", {r.inicio, r.fim, r.fim - r.inicio}) + "\r\r";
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
