/*
 * Turns a ResumoConjunto into Figura rows for the summary window and the command line. Montagem
 * reads each figure through an accessor that returns an optional value, from the calculated side
 * and, when a control record exists, from the declared side. It compares the raw values before
 * formatting them. Rows are added in a fixed order: counts, the first and last document, the
 * Mestre totals, the Item totals when either side has an Item file, and then, only with a control
 * record, each file's record count and digest.
 */
#include "summary/FigurasResumo.h"

#include <optional>

#include "formats/Texto.h"

namespace triador {
namespace {

// Text shown for a side that lacks the value, for example an Item total when no Item file was
// read.
constexpr const char* kAusente = "ausente";

// The captions of the totals, in the order of TotaisMestre and TotaisItem.
constexpr const char* kRotulosMestre[] = {"Valor Total", "Base de Cálculo do ICMS", "ICMS",
                                          "Isentas e Não Tributadas", "Outros"};
constexpr const char* kRotulosItem[] = {"Valor",
                                        "Descontos",
                                        "Acréscimos e Despesas Acessórias",
                                        "Base de Cálculo do ICMS",
                                        "ICMS",
                                        "Isentas e Não Tributadas",
                                        "Outros"};
// Ties the caption count to the field count, so a total added without a caption fails to compile.
static_assert(std::size(kRotulosMestre) == TotaisMestre<double>::kCampos.size());
static_assert(std::size(kRotulosItem) == TotaisItem<double>::kCampos.size());

// A document's number or date as written; nothing shown for a set without documents.
std::string Numero(const std::string& nove) {
    // An empty number or date, as in a set without documents, stays empty instead of going through
    // the formatter.
    return nove.empty() ? std::string() : Cp1252ParaUtf8(TextoNumeroNota(nove));
}
std::string Data(const std::string& aaaammdd) {
    return aaaammdd.empty() ? std::string() : Cp1252ParaUtf8(TextoData(aaaammdd));
}

// Builds the figures from both sides, comparing values before they are shown.
class Montagem {
  public:
    // declarado_ is null without a control record; each use below checks it, except Arquivos,
    // which is only called when TemDeclarado is true.
    Montagem(const ResumoConjunto& r, const Separadores& sep)
        : calculado_(r.calculado), declarado_(r.controle ? &*r.controle : nullptr), sep_(sep) {}

    // `le` gives a side's value, or nothing when that side lacks it; `mostra` its text.
    template <class Le, class Mostra>
    void Acrescenta(std::string chave, std::string rotulo, Le le, Mostra mostra) {
        // Both sides are compared as optionals before any text is made. Two missing values match,
        // while a missing value against a present one diverges. Doubles are compared exactly, so
        // 100.0 against 100.0 matches but 100.0 against 100.5 diverges.
        const auto a = le(calculado_);
        // Without a control record the declared text stays empty and the row never diverges.
        Figura f{std::move(chave), std::move(rotulo), a ? mostra(*a) : kAusente, "", false};
        if (declarado_) {
            const auto b = le(*declarado_);
            f.declarado = b ? mostra(*b) : kAusente;
            f.diverge = a != b;
        }
        figuras_.push_back(std::move(f));
    }

    // Counts always exist on both sides and are formatted with no decimals.
    void Quantidade(std::string chave, std::string rotulo, std::int64_t FigurasConjunto::*membro) {
        Acrescenta(
            std::move(chave), std::move(rotulo),
            [membro](const FigurasConjunto& f) { return std::optional(f.*membro); },
            [this](std::int64_t n) { return FormataNumero(n, 0, sep_); });
    }

    // `qual`: "primeiro" or "último".
    void Ponta(const std::string& chave, const std::string& qual,
               PontaNumeracao FigurasConjunto::*ponta) {
        // Each end gives two rows, keyed for example "primeiro.numero" and "primeiro.emissao".
        // Empty strings on both sides count as equal.
        Acrescenta(
            chave + ".numero", "Número do " + qual + " documento",
            [ponta](const FigurasConjunto& f) { return std::optional((f.*ponta).numero); }, Numero);
        Acrescenta(
            chave + ".emissao", "Emissão do " + qual + " documento",
            [ponta](const FigurasConjunto& f) { return std::optional((f.*ponta).emissao); }, Data);
    }

    // The totals of one file; `tem` tells whether a side has them.
    template <class T, std::size_t N>
    void Totais(const char* arquivo, T FigurasConjunto::*totais, const char* const (&rotulos)[N],
                bool (*tem)(const FigurasConjunto&)) {
        // Keys look like "totais.Mestre.ICMS" and labels like "Mestre - ICMS". A side for which
        // tem returns false shows "ausente".
        for (std::size_t k = 0; k < N; ++k) {
            const auto membro = T::kCampos[k].membro;
            Acrescenta(
                std::string("totais.") + arquivo + "." + T::kCampos[k].nome,
                std::string(arquivo) + " - " + rotulos[k],
                [=](const FigurasConjunto& f) {
                    return tem(f) ? std::optional((f.*totais).*membro) : std::nullopt;
                },
                [this](double centavos) { return FormataCentavos(centavos, sep_); });
        }
    }

    // Each file's record count and digest, where either side has the file.
    void Arquivos() {
        // Relies on declarado_ being non-null. A file that neither side has gets no rows.
        for (TipoArquivo tipo :
             {TipoArquivo::Mestre, TipoArquivo::Item, TipoArquivo::Destinatario}) {
            if (!calculado_.Arquivo(tipo) && !declarado_->Arquivo(tipo)) continue;
            const std::string nome = NomeTipo(tipo);
            // The key drops the accent of "Destinatário" while the label keeps it, so JSON keys
            // stay ASCII.
            const std::string chave = std::string("arquivos.") +
                                      (tipo == TipoArquivo::Destinatario ? "Destinatario" : nome);
            Acrescenta(
                chave + ".registros", nome + " - registros",
                [tipo](const FigurasConjunto& f) {
                    const ArquivoResumo* a = f.Arquivo(tipo);
                    return a ? std::optional(a->registros) : std::nullopt;
                },
                [this](std::int64_t n) { return FormataNumero(n, 0, sep_); });
            Acrescenta(
                chave + ".md5", nome + " - MD5",
                [tipo](const FigurasConjunto& f) {
                    const ArquivoResumo* a = f.Arquivo(tipo);
                    // Digests are compared as the stored strings. The declared side is upper-cased
                    // when it is read, to match the calculated digest.
                    return a ? std::optional(a->md5) : std::nullopt;
                },
                [](const std::string& md5) { return Cp1252ParaUtf8(md5); });
        }
    }

    bool TemDeclarado() const { return declarado_ != nullptr; }
    bool AlgumItem() const { return calculado_.temItem || (declarado_ && declarado_->temItem); }
    // Moves the rows out, so it is the last call, made on an rvalue.
    std::vector<Figura> Figuras() && { return std::move(figuras_); }

  private:
    const FigurasConjunto& calculado_;
    const FigurasConjunto* declarado_;
    const Separadores& sep_;
    std::vector<Figura> figuras_;
};

}  // namespace

std::vector<Figura> FigurasResumo(const ResumoConjunto& resumo, const Separadores& sep) {
    Montagem m(resumo, sep);
    m.Quantidade("documentos", "Documentos", &FigurasConjunto::documentos);
    m.Quantidade("cancelados", "Documentos cancelados", &FigurasConjunto::cancelados);
    m.Ponta("primeiro", "primeiro", &FigurasConjunto::primeiro);
    m.Ponta("ultimo", "último", &FigurasConjunto::ultimo);
    // Mestre totals are present on both sides, since tem always returns true.
    m.Totais("Mestre", &FigurasConjunto::mestre, kRotulosMestre,
             [](const FigurasConjunto&) { return true; });
    // Item rows appear when either side has an Item file; the side without one shows "ausente".
    if (m.AlgumItem())
        m.Totais("Item", &FigurasConjunto::item, kRotulosItem,
                 [](const FigurasConjunto& f) { return f.temItem; });
    if (m.TemDeclarado()) m.Arquivos();
    return std::move(m).Figuras();
}

// Stays zero without a control record, because no row is then marked as diverging.
std::size_t Divergencias(const std::vector<Figura>& figuras) {
    std::size_t n = 0;
    for (const Figura& f : figuras) n += f.diverge ? 1 : 0;
    return n;
}

}  // namespace triador
