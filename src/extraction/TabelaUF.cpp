/*
 * Keeps the fixed UF table and two orderings as function-local statics, built on first use and
 * returned by reference. The table follows the window's grid, and IndiceUF maps a code to its row
 * by linear search. The two orderings hold the same 27 codes as the table but differ from it and
 * from each other.
 */
#include "extraction/TabelaUF.h"

namespace triador {

const std::array<LinhaUF, kQuantidadeUF>& TabelaUF() {
    // The last field is true for AM, DF, GO, MT and MS, which get the tooltip in the window. Only
    // DF's caption carries the "(*)" mark.
    static const std::array<LinhaUF, kQuantidadeUF> tabela{{
        {"AC", "CBAC", "AC - Acre", "do AC - Acre", false},
        {"AL", "CBAL", "AL - Alagoas", "de AL - Alagoas", false},
        {"AM", "CBAM", "AM - Amazonas", "do AM - Amazonas", true},
        {"AP", "CBAP", "AP - Amapá", "do AP - Amapá", false},
        {"BA", "CBBA", "BA - Bahia", "da BA - Bahia", false},
        {"CE", "CBCE", "CE - Ceará", "da CE - Ceará", false},
        {"DF", "CBDF", "DF - Distrito Federal (*)", "do DF - Distrito Federal", true},
        {"ES", "CBES", "ES - Espírito Santo", "do ES - Espiríto Santo", false},
        {"GO", "CBGO", "GO - Goiás", "do GO - Goiás", true},
        {"MA", "CBMA", "MA - Maranhão", "do MA - Maranhão", false},
        {"MG", "CBMG", "MG - Minas Gerais", "de MG - Minas Gerais", false},
        {"MT", "CBMT", "MT - Mato Grosso", "do MT - Mato Grosso", true},
        {"MS", "CBMS", "MS - Mato Grosso do Sul", "do MS - Mato Grosso do Sul", true},
        {"PA", "CBPA", "PA - Pará", "do PA - Pará", false},
        {"PB", "CBPB", "PB - Paraíba", "da PB - Paraíba", false},
        {"PE", "CBPE", "PE - Pernambuco", "de PE - Pernambuco", false},
        {"PI", "CBPI", "PI   - Piauí", "do PI - Piauí", false},
        {"PR", "CBPR", "PR - Paraná", "do PR - Paraná", false},
        {"RJ", "CBRJ", "RJ  - Rio de Janeiro", "do RJ - Rio de Janeiro", false},
        {"RN", "CBRN", "RN - Rio Grande do Norte", "do RN - Rio Grande do Norte", false},
        {"RS", "CBRS", "RS - Rio Grande do Sul", "do RS - Rio Grande do Sul", false},
        {"RR", "CBRR", "RR - Roraima", "de RR - Roraima", false},
        {"RO", "CBRO", "RO - Rondônia", "de RO - Rondônia", false},
        {"SC", "CBSC", "SC - Santa Catarina", "de SC - Santa Catarina", false},
        {"SE", "CBSE", "SE - Sergipe", "de SE - Sergipe", false},
        {"SP", "CBSP", "SP - São Paulo", "de SP - São Paulo", false},
        {"TO", "CBTO", "TO - Tocantins", "de TO - Tocantins", false},
    }};
    return tabela;
}

// An exact, case-sensitive match over 27 rows; "rj" or an empty code gives -1.
int IndiceUF(std::string_view codigo) {
    const auto& tabela = TabelaUF();
    for (int i = 0; i < kQuantidadeUF; ++i)
        if (tabela[static_cast<std::size_t>(i)].codigo == codigo) return i;
    return -1;
}

// Differs from the table: AP before AM, MS before MT, PI before PE, RO before RR.
const std::array<std::string_view, kQuantidadeUF>& OrdemExtracao() {
    static const std::array<std::string_view, kQuantidadeUF> ordem{
        "AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
        "PB", "PI", "PE", "PR", "RJ", "RN", "RS", "RO", "RR", "SC", "SE", "SP", "TO"};
    return ordem;
}

// Differs from the table: DF before CE, MS before MT, and RO, RR, RS in that order.
const std::array<std::string_view, kQuantidadeUF>& OrdemGravacao() {
    static const std::array<std::string_view, kQuantidadeUF> ordem{
        "AC", "AL", "AM", "AP", "BA", "DF", "CE", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
        "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
    return ordem;
}

}  // namespace triador
