#include "lookup/ConsultaNota.h"

#include "formats/Conversao.h"
#include "formats/Registros.h"
#include "formats/Texto.h"
#include "lookup/LeituraNota.h"
#include "lookup/TextosNota.h"

namespace triador {
namespace {

std::string U(std::string_view bytes) { return Cp1252ParaUtf8(bytes); }

// The texts of the Mestre record.
void PreencheMestre(const RegistroLocalizado& mestre, const Separadores& sep, CamposConsulta& c) {
    const std::string_view m = mestre.Linha();
    c.EdModelo = TextoModelo(Campo(m, Mestre::Modelo), Destino::Consulta);
    c.EdSerie = "Série " + U(Campo(m, Mestre::Serie));
    c.EdNumero = "Nº " + TextoNumeroNota(U(Campo(m, Mestre::Numero)));
    c.EdDestinatario = U(Campo(m, Mestre::RazaoSocial));
    c.EdNumeroReferencia = "Nº Referência: " + U(Campo(m, Mestre::NumeroReferencia));
    c.EdCNPJ = TextoCnpjCpf(Campo(m, Mestre::CnpjCpf), Destino::Consulta);
    c.EdIE = "IE: " + TextoIE(Campo(m, Mestre::UF), Campo(m, Mestre::IE));
    c.Edemissao = "Emissão: " + TextoData(U(Campo(m, Mestre::DataEmissao)));
    c.EdTotal = mestre.Valor(Mestre::ValorTotal, sep);
    c.EdBCICMS = mestre.Valor(Mestre::BCICMS, sep);
    c.EdICMS = mestre.Valor(Mestre::ICMS, sep);
    c.EdIsentas = mestre.Valor(Mestre::Isentas, sep);
    c.EdOutras = mestre.Valor(Mestre::Outros, sep);
    c.EdNotaFiscal = U(Campo(m, Mestre::Numero));
    c.EdSituacao = TextoSituacao(m);
    c.EdHash = TextoAutenticacao(m, Destino::Consulta);
}

}  // namespace

std::span<const CampoNomeado<CamposConsulta>> CamposConsulta::Nomeados() {
    using C = CamposConsulta;
    static const CampoNomeado<C> kCampos[] = {
        {"EdEEmitente", &C::EdEEmitente},
        {"EdEEndereco", &C::EdEEndereco},
        {"EdEIE", &C::EdEIE},
        {"EdModelo", &C::EdModelo},
        {"EdSerie", &C::EdSerie},
        {"EdNumero", &C::EdNumero},
        {"Edemissao", &C::Edemissao},
        {"EdDestinatario", &C::EdDestinatario},
        {"EdNumeroReferencia", &C::EdNumeroReferencia},
        {"EdCNPJ", &C::EdCNPJ},
        {"EdIE", &C::EdIE},
        {"EdLogradouro1", &C::EdLogradouro1},
        {"EdLogradouro2", &C::EdLogradouro2},
        {"EdBCICMS", &C::EdBCICMS},
        {"EdICMS", &C::EdICMS},
        {"EdIsentas", &C::EdIsentas},
        {"EdOutras", &C::EdOutras},
        {"EdTotal", &C::EdTotal},
        {"EdHash", &C::EdHash},
        {"EdSituacao", &C::EdSituacao},
        {"EdNotaFiscal", &C::EdNotaFiscal},
    };
    return kCampos;
}

PosicaoPedida PosicaoDoNumero(const VolumeAberto& volume, std::string_view digitado) {
    const std::int64_t numero = LeituraInteiraBranda(digitado);
    PosicaoPedida p;
    const std::string recusa = RecusaNumero(volume, numero);
    if (!recusa.empty())
        p.fim = Recusa{recusa, TipoCaixa::Erro};
    else
        p.valor = static_cast<std::int32_t>(numero - volume.primeiraNota);
    return p;
}

ExibicaoNota MostraNota(const VolumeAberto& volume, std::int32_t posicao, const Separadores& sep,
                        CamposConsulta& c) {
    ExibicaoNota e;
    const RegistroLido mestre = LeMestre(volume, posicao);
    if (!mestre.Lido()) {
        e.fim = Recusa{mestre.recusa, TipoCaixa::Erro};
        return e;
    }
    e.valor = true;
    const RegistroLocalizado m = NoArquivo(volume, TipoArquivo::Mestre, mestre.linha, posicao);
    PreencheMestre(m, sep, c);
    m.Inteiro(Mestre::ReferenciaItem);  // not a number: stops here

    if (volume.Informado(TipoArquivo::Destinatario)) {
        const std::string d = LeDestinatario(volume, posicao);
        c.EdLogradouro1 = TextoLogradouro1(d);
        c.EdLogradouro2 = TextoLogradouro2(d);
    }
    c.Detalhe.clear();
    if (volume.Informado(TipoArquivo::Item)) {
        const std::string recusa = PercorreItens(volume, m, [&](const RegistroLocalizado& item) {
            c.Detalhe.push_back(LinhaDetalhe(item, sep));
        });
        if (!recusa.empty()) e.fim = Recusa{recusa, TipoCaixa::Erro};
    }
    return e;
}

ResultadoConsulta ConsultaNota(const VolumeAberto& volume, const TextosEmitente& emitente,
                               std::string_view digitado, const Separadores& sep) {
    return ResultadoDe<CamposConsulta>([&](ResultadoConsulta& r) {
        r.valor.EdEEmitente = emitente.emitente;
        r.valor.EdEEndereco = emitente.endereco;
        r.valor.EdEIE = emitente.inscricao;
        const PosicaoPedida p = PosicaoDoNumero(volume, digitado);
        if (!p.Feito()) {
            r.fim = p.fim;
            return;
        }
        r.fim = MostraNota(volume, p.valor, sep, r.valor).fim;
    });
}

}  // namespace triador
