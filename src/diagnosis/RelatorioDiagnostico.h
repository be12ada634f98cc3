#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "diagnosis/ResultadoDiagnostico.h"
#include "formats/Campos.h"

namespace triador {

// The kept findings as CSV for spreadsheet programs: UTF-8 with a byte-order mark, fields
// separated by ";", a header line, CR LF line ends. A cell that a spreadsheet would take for a
// formula (one starting with =, +, -, @, TAB or CR, unless a plain number) starts with "'".
std::string CsvDiagnostico(const ResultadoDiagnostico& r);
// Writes it through the safe write: never over one of `protegidos` (the set's files), and the
// file at that path stays as it was when the write fails.
void GravaCsvDiagnostico(const std::filesystem::path& caminho, const ResultadoDiagnostico& r,
                         const std::vector<std::filesystem::path>& protegidos);

// The printed report: one line per check (code, title, count, and its note when it has one),
// the total, then the kept findings of each check under its title, with how many were counted
// when fewer were kept.
std::vector<std::string> RelatorioImpresso(const ResultadoDiagnostico& r, const Separadores& sep);
// "Item 57, nota 000000012, Valor (132-142): encontrado ..., esperado ...".
std::string TextoOcorrencia(const Ocorrencia& o);

}  // namespace triador
