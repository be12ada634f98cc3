#pragma once

#include <span>
#include <string>
#include <string_view>

namespace triador {

// The CSV files the program writes for spreadsheet programs: UTF-8 with a byte-order mark,
// fields separated by ";", CR LF line ends.
inline constexpr std::string_view kBomUtf8 = "\xEF\xBB\xBF";

// One cell. A cell that a spreadsheet would take for a formula (one starting with =, +, -, @,
// TAB or CR, unless a plain number such as "-12" or "3,50") gets an apostrophe first; one with
// a separator, a quote or a line break is quoted.
std::string CelulaCsv(std::string_view texto);
// A line of cells, each through CelulaCsv, with its CR LF.
std::string LinhaCsv(std::span<const std::string> celulas);

}  // namespace triador
