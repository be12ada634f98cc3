/*
 * Helpers that findings use to describe fields: a label with the field's column range, the field's
 * bytes as UTF-8, and a check that an AAAAMMDD date is a real calendar day.
 */
#include "diagnosis/CamposDiagnostico.h"

#include "formats/Texto.h"

namespace triador {

std::string Rotulo(const char* nome, CampoDef c) {
    std::string r(nome);
    r.append(" (").append(std::to_string(c.coluna));
    // Columns are 1-based and inclusive: column 132 with width 11 gives "Valor (132-142)", and
    // width 1 gives "(213)".
    if (c.largura > 1) r.append(1, '-').append(std::to_string(c.coluna + c.largura - 1));
    r.append(1, ')');
    return r;
}

std::string TextoCampo(const char* linha, CampoDef c) {
    // coluna is 1-based, hence the -1; the width comes from the CampoDef, not from the line's
    // length.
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
    // Gregorian rule: 1900 is not a leap year and 2000 is, so "20240229" passes and "20230229"
    // fails.
    const bool bissexto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
    return dia <= kDias[mes - 1] + (mes == 2 && bissexto ? 1 : 0);
}

}  // namespace triador
