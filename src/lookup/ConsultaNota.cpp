/*
 * Fills the lookup window's fields for a typed document number. PosicaoDoNumero turns the number
 * into a 0-based position of the set, refused outside the set's first and last numbers. MostraNota
 * reads the Mestre record at that position and fills its texts, then the address when a
 * Destinatário file is named and the item lines when an Item file is named. ConsultaNota sets the
 * issuer lines first and runs both steps inside ResultadoDe.
 */
#include "lookup/ConsultaNota.h"

#include "formats/Conversao.h"
#include "formats/Texto.h"
#include "lookup/LeiauteNota.h"
#include "lookup/LeituraNota.h"
#include "lookup/TextosNota.h"

namespace triador {
namespace {

// Converts raw CP1252 field bytes to the UTF-8 the window shows.
std::string U(std::string_view bytes) { return Cp1252ParaUtf8(bytes); }

// The texts of the Mestre record.
void PreencheMestre(const RegistroLocalizado& mestre, const LeiauteNota& l, const Separadores& sep,
                    CamposConsulta& c) {
    const std::string_view m = mestre.Linha();
    const MestreNota& f = l.mestre;
    c.EdModelo = TextoModelo(Campo(m, f.Modelo), Destino::Consulta);
    c.EdSerie = "Série " + U(Campo(m, f.Serie));
    c.EdNumero = "Nº " + TextoNumeroNota(U(Campo(m, f.Numero)));
    c.EdDestinatario = U(Campo(m, f.RazaoSocial));
    c.EdNumeroReferencia = "Nº Referência: " + U(Campo(m, f.NumeroReferencia));
    c.EdCNPJ = TextoCnpjCpf(Campo(m, f.CnpjCpf), Destino::Consulta);
    c.EdIE = "IE: " + TextoIE(Campo(m, f.UF), Campo(m, f.IE));
    c.Edemissao = "Emissão: " + TextoData(U(Campo(m, f.DataEmissao)));
    // The amounts are read through the RegistroLocalizado, so an amount that is not a number names
    // the Mestre file, record and columns.
    c.EdTotal = mestre.Valor(f.ValorTotal, sep);
    c.EdBCICMS = mestre.Valor(f.BCICMS, sep);
    c.EdICMS = mestre.Valor(f.ICMS, sep);
    c.EdIsentas = mestre.Valor(f.Isentas, sep);
    c.EdOutras = mestre.Valor(f.Outros, sep);
    // The stored number, unformatted, unlike EdNumero; it is the text the mirror later reads back
    // as its number.
    c.EdNotaFiscal = U(Campo(m, f.Numero));
    c.EdSituacao = TextoSituacao(m, l);
    c.EdHash = TextoAutenticacao(m, l, Destino::Consulta);
}

}  // namespace

std::span<const CampoNomeado<CamposConsulta>> CamposConsulta::Nomeados() {
    using C = CamposConsulta;
    // Built once on first call; Detalhe is left out because it holds many lines, not one text.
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
    // Lenient read: for example "  1005x" gives 1005, and text with no digits gives 0, which is
    // refused whenever the set's first number is above 0.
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
    // The position is checked against the Mestre file's record count, so a refusal here leaves
    // every field as it was.
    const RegistroLido mestre = LeMestre(volume, posicao);
    if (!mestre.Lido()) {
        e.fim = Recusa{mestre.recusa, TipoCaixa::Erro};
        return e;
    }
    // Set before filling, so a later item refusal still reports that the fields were filled.
    e.valor = true;
    const LeiauteNota& l = LeiauteDaNota(volume.VersaoLayout);
    const RegistroLocalizado m = NoArquivo(volume, TipoArquivo::Mestre, mestre.linha, posicao);
    PreencheMestre(m, l, sep, c);
    // The result is discarded; PercorreItens reads this field again.
    m.Inteiro(l.mestre.ReferenciaItem);  // not a number: stops here

    // Without a Destinatário file the address lines keep whatever they held before.
    if (volume.Informado(TipoArquivo::Destinatario)) {
        const std::string d = LeDestinatario(volume, posicao);
        c.EdLogradouro1 = TextoLogradouro1(d, l);
        c.EdLogradouro2 = TextoLogradouro2(d, l);
    }
    // Cleared even when no Item file is named, so a previous document's lines never remain.
    c.Detalhe.clear();
    if (volume.Informado(TipoArquivo::Item)) {
        const std::string recusa = PercorreItens(volume, m, [&](const RegistroLocalizado& item) {
            c.Detalhe.push_back(LinhaDetalhe(item, l, sep));
        });
        // The refusal comes after the Mestre and address fields and any items visited so far were
        // filled, and the value stays true.
        if (!recusa.empty()) e.fim = Recusa{recusa, TipoCaixa::Erro};
    }
    return e;
}

ResultadoConsulta ConsultaNota(const VolumeAberto& volume, const TextosEmitente& emitente,
                               std::string_view digitado, const Separadores& sep) {
    // The issuer lines are set before the number is checked, so a refused result still shows them.
    return ResultadoDe<CamposConsulta>([&](ResultadoConsulta& r) {
        r.valor.EdEEmitente = emitente.emitente;
        r.valor.EdEEndereco = emitente.endereco;
        r.valor.EdEIE = emitente.inscricao;
        const PosicaoPedida p = PosicaoDoNumero(volume, digitado);
        if (!p.Feito()) {
            r.fim = p.fim;
            return;
        }
        // Only the end state is taken; the fields were already filled in place in r.valor.
        r.fim = MostraNota(volume, p.valor, sep, r.valor).fim;
    });
}

}  // namespace triador
