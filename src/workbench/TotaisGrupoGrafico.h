#pragma once

#include <cstddef>
#include <string>

#include "formats/Campos.h"
#include "page/DocumentoPagina.h"
#include "workbench/TotaisGrupo.h"

namespace triador {

// A group as the window and the pages label it: as written, or "(em branco)" when blank.
std::string RotuloGrupo(const GrupoApurado& g);

// The bar chart of amount `valor` (in the order of ValoresTotalizados) by group: a row per
// group with its label, a bar from the zero line (to the left for a negative amount, lighter
// for the cancelled records) and the amount with the separators. Drawn on the page being built
// across `largura` page units from (x, y); returns its height.
int DesenhaGraficoTotais(DocumentoPagina& doc, int x, int y, int largura, const TotaisGrupos& t,
                         std::size_t valor, const Separadores& sep);

// The chart alone on a page of its own, 1000 units wide and as tall as it grows (at least as
// 28 groups need): what the window shows, drawn as the printed page draws it.
void MontaGraficoTotais(DocumentoPagina& doc, const TotaisGrupos& t, std::size_t valor,
                        const Separadores& sep);

// The printed report on A4 pages, 10 mm from the edges: the title and the set, the table (the
// header again on each page), the check, then the chart, on a page of its own when it does not
// fit under the table.
void MontaPaginasTotais(DocumentoPagina& doc, const TotaisGrupos& t, std::size_t valor,
                        const Separadores& sep);

}  // namespace triador
