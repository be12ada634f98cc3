/*
 * Fills the main window's digest and Mestre total fields from a summary, for a set opened without
 * a control record. Each field is written from the calculated figures, just as a control record
 * would have filled it.
 */
#include "summary/CamposResumo.h"

namespace triador {

bool AberturaPedeResumo(const VolumeAberto& volume) { return volume.porDados; }

void MostraResumo(const ResumoConjunto& r, const Separadores& sep, CamposPrincipal& c) {
    // A set with a control record keeps the values that the record's Open already placed.
    if (r.controle) return;
    using C = CamposPrincipal;
    const std::pair<TipoArquivo, std::string C::*> chaves[] = {
        {TipoArquivo::Mestre, &C::EdHashMestre},
        {TipoArquivo::Item, &C::EdHashItem},
        {TipoArquivo::Destinatario, &C::EdHashCadastro}};
    for (const auto& [tipo, campo] : chaves) {
        const ArquivoResumo* a = r.calculado.Arquivo(tipo);
        // A file not read leaves an empty digest rather than the one from an earlier set.
        c.*campo = a ? a->md5 : std::string();
    }
    // Aligned as the Open shows the control record's totals.
    using T = TotaisMestre<double>;
    const std::pair<double T::*, std::string C::*> totais[] = {{&T::ValorTotal, &C::EdTotal},
                                                               {&T::BCICMS, &C::EdBCICMS},
                                                               {&T::ICMS, &C::EdICMS},
                                                               {&T::Isentas, &C::EdIsentas},
                                                               {&T::Outros, &C::EdOutras}};
    // Each total is right-aligned to 13 characters without being cut.
    for (const auto& [total, campo] : totais)
        c.*campo = AlinhaDireitaSemCorte(FormataCentavos(r.calculado.mestre.*total, sep), 13);
}

}  // namespace triador
