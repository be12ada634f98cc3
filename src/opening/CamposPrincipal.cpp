#include "opening/CamposPrincipal.h"

namespace triador {

std::span<const CampoNomeado<CamposPrincipal>> CamposPrincipal::Nomeados() {
    using C = CamposPrincipal;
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
