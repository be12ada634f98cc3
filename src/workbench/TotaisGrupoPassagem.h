#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <stop_token>
#include <string>
#include <vector>

#include "formats/Campos.h"
#include "formats/Progresso.h"

namespace triador {

// How one pass reads a data file: the line length, the field that groups the records (at most
// four columns; width 0: all in one group), the status column, the amounts (side by side, at most
// seven) and what tells the records of one document apart.
struct CamposPassagem {
    int tamanhoLinha = 0;
    CampoDef grupo{1, 0};
    CampoDef situacao{1, 1};
    std::vector<CampoDef> valores;
    // Cancelled records ("S") form their own group; otherwise they are left out.
    bool agrupaCancelados = false;
    // Item: the columns (model, series, number) whose change starts the next document; width 0
    // for the Mestre, one document per record.
    CampoDef documento{1, 0};
    // Mestre: the first Item record of each document (1-based); a document's items run up to
    // the next one's, the last document's up to `itensArquivo`. Width 0: items not counted.
    CampoDef referenciaItem{1, 0};
    std::int64_t itensArquivo = 0;  // Records a thread takes at a time; 0: about 4 MB of them.
    std::int64_t registrosPorFatia = 0;
};

// One group as the pass found it: its bytes as written, the documents with a record in it, its
// records (Item) or the Item records of its documents (Mestre), and its amounts in centavos.
struct GrupoApurado {
    std::string grupo;
    bool cancelados = false;  // the cancelled records, grouped apart from the others
    std::int64_t documentos = 0, itens = 0;
    std::array<std::int64_t, 7> valores{};
};

struct Apuracao {
    std::vector<GrupoApurado> grupos;  // by their bytes
    // The records that count, all groups together but the cancelled ones; a document with
    // records in several groups counts once here.
    GrupoApurado total;
};

// Where a pass reports the bytes it has read: bar 0 of `progresso`, from `antes`.
struct AvancoPassagem {
    Progresso* progresso = nullptr;
    std::int64_t antes = 0;
};

// Reads the file once, in slices shared by both cores, and totals its records by group.
// Memory stays a few megabytes whatever the file size. An amount that is neither digits nor
// "-" then digits goes through the strict conversion: one that is not a number raises its
// error naming the file, the record and the columns (the first such record of the file). A
// stop request raises ExecucaoCancelada; a file that cannot be read raises its error.
Apuracao ApuraArquivo(const std::filesystem::path& caminho, const CamposPassagem& campos,
                      AvancoPassagem avanco = {}, std::stop_token parar = {});

}  // namespace triador
