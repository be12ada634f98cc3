/*
 * Routes a refusal to the dialog box its kind names; a refusal of kind Nenhuma shows nothing.
 */
#include "common/Dialogos.h"

namespace triador {

void MostraRecusa(Dialogos& dialogos, const Recusa& recusa) {
    switch (recusa.caixa) {
        case TipoCaixa::Erro:
            // Each case returns the void call, so the switch needs no break.
            return dialogos.Erro(recusa.texto);
        case TipoCaixa::Informacao:
            return dialogos.Informacao(recusa.texto);
        case TipoCaixa::Mensagem:
            return dialogos.Mensagem(recusa.texto);
        case TipoCaixa::Nenhuma:
            return;
    }
}

}  // namespace triador
