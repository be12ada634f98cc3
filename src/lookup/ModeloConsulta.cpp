#include "lookup/ModeloConsulta.h"

#include "formats/Conversao.h"
#include "formats/Registros.h"
#include "formats/Texto.h"
#include "lookup/LeituraNota.h"
#include "lookup/TextosNota.h"

namespace triador {
namespace {

// Repaints the view however the handler ends: a conversion error leaves the fields filled
// so far on show.
struct AoSair {
    const std::function<void()>& f;
    ~AoSair() {
        if (f) f();
    }
};

std::string U(std::string_view bytes) { return Cp1252ParaUtf8(bytes); }

}  // namespace

ModeloConsulta::ModeloConsulta(const VolumeAberto& volume, const CamposPrincipal& principal,
                               Dialogos& dialogos, Separadores separadores)
    : volume_(volume), principal_(principal), dialogos_(dialogos), sep_(separadores) {}

void ModeloConsulta::FormActivate() {
    AoSair repinta{aoMudar};
    Reinicia();
    MostraNota(0);
}

// Emptying the fields keeps a set without a Destinatário file from showing the address of
// another set's document.
void ModeloConsulta::Reinicia() {
    campos = CamposConsulta{};
    posicaoAtual = 0;
    campos.EdEEmitente = principal_.EdEEmitente;
    campos.EdEEndereco = principal_.EdEEndereco;
    campos.EdEIE = principal_.EdEIE;
}

void ModeloConsulta::EdNotaFiscalExit() {
    AoSair repinta{aoMudar};
    const std::int64_t numero = LeituraInteiraBranda(campos.EdNotaFiscal);
    const std::string recusa = RecusaNumero(volume_, numero);
    if (!recusa.empty()) {
        dialogos_.Erro(recusa);
        return;
    }
    Posiciona(static_cast<std::int32_t>(numero - volume_.primeiraNota));
}

void ModeloConsulta::BtnfirstClick() {
    AoSair repinta{aoMudar};
    Posiciona(0);
}

void ModeloConsulta::BtnlastClick() {
    AoSair repinta{aoMudar};
    Posiciona(static_cast<std::int32_t>(volume_.ultimaNota - volume_.primeiraNota));
}

void ModeloConsulta::BtnpreviousClick() {
    AoSair repinta{aoMudar};
    if (posicaoAtual > 0)
        Posiciona(posicaoAtual - 1);
    else {
        dialogos_.Erro("Posicionada na primeira nota fiscal");
        MostraNota(posicaoAtual);
    }
}

void ModeloConsulta::BtnnextClick() {
    AoSair repinta{aoMudar};
    if (posicaoAtual < volume_.ultimaNota - volume_.primeiraNota)
        Posiciona(posicaoAtual + 1);
    else {
        dialogos_.Erro("Posicionada na última nota fiscal");
        MostraNota(posicaoAtual);
    }
}

// A position whose document is not in the Mestre file leaves the window where it was.
void ModeloConsulta::Posiciona(std::int32_t posicao) {
    const std::int32_t anterior = posicaoAtual;
    posicaoAtual = posicao;
    if (!MostraNota(posicao)) posicaoAtual = anterior;
}

bool ModeloConsulta::MostraNota(std::int32_t posicao) {
    const RegistroLido mestre = LeMestre(volume_, posicao);
    if (!mestre.Lido()) {
        dialogos_.Erro(mestre.recusa);
        return false;
    }
    const std::string& m = mestre.linha;
    CamposConsulta& c = campos;
    c.EdModelo = TextoModelo(Campo(m, Mestre::Modelo), Destino::Consulta);
    c.EdSerie = "Série " + U(Campo(m, Mestre::Serie));
    c.EdNumero = "Nº " + TextoNumeroNota(U(Campo(m, Mestre::Numero)));
    c.EdDestinatario = U(Campo(m, Mestre::RazaoSocial));
    c.EdNumeroReferencia = "Nº Referência: " + U(Campo(m, Mestre::NumeroReferencia));
    c.EdCNPJ = TextoCnpjCpf(Campo(m, Mestre::CnpjCpf), Destino::Consulta);
    c.EdIE = "IE: " + TextoIE(Campo(m, Mestre::UF), Campo(m, Mestre::IE));
    c.Edemissao = "Emissão: " + TextoData(U(Campo(m, Mestre::DataEmissao)));
    c.EdTotal = FormataValor(Campo(m, Mestre::ValorTotal), sep_);
    c.EdBCICMS = FormataValor(Campo(m, Mestre::BCICMS), sep_);
    c.EdICMS = FormataValor(Campo(m, Mestre::ICMS), sep_);
    c.EdIsentas = FormataValor(Campo(m, Mestre::Isentas), sep_);
    c.EdOutras = FormataValor(Campo(m, Mestre::Outros), sep_);
    c.EdNotaFiscal = U(Campo(m, Mestre::Numero));
    c.EdSituacao = TextoSituacao(m);
    c.EdHash = TextoAutenticacao(m, Destino::Consulta);
    TextoParaInteiro(Campo(m, Mestre::ReferenciaItem));  // not a number: stops here

    if (volume_.Informado(TipoArquivo::Destinatario)) {
        const std::string d = LeDestinatario(volume_, posicao);
        c.EdLogradouro1 = TextoLogradouro1(d);
        c.EdLogradouro2 = TextoLogradouro2(d);
    }
    c.Detalhe.clear();
    if (volume_.Informado(TipoArquivo::Item)) {
        const std::string recusa = PercorreItens(volume_, m, [&](std::string_view item) {
            c.Detalhe.push_back(LinhaDetalhe(item, sep_));
        });
        if (!recusa.empty()) dialogos_.Erro(recusa);
    }
    return true;
}

}  // namespace triador
