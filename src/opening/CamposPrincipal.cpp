/*
 * Builds the model-and-series text shown in EdModelo from a Mestre line, and lists the main
 * window's display fields with their names. TextoModelo reads the model and series fields through
 * Campo, and DescricaoModelo turns the model code into a description. Nomeados pairs each name
 * with a member pointer, so a field can be reached by its name.
 */
#include "opening/CamposPrincipal.h"

#include "formats/Registros.h"
#include "formats/Texto.h"

namespace triador {
namespace {

// "Nota Fiscal/Conta de Energia Elétrica, modelo 06 " and its kin, blanks removed.
std::string DescricaoModelo(std::string_view modelo) {
    std::string d;
    // Only codes 06, 21 and 22 get a full description; any other code is shown inside generic
    // text.
    if (modelo == "06")
        d = "Nota Fiscal/Conta de Energia Elétrica, modelo 06 ";
    else if (modelo == "21")
        d = "Nota Fiscal de Serviços de Comunicação, modelo 21 ";
    else if (modelo == "22")
        d = "Nota Fiscal de Serviços de Telecomunicações, modelo 22 ";
    else
        d = "Notal Fiscal Modelo " + Cp1252ParaUtf8(modelo);
    // Every blank is removed, including those between words: "modelo 06 " becomes "modelo06".
    std::erase(d, ' ');
    return d;
}

}  // namespace

std::string TextoModelo(std::string_view linhaMestre) {
    // The series is appended after the blanks are removed, so ", Série " and the series field keep
    // theirs.
    return DescricaoModelo(Campo(linhaMestre, Mestre::Modelo)) + ", Série " +
           Cp1252ParaUtf8(Campo(linhaMestre, Mestre::Serie));
}

std::span<const CampoNomeado<CamposPrincipal>> CamposPrincipal::Nomeados() {
    using C = CamposPrincipal;
    // A function-local static array, so the returned span stays valid for the whole program. Its
    // rows follow the declaration order, and a new field needs a row here.
    static const CampoNomeado<C> kCampos[] = {
        {"EdEEmitente", &C::EdEEmitente},
        {"EdEEndereco", &C::EdEEndereco},
        {"EdEIE", &C::EdEIE},
        {"EdResponsavel", &C::EdResponsavel},
        {"EdTel", &C::EdTel},
        {"EdEmail", &C::EdEmail},
        {"EdModelo", &C::EdModelo},
        {"EdPeriodoEmissao", &C::EdPeriodoEmissao},
        {"EdFaixaNumeracao", &C::EdFaixaNumeracao},
        {"EdQtdeDoctosFiscais", &C::EdQtdeDoctosFiscais},
        {"EdBCICMS", &C::EdBCICMS},
        {"EdICMS", &C::EdICMS},
        {"EdIsentas", &C::EdIsentas},
        {"EdOutras", &C::EdOutras},
        {"EdTotal", &C::EdTotal},
        {"EdFuncaoControle", &C::EdFuncaoControle},
        {"EdFileControle", &C::EdFileControle},
        {"EdHashControle", &C::EdHashControle},
        {"EdValControle", &C::EdValControle},
        {"EdFuncaoMestre", &C::EdFuncaoMestre},
        {"EdFileMestre", &C::EdFileMestre},
        {"EdHashMestre", &C::EdHashMestre},
        {"EdValMestre", &C::EdValMestre},
        {"EdFuncaoItem", &C::EdFuncaoItem},
        {"EdFileItem", &C::EdFileItem},
        {"EdHashItem", &C::EdHashItem},
        {"EdValItem", &C::EdValItem},
        {"EdFuncaoCadastro", &C::EdFuncaoCadastro},
        {"EdFileCadastro", &C::EdFileCadastro},
        {"EdHashCadastro", &C::EdHashCadastro},
        {"EdValCadastro", &C::EdValCadastro},
        {"EdQtdeAdvertencia", &C::EdQtdeAdvertencia},
        {"EdControle", &C::EdControle},
        {"EdVersao", &C::EdVersao},
    };
    return kCampos;
}

}  // namespace triador
