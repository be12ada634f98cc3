#pragma once

#include <string>
#include <string_view>

namespace triador {

// A cell of the CSV files written for spreadsheet programs (";" between cells). One that a
// spreadsheet would take for a formula (starting with =, +, -, @, TAB or CR, unless a plain
// number such as "-12" or "3,50") starts with "'"; one with a ";", a quote or a line break is
// quoted.
std::string CelulaCsv(std::string_view texto);

}  // namespace triador
