#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "GeradorVolume.h"
#include "formats/Campos.h"
#include "formats/Registros.h"
#include "formats/Totais.h"

namespace triador::teste {

// Four documents, dated days 1 to 4 of the period's month: every amount
// of the first one negative; a positive and a larger negative line; a cancelled line in a
// document that stands; a cancelled document.
std::vector<gerador::DocumentoGerado> DocumentosResumo(const std::string& versao);

// The sums the summary must find, worked out from the documents as generated: the Mestre
// amounts over the lines not cancelled of the documents not cancelled, the Item amounts over
// every line not cancelled.
struct TotaisEsperados {
    TotaisMestre<double> mestre;
    TotaisItem<double> item;
    std::int64_t itens = 0;
};
TotaisEsperados Esperados(const std::vector<gerador::DocumentoGerado>& documentos);

// Writes `texto` over a field of record `indice` (0-based) of a data file.
void Planta(const std::filesystem::path& arquivo, TipoArquivo tipo, const std::string& versao,
            std::int64_t indice, CampoDef campo, const std::string& texto);

}  // namespace triador::teste
