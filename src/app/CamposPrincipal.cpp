/*
 * Lists every display field of CamposPrincipal by name, once writable and once read-only, from one
 * X-macro so that both lists hold the same fields in the same order. Each pair points into the
 * object, so a list is valid only while that object lives. A field left out of TRIADOR_CAMPOS
 * appears in neither list.
 */
#include "app/CamposPrincipal.h"

namespace triador {

#define TRIADOR_CAMPOS(X)                                                                          \
    X(EdEEmitente)                                                                                 \
    X(EdEEndereco) X(EdEIE) X(EdResponsavel) X(EdTel) X(EdEmail) X(EdModelo) X(EdPeriodoEmissao)   \
        X(EdFaixaNumeracao) X(EdQtdeDoctosFiscais) X(EdBCICMS) X(EdICMS) X(EdIsentas) X(EdOutras)  \
            X(EdTotal) X(EdFuncaoControle) X(EdFileControle) X(EdHashControle) X(EdValControle)    \
                X(EdFuncaoMestre) X(EdFileMestre) X(EdHashMestre) X(EdValMestre) X(EdFuncaoItem)   \
                    X(EdFileItem) X(EdHashItem) X(EdValItem) X(EdFuncaoCadastro) X(EdFileCadastro) \
                        X(EdHashCadastro) X(EdValCadastro) X(EdQtdeAdvertencia) X(EdControle)      \
                            X(EdVersao)

std::vector<std::pair<const char*, std::string*>> CamposPrincipal::Lista() {
#define X(nome) {#nome, &nome},
    return {TRIADOR_CAMPOS(X)};
#undef X
}

std::vector<std::pair<const char*, const std::string*>> CamposPrincipal::Lista() const {
#define X(nome) {#nome, &nome},
    return {TRIADOR_CAMPOS(X)};
#undef X
}

#undef TRIADOR_CAMPOS

}  // namespace triador
