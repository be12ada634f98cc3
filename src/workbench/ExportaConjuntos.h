#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <stop_token>
#include <string>
#include <vector>

#include "common/Resultado.h"
#include "common/VolumeAberto.h"
#include "formats/Campos.h"
#include "formats/Progresso.h"

namespace triador {

// What to do with a database already at the target.
enum class ModoBanco {
    Novo,        // refuse it
    Substitui,   // replace it (the window's save dialog asked)
    Acrescenta,  // add the sets to it; a set already there is refused
};

struct PedidoExportacao {
    std::vector<VolumeAberto> conjuntos;
    std::filesystem::path banco;  // the SQLite database; empty for none
    ModoBanco modo = ModoBanco::Novo;
    std::filesystem::path pastaCsv;  // the CSV files' folder, made when missing; empty for none
};

struct ResumoExportacao {
    int conjuntos = 0;
    std::array<std::int64_t, 3> linhas{};  // by TipoArquivo
    std::int64_t problemas = 0;
    std::int64_t Linhas() const { return linhas[0] + linhas[1] + linhas[2]; }
};
using ResultadoExportacao = Resultado<ResumoExportacao>;

// The bars of an export: records written, then indexes built.
enum BarraExportacao { kBarraRegistros, kBarraIndices, kBarrasExportacao };

// Writes the records of every set to the database and the CSV files: the sets are read on this
// thread while each output is written on one of its own. Everything appears at the end or not
// at all: a failure, a refusal or a stop (ExecucaoCancelada, raised) leaves no file of the run
// and the database already at the target as it was. Refused: no output, a set given twice, an
// existing database with ModoBanco::Novo, a file there that is no export database, a set
// already in it. A file the run reads, or one its owner protected, is never replaced (a
// failure, ErroArquivo).
ResultadoExportacao Exporta(const PedidoExportacao& pedido, Progresso* progresso = nullptr,
                            std::stop_token parar = {});

// "2 conjuntos, 1.500 registros (mestre 300, item 900, destinatário 300), 0 problemas".
std::string TextoResumo(const ResumoExportacao& r, const Separadores& sep);

}  // namespace triador
