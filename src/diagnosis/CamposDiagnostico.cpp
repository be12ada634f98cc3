#include "diagnosis/CamposDiagnostico.h"

#include "formats/Registros.h"
#include "formats/Texto.h"

namespace triador {
namespace {

constexpr CampoNomeado kNumericosMestre[] = {
    {"Numero", Mestre::Numero},
    {"DataEmissao", Mestre::DataEmissao},
    {"ValorTotal", Mestre::ValorTotal},
    {"BCICMS", Mestre::BCICMS},
    {"ICMS", Mestre::ICMS},
    {"Isentas", Mestre::Isentas},
    {"Outros", Mestre::Outros},
    {"ReferenciaItem", Mestre::ReferenciaItem},
};

constexpr CampoNomeado kNumericosItem[] = {
    {"Numero", Item::Numero},       {"Sequencia", Item::Sequencia},   {"Valor", Item::Valor},
    {"Descontos", Item::Descontos}, {"Acrescimos", Item::Acrescimos}, {"BCICMS", Item::BCICMS},
    {"ICMS", Item::ICMS},           {"Isentas", Item::Isentas},       {"Outros", Item::Outros},
    {"Aliquota", Item::Aliquota},
};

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
