#pragma once

#include <string>
#include <vector>

#include "workbench/ExportaColunas.h"
#include "workbench/ExportaSqliteBanco.h"

namespace triador {

// The database of an export:
// - "mestre", "item", "destinatario": a row per record, "conjunto" (the name of the set's
//   Mestre file) and "registro" (from 1) first, then a column per field of any layout, NULL
//   where the set's layout has none;
// - "arquivos": each data file exported; "controle": the control record of each set that has
//   one; "problemas": each field kept as NULL because its text was not what its kind asks;
// - "campos": what each column is and where it comes from in each layout;
// - the view "documentos": each Mestre record beside its Destinatário record;
// - indexes: (conjunto, registro), unique, on the three data tables; (conjunto, Numero) and UF
//   on "mestre" and "item".
// Every table has the columns of every layout from the start, so sets of any layout go into one
// database.

// Creates what is not there yet, and fills "campos" when it is empty. The indexes on
// (conjunto, registro) and (conjunto, Numero) come with the tables: the records arrive in
// their order.
void CriaEsquema(BancoSqlite& banco);
// An empty text when the database has the tables and columns above; otherwise the first
// thing missing ("a tabela mestre", "a coluna item.Valor"), for a refusal.
std::string FaltaNoEsquema(BancoSqlite& banco);

// The indexes on UF, built once the records are in: rows of every state come mixed.
std::vector<std::string> SqlIndices();

// INSERT of `registros` records at once, every column of the table in order for each.
std::string SqlInsereRegistros(const TabelaExportada& tabela, int registros);
// INSERT of a control record: "conjunto", "arquivo" (the control file), then its fields.
std::string SqlInsereControle();

// A name between double quotes.
std::string Identificador(const std::string& nome);

}  // namespace triador
