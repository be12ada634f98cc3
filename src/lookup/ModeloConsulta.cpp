/*
 * Drives the lookup window's state. Each handler moves posicaoAtual within 0..ultimaNota -
 * primeiraNota, fills campos through MostraNota and reports the outcome through the dialogs.
 * FormActivate and the navigation handlers build an AoSair guard first, so observers are notified
 * however the handler leaves. Posiciona keeps a new position only when Mostra reports success and
 * otherwise restores the previous one.
 */
#include "lookup/ModeloConsulta.h"

namespace triador {
namespace {

// Repaints the view however the handler ends: a conversion error leaves the fields filled
// so far on show.
struct AoSair {
    const Observavel& modelo;
    // Runs when the handler's scope unwinds, by return or by exception, so the notification
    // follows every field change the handler made.
    ~AoSair() { modelo.Notifica(); }
};

}  // namespace

ModeloConsulta::ModeloConsulta(const VolumeAberto& volume, Dialogos& dialogos,
                               Separadores separadores)
    : volume_(volume), dialogos_(dialogos), sep_(separadores) {}

void ModeloConsulta::FormActivate() {
    AoSair repinta{*this};
    // Reinicia clears the fields and the position before the document at position 0 is shown.
    Reinicia();
    Mostra(0);
}

// Emptying the fields keeps a set without a Destinatário file from showing the address of
// another set's document.
void ModeloConsulta::Reinicia() {
    campos = CamposConsulta{};
    posicaoAtual = 0;
    const TextosEmitente e = Emitente(volume_);
    campos.EdEEmitente = e.emitente;
    campos.EdEEndereco = e.endereco;
    campos.EdEIE = e.inscricao;
}

void ModeloConsulta::EdNotaFiscalExit() {
    AoSair repinta{*this};
    const PosicaoPedida p = PosicaoDoNumero(volume_, campos.EdNotaFiscal);
    // A lookup that did not finish reports its outcome and leaves the current position as it was.
    if (!p.Feito()) return MostraFim(dialogos_, p);
    Posiciona(p.valor);
}

void ModeloConsulta::BtnfirstClick() {
    AoSair repinta{*this};
    Posiciona(0);
}

void ModeloConsulta::BtnlastClick() {
    AoSair repinta{*this};
    // Positions are offsets from primeiraNota. For example, first 1000 and last 1049 give the last
    // position 49.
    Posiciona(static_cast<std::int32_t>(volume_.ultimaNota - volume_.primeiraNota));
}

void ModeloConsulta::BtnpreviousClick() {
    AoSair repinta{*this};
    if (posicaoAtual > 0) return Posiciona(posicaoAtual - 1);
    dialogos_.Erro("Posicionada na primeira nota fiscal");
    // The current document is read and shown again, so the fields are refreshed even though the
    // position stays.
    Mostra(posicaoAtual);
}

void ModeloConsulta::BtnnextClick() {
    AoSair repinta{*this};
    if (posicaoAtual < volume_.ultimaNota - volume_.primeiraNota)
        return Posiciona(posicaoAtual + 1);
    dialogos_.Erro("Posicionada na última nota fiscal");
    Mostra(posicaoAtual);
}

void ModeloConsulta::Posiciona(std::int32_t posicao) {
    const std::int32_t anterior = posicaoAtual;
    posicaoAtual = posicao;
    // Mostra returns false when the document could not be shown, and the earlier position comes
    // back.
    if (!Mostra(posicao)) posicaoAtual = anterior;
}

bool ModeloConsulta::Mostra(std::int32_t posicao) {
    const ExibicaoNota e = MostraNota(volume_, posicao, sep_, campos);
    // The outcome is reported before returning, so a failure message appears whatever the caller
    // does with the result.
    MostraFim(dialogos_, e);
    return e.valor;
}

}  // namespace triador
