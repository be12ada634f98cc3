#include "diagnosis/CamposDiagnostico.h"

#include <algorithm>
#include <array>

#include "formats/Registros.h"
#include "formats/Texto.h"
#include "formats/Totais.h"

namespace triador {
namespace {

// The fields of digits only; the amounts come from the tables of totals.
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

template <class Totais, std::size_t N>
constexpr auto ComValores(const CampoNomeado (&digitos)[N]) {
    std::array<CampoNomeado, N + Totais::kCampos.size()> campos{};
    std::size_t k = 0;
    for (const CampoNomeado& c : digitos) campos[k++] = c;
    for (const auto& v : Totais::kCampos) campos[k++] = {v.nome, v.registro, true};
    std::sort(campos.begin(), campos.end(), [](const CampoNomeado& a, const CampoNomeado& b) {
        return a.def.coluna < b.def.coluna;
    });
    return campos;
}

constexpr auto kNumericosMestre = ComValores<TotaisMestre<std::int64_t>>(kDigitosMestre);
constexpr auto kNumericosItem = ComValores<TotaisItem<std::int64_t>>(kDigitosItem);

constexpr CampoDef kFaixasMestre[] = {{82, 8}, {95, 9}, {136, 60}, {201, 9}};
constexpr CampoDef kFaixasItem[] = {{34, 9}, {47, 3}, {132, 81}};

}  // namespace

std::span<const CampoDef> FaixasNumericasMestre() { return kFaixasMestre; }
std::span<const CampoDef> FaixasNumericasItem() { return kFaixasItem; }

std::string Rotulo(const char* nome, CampoDef c) {
    std::string r(nome);
    r.append(" (").append(std::to_string(c.coluna));
    if (c.largura > 1) r.append(1, '-').append(std::to_string(c.coluna + c.largura - 1));
    r.append(1, ')');
    return r;
}

std::span<const CampoNomeado> NumericosMestre() { return kNumericosMestre; }
std::span<const CampoNomeado> NumericosItem() { return kNumericosItem; }

std::string TextoCampo(const char* linha, CampoDef c) {
    return Cp1252ParaUtf8(
        std::string_view(linha + c.coluna - 1, static_cast<std::size_t>(c.largura)));
}

bool DataValida(std::string_view d) {
    std::int64_t ano, mes, dia;
    if (d.size() != 8 || !LeInteiro(d.data(), 4, ano) || !LeInteiro(d.data() + 4, 2, mes) ||
        !LeInteiro(d.data() + 6, 2, dia))
        return false;
    if (ano < 1 || mes < 1 || mes > 12 || dia < 1) return false;
    static constexpr int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bissexto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
    return dia <= kDias[mes - 1] + (mes == 2 && bissexto ? 1 : 0);
}

}  // namespace triador
