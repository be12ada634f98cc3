#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/Campos.h"
#include "formats/Registros.h"
#include "formats/TabelasLeiaute.h"

namespace triador {

// The layouts a table gathers, in this order wherever one is listed per layout.
inline constexpr std::array<std::string_view, 3> kLeiautesExportados = {kVersao01, kVersao02,
                                                                        kVersao2017};
// Its place in kLeiautesExportados; -1 for an unknown layout.
int IndiceLeiaute(std::string_view versao);

// A column of an exported table: a field under one name in one or more layouts.
struct ColunaExportada {
    std::string nome;
    TipoCampo tipo = TipoCampo::Texto;
    int casas = 0;
    // The field's place in CamposDoLeiaute of each layout; -1 where that layout has none.
    std::array<int, kLeiautesExportados.size()> campo{-1, -1, -1};
};

// The table of a data file: "conjunto" and "registro", then the fields of every layout, each
// name once. A field missing from a layout goes right after the field that comes before it
// there, so the columns keep the order of the records.
struct TabelaExportada {
    TipoArquivo tipo;
    std::string nome;  // "mestre", "item", "destinatario"
    std::vector<ColunaExportada> colunas;
};

const std::array<TabelaExportada, 3>& TabelasExportadas();
const TabelaExportada& TabelaDoArquivo(TipoArquivo tipo);

// Raises std::logic_error when a name comes with two kinds or two scales across the layouts:
// the tables above are built with it.
std::vector<ColunaExportada> UneLeiautes(TipoArquivo tipo);

// A field of the control record, a column of the table "controle".
struct CampoControleExportado {
    const char* nome;  // as in RegistroControle.h
    CampoDef def;
    TipoCampo tipo = TipoCampo::Texto;
    int casas = 0;
};
std::span<const CampoControleExportado> CamposControleExportados();

// "INTEGER" for the numbers, "TEXT" for the rest (dates as AAAA-MM-DD).
const char* TipoSql(TipoCampo tipo);
// The kind's name as the table "campos" gives it: "Texto", "Codigo", "Valor", ...
const char* NomeTipoCampo(TipoCampo tipo);
bool CampoNumerico(TipoCampo tipo);

}  // namespace triador
