#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "diagnosis/ResultadoDiagnostico.h"

namespace triador {

// The kept findings as CSV for spreadsheet programs: UTF-8 with a byte-order mark, fields
// separated by ";", a header line, CR LF line ends.
std::string CsvDiagnostico(const ResultadoDiagnostico& r);
// Writes it under a temporary name in the target folder, then gives it its name.
void GravaCsvDiagnostico(const std::filesystem::path& caminho, const ResultadoDiagnostico& r);

// One line per check: code, title, count; its note after it, when it has one.
std::vector<std::string> ResumoDiagnostico(const ResultadoDiagnostico& r);
// "Item 57, nota 000000012, Valor (132-142): encontrado ..., esperado ...".
std::string TextoOcorrencia(const Ocorrencia& o);

}  // namespace triador
