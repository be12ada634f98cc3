/*
 * Builds at compile time, for each record layout, the field tables the diagnosis checks read, and
 * picks one by version. Numericos merges the digit-only fields with the amount fields into one
 * array sorted by column. Cobre then proves, through static_assert, that these fields fill the
 * stretches exactly. Two LeiauteDiagnostico instances bundle the tables: the earlier layouts and
 * 2017. LeiauteDe hands back one of them.
 */
#include "diagnosis/LeiauteDiagnostico.h"

#include <algorithm>

#include "formats/Registros.h"
#include "formats/Registros2017.h"
#include "formats/Totais.h"

namespace triador {
namespace {

// A CampoValor gives its `campo`; any other member type gives its `registro`. Numericos can
// therefore take both kinds of amount list.
constexpr CampoDef DefDe(const CampoValor& v) { return v.campo; }
template <class Membro>
constexpr CampoDef DefDe(const Membro& m) {
    return m.registro;
}

// The digit fields and the amounts, in column order.
template <std::size_t N, class Valores>
constexpr auto Numericos(const CampoNomeado (&digitos)[N], const Valores& valores) {
    // The size is the digit count plus the tuple size of `Valores`, so `Valores` must be
    // tuple-like, such as a std::array.
    std::array<CampoNomeado, N + std::tuple_size_v<Valores>> campos{};
    std::size_t k = 0;
    for (const CampoNomeado& c : digitos) campos[k++] = c;
    // Amounts get the third member set to true, which the digit entries leave at its default.
    for (const auto& v : valores) campos[k++] = {v.nome, DefDe(v), true};
    // Sorting by starting column gives the column order the spans promise; std::sort is usable
    // here because it is constexpr from C++20 on.
    std::sort(campos.begin(), campos.end(), [](const CampoNomeado& a, const CampoNomeado& b) {
        return a.def.coluna < b.def.coluna;
    });
    return campos;
}

// Every column of the stretches belongs to one of the fields, and every field lies in one.
template <std::size_t N, std::size_t M>
constexpr bool Cobre(const std::array<CampoNomeado, N>& campos, const CampoDef (&faixas)[M]) {
    // Two tests together: each field must fit inside a single stretch, and the field widths must
    // add up to the stretch widths. For the Item stretches that is 9 + 3 + 81 = 93 columns.
    int colunasFaixas = 0, colunasCampos = 0;
    for (const CampoDef& f : faixas) colunasFaixas += f.largura;
    for (const CampoNomeado& c : campos) {
        colunasCampos += c.def.largura;
        bool dentro = false;
        for (const CampoDef& f : faixas)
            dentro |=
                c.def.coluna >= f.coluna && c.def.coluna + c.def.largura <= f.coluna + f.largura;
        if (!dentro) return false;
    }
    // With every field inside a stretch, equal totals leave no stretch column without a field,
    // provided the fields do not overlap.
    return colunasFaixas == colunasCampos;
}

constexpr CampoNomeado kDigitosMestre[] = {
    {"Numero", Mestre::Numero},
    {"DataEmissao", Mestre::DataEmissao},
    {"ReferenciaItem", Mestre::ReferenciaItem},
};
constexpr CampoNomeado kDigitosItem[] = {
    {"Numero", Item::Numero},
    {"Sequencia", Item::Sequencia},
    {"Aliquota", Item::Aliquota},
};
constexpr CampoNomeado kDigitosItem2017[] = {
    {"Numero", Item2017::Numero},
    {"Sequencia", Item2017::Sequencia},
    {"Aliquota", Item2017::Aliquota},
    {"AliquotaPIS", Item2017::AliquotaPIS},
    {"AliquotaCOFINS", Item2017::AliquotaCOFINS},
};

constexpr auto kNumericosMestre = Numericos(kDigitosMestre, TotaisMestre<std::int64_t>::kCampos);
constexpr auto kNumericosItem = Numericos(kDigitosItem, TotaisItem<std::int64_t>::kCampos);
constexpr auto kNumericosMestre2017 = Numericos(kDigitosMestre, kValoresMestre2017);
constexpr auto kNumericosItem2017 = Numericos(kDigitosItem2017, kValoresItem2017);

constexpr CampoDef kFaixasMestre[] = {{82, 8}, {95, 9}, {136, 60}, {201, 9}};
constexpr CampoDef kFaixasItem[] = {{34, 9}, {47, 3}, {132, 81}};
constexpr CampoDef kFaixasMestre2017[] = {{82, 8}, {95, 9}, {136, 60}, {201, 9}, {273, 12}};
constexpr CampoDef kFaixasItem2017[] = {{34, 9}, {47, 3}, {134, 81}, {258, 34}};
// Changing a record field or a stretch without the other stops the build here, instead of letting
// a digit check skip columns.
static_assert(Cobre(kNumericosMestre, kFaixasMestre));
static_assert(Cobre(kNumericosItem, kFaixasItem));
static_assert(Cobre(kNumericosMestre2017, kFaixasMestre2017));
static_assert(Cobre(kNumericosItem2017, kFaixasItem2017));

constexpr CampoRepetido kRepetidos[] = {
    {"CnpjCpf", Destinatario::CnpjCpf, Mestre::CnpjCpf},
    {"IE", Destinatario::IE, Mestre::IE},
    {"RazaoSocial", Destinatario::RazaoSocial, Mestre::RazaoSocial},
};
constexpr CampoRepetido kRepetidos2017[] = {
    {"CnpjCpf", Destinatario2017::CnpjCpf, Mestre2017::CnpjCpf},
    {"IE", Destinatario2017::IE, Mestre2017::IE},
    {"RazaoSocial", Destinatario2017::RazaoSocial, Mestre2017::RazaoSocial},
    {"DataEmissao", Destinatario2017::DataEmissao, Mestre2017::DataEmissao},
    {"Modelo", Destinatario2017::Modelo, Mestre2017::Modelo},
    {"Serie", Destinatario2017::Serie, Mestre2017::Serie},
    {"Numero", Destinatario2017::Numero, Mestre2017::Numero},
};

// The earlier layouts have no 2017-only fields, so documento2017 is false and the last three
// definitions are {0, 0}.
constexpr LeiauteDiagnostico kAnterior{
    kNumericosMestre,
    kNumericosItem,
    kFaixasMestre,
    kFaixasItem,
    {Item::Valor, Item::Descontos, Item::Acrescimos, Item::BCICMS, Item::ICMS, Item::Isentas,
     Item::Outros},
    Item::Situacao,
    kRepetidos,
    false,
    {0, 0},
    {0, 0},
    {0, 0},
};

constexpr LeiauteDiagnostico k2017{
    kNumericosMestre2017,
    kNumericosItem2017,
    kFaixasMestre2017,
    kFaixasItem2017,
    {Item2017::Valor, Item2017::Descontos, Item2017::Acrescimos, Item2017::BCICMS, Item2017::ICMS,
     Item2017::Isentas, Item2017::Outros},
    Item2017::Situacao,
    kRepetidos2017,
    true,
    Mestre2017::CnpjEmitente,
    Mestre2017::AnoMesReferencia,
    Item2017::AnoMesReferencia,
};

}  // namespace

// Every string other than kVersao2017, the empty one included, gets the earlier layouts' table.
const LeiauteDiagnostico& LeiauteDe(std::string_view versao) {
    return versao == kVersao2017 ? k2017 : kAnterior;
}

}  // namespace triador
