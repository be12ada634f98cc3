/*
 * Builds a set's summary in two ways. ResumeConjunto reads each informed data file once, the Item
 * file on a second thread, and derives counts, digests, document ends and totals.
 * FigurasDoControle takes the same figures from the control record. Both fill FigurasConjunto, so
 * the two can be compared field by field. DataIso and NomeTipo format values for display.
 */
#include "summary/ResumoConjunto.h"

#include <cerrno>

#include "formats/Conversao.h"
#include "formats/Equipe.h"
#include "formats/Erros.h"
#include "formats/MedidaArquivo.h"
#include "formats/RegistroControle.h"
#include "formats/Texto.h"

namespace triador {
namespace {

// The order in which f.arquivos lists the files.
constexpr TipoArquivo kTipos[] = {TipoArquivo::Mestre, TipoArquivo::Item,
                                  TipoArquivo::Destinatario};

// A file's place in the arrays, and the number of its bar.
int Indice(TipoArquivo tipo) { return static_cast<int>(tipo); }
constexpr bool MesmaOrdem(BarraResumo b, TipoArquivo t) {
    return static_cast<int>(b) == static_cast<int>(t);
}
// Indice serves both as an array slot and as the progress bar number passed to MedeArquivo, so the
// two enums must keep the same order.
static_assert(MesmaOrdem(BarraResumo::Mestre, TipoArquivo::Mestre) &&
              MesmaOrdem(BarraResumo::Item, TipoArquivo::Item) &&
              MesmaOrdem(BarraResumo::Destinatario, TipoArquivo::Destinatario));

// Takes the number and emission date of a Mestre record as they are written.
PontaNumeracao Ponta(std::string_view registroMestre) {
    return {std::string(Campo(registroMestre, Mestre::Numero)),
            std::string(Campo(registroMestre, Mestre::DataEmissao))};
}

// The measure's failure, raised; a Mestre file that is not there is one too.
void RelancaFalha(TipoArquivo tipo, const MedidaArquivo& m, const std::filesystem::path& caminho) {
    if (m.falha) std::rethrow_exception(m.falha);
    // A missing Item or Destinatário file is not an error; a missing Mestre file raises an "abrir"
    // error with ENOENT.
    if (!m.encontrado && tipo == TipoArquivo::Mestre)
        throw ErroArquivo(MensagemErroArquivo("abrir", caminho, ENOENT));
}

}  // namespace

const ArquivoResumo* FigurasConjunto::Arquivo(TipoArquivo tipo) const {
    for (const ArquivoResumo& a : arquivos)
        if (a.tipo == tipo) return &a;
    return nullptr;
}

ResumoConjunto ResumeConjunto(const VolumeAberto& v, Progresso* progresso, std::stop_token parar) {
    ResumoConjunto r;
    r.conjunto = v.NomeConjunto();
    r.leiaute = v.VersaoLayout;
    r.periodo = v.PeriodoReferencia;
    // The declared figures are read before any file is measured.
    if (v.TemControle()) r.controle = FigurasDoControle(v);

    const auto mede = [&v, progresso](TipoArquivo tipo, const SomasArquivo* somas,
                                      std::stop_token p) {
        return MedeArquivo(v.Caminho(tipo), TamanhoLinha(tipo, v.VersaoLayout), somas, progresso,
                           {Indice(tipo)}, std::move(p));
    };
    // The Item pass on its own thread; it stops with the run, and when the run leaves early.
    MedidaArquivo medidas[3];
    Equipe equipe(parar);
    if (v.itemInformado)
        equipe.Inicia([&](std::stop_token proprio) {
            medidas[Indice(TipoArquivo::Item)] =
                mede(TipoArquivo::Item, &SomasItem(v.VersaoLayout), std::move(proprio));
        });
    for (TipoArquivo tipo : {TipoArquivo::Mestre, TipoArquivo::Destinatario}) {
        if (!v.Informado(tipo)) continue;
        MedidaArquivo& m = medidas[Indice(tipo)];
        // Only Mestre is summed here; Destinatário gets a null sums pointer and is only counted
        // and digested.
        m = mede(tipo, tipo == TipoArquivo::Mestre ? &SomasMestre() : nullptr, parar);
        // A stop is checked before the measure's failure, so a cancelled run raises cancellation
        // rather than a read error.
        VerificaParada(parar);
        RelancaFalha(tipo, m, v.Caminho(tipo));
    }
    // Waits for the Item thread before its slot is read below.
    equipe.Junta();
    VerificaParada(parar);

    FigurasConjunto& f = r.calculado;
    for (TipoArquivo tipo : kTipos) {
        const MedidaArquivo& m = medidas[Indice(tipo)];
        if (!v.Informado(tipo)) continue;
        // This second pass reports the Item file's failure; files not informed or not found are
        // left out of the list.
        RelancaFalha(tipo, m, v.Caminho(tipo));
        if (!m.encontrado) continue;
        f.arquivos.push_back({tipo, v.NomeArquivo(tipo), m.quantidade, m.marca.tamanho, m.chave});
    }
    const MedidaArquivo& mestre = medidas[Indice(TipoArquivo::Mestre)];
    f.documentos = mestre.quantidade;
    f.cancelados = mestre.cancelados;
    // The first and last documents are set only when there are documents; otherwise they stay
    // empty.
    if (f.documentos > 0) {
        f.primeiro = Ponta(mestre.primeiro);
        f.ultimo = Ponta(mestre.ultimo);
    }
    f.mestre = SomasNomeadas<TotaisMestre<double>>(mestre);
    const MedidaArquivo& item = medidas[Indice(TipoArquivo::Item)];
    // Item totals exist only when an Item file was actually found.
    f.temItem = item.encontrado;
    if (f.temItem) f.item = SomasNomeadas<TotaisItem<double>>(item);
    return r;
}

FigurasConjunto FigurasDoControle(const VolumeAberto& v) {
    const std::string_view reg = v.RegistroControle;
    struct Declarado {
        TipoArquivo tipo;
        CampoDef chave;
        std::int64_t VolumeAberto::*quantidade;
    };
    constexpr Declarado kDeclarados[] = {
        {TipoArquivo::Mestre, Controle::ChaveMestre, &VolumeAberto::qtdeMestre},
        {TipoArquivo::Item, Controle::ChaveItem, &VolumeAberto::qtdeItem},
        {TipoArquivo::Destinatario, Controle::ChaveCadastro, &VolumeAberto::qtdeCadastro}};
    FigurasConjunto f;
    for (const Declarado& d : kDeclarados) {
        if (!v.Informado(d.tipo)) continue;
        // The size is -1 because the control record does not give one, and the digest is
        // upper-cased to compare with the calculated one.
        f.arquivos.push_back(
            {d.tipo, v.NomeArquivo(d.tipo), v.*d.quantidade, -1, Maiusculas(Campo(reg, d.chave))});
    }
    f.documentos = v.qtdeMestre;
    f.cancelados = LeituraInteiraBranda(Campo(reg, Controle::CanceladasMestre));
    f.primeiro = {std::string(Campo(reg, Controle::NumeroPrimeira)),
                  std::string(Campo(reg, Controle::DataPrimeira))};
    f.ultimo = {std::string(Campo(reg, Controle::NumeroUltima)),
                std::string(Campo(reg, Controle::DataUltima))};
    f.mestre = v.totaisMestre;
    f.item = v.totaisItem;
    f.temItem = v.itemInformado;
    return f;
}

// "20121231" becomes "2012-12-31". Any text that is not exactly eight digits, such as "2012123",
// is only converted to UTF-8.
std::string DataIso(std::string_view d) {
    const bool digitos =
        d.size() == 8 && d.find_first_not_of("0123456789") == std::string_view::npos;
    if (!digitos) return Cp1252ParaUtf8(d);
    std::string iso(d.substr(0, 4));
    iso += '-';
    iso += d.substr(4, 2);
    iso += '-';
    iso += d.substr(6, 2);
    return iso;
}

const char* NomeTipo(TipoArquivo tipo) {
    switch (tipo) {
        case TipoArquivo::Mestre:
            return "Mestre";
        case TipoArquivo::Item:
            return "Item";
        case TipoArquivo::Destinatario:
            break;
    }
    // Destinatário reaches this line, as does any value outside the three cases.
    return "Destinatário";
}

}  // namespace triador
