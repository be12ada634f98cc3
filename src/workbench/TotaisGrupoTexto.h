#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formats/Campos.h"
#include "workbench/TotaisGrupo.h"

namespace triador {

// Said under a table by Situacao that has the cancelled records' group.
inline constexpr const char* kNotaCancelados = "Os documentos cancelados (S) ficam fora do total.";

// The group as the tables show it: its bytes (Windows-1252) as UTF-8.
std::string TextoGrupo(const GrupoApurado& g);

// The table's headings: the grouping's title, "Documentos", "Itens", the amounts' labels.
std::vector<std::string> CabecalhoTotais(Agrupamento por);
// One row per group, then "Total": counts and amounts with the separators, thousands grouped
// unless `agrupa` is false.
std::vector<std::vector<std::string>> LinhasTotais(const TotaisGrupos& t, const Separadores& sep,
                                                   bool agrupa = true);

// Whether the groups add up to what they are checked against, or by how much each amount
// differs (groups less reference).
std::string TextoConferencia(const TotaisGrupos& t, const Separadores& sep);

// The table in columns of characters, headings first, the check last (and the note on the
// cancelled records when they are a group): for a terminal.
std::vector<std::string> TabelaTotais(const TotaisGrupos& t, const Separadores& sep);

// The table with its cells separated by tabs, lines ended by CR LF, the check last: what the
// window copies for a spreadsheet.
std::string CopiaTotais(const TotaisGrupos& t, const Separadores& sep);

// The sets' tables as one CSV file (formats/Csv.h): amounts with a decimal comma and no
// thousands separator. With more than one set the first column names the set. Each set ends
// with its total and a line with its check.
std::string CsvTotais(std::span<const TotaisGrupos> conjuntos);

// An amount in centavos as "-12.34": a decimal point, two decimals.
std::string ValorDecimal(std::int64_t centavos);

}  // namespace triador
