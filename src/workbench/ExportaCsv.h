#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "workbench/ExportaLote.h"

namespace triador {

// The CSV files of an export, in one folder: mestre.csv, item.csv and destinatario.csv with the
// columns of the database's tables, and problemas.csv with the fields kept out of them. UTF-8
// with a byte-order mark, ";" between cells, CR LF; numbers with a decimal comma, dates as
// DD/MM/AAAA, NULL as an empty cell, and every text guarded as the other CSV files are (a
// formula's first character gets an apostrophe). Each file is written under a temporary name
// beside its own and renamed by Confirma; destroyed before that, nothing is left.
class CsvExportacao {
  public:
    // Raises ErroArquivo when a file of that name in `pasta` is one of `protegidos` or may not
    // be replaced.
    CsvExportacao(const std::filesystem::path& pasta,
                  const std::vector<std::filesystem::path>& protegidos);
    ~CsvExportacao();
    CsvExportacao(const CsvExportacao&) = delete;
    CsvExportacao& operator=(const CsvExportacao&) = delete;

    void Grava(const LoteRegistros& lote);
    // Every file flushed to the disk.
    void Fecha();
    void Confirma();

    static constexpr const char* kProblemas = "problemas.csv";

  private:
    class Arquivo;
    std::vector<std::unique_ptr<Arquivo>> arquivos_;  // by TipoArquivo, then the problems
    std::string linha_;
};

}  // namespace triador
