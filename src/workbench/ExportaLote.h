#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <vector>

#include "common/VolumeAberto.h"
#include "formats/Registros.h"
#include "workbench/ExportaValores.h"

namespace triador {

// A set on its way to the tables; its rows are keyed by the name of its Mestre file.
struct ConjuntoExportado {
    std::string nome;
    const VolumeAberto* volume = nullptr;
};

// A field that could not be read as its kind asks: its text stays here, its cell is NULL.
// Without a field, the bytes after the last whole record of the file.
struct ProblemaCampo {
    std::int64_t registro = 0;
    std::string campo;
    std::string texto;  // UTF-8
};

// A data file once read to its end.
struct ArquivoExportado {
    std::string nome, leiaute, periodo, md5;
    std::int64_t registros = 0, bytes = 0;
};

// Records of one data file read and converted, a few thousand at a time, from the reader to
// each destination (the database, the CSV files). Cells row by row, one per column of the
// file's table after "conjunto" and "registro".
struct LoteRegistros {
    const ConjuntoExportado* conjunto = nullptr;
    TipoArquivo tipo = TipoArquivo::Mestre;
    int leiaute = 0;            // in kLeiautesExportados
    std::int64_t primeiro = 1;  // number of its first record in the file, from 1
    std::size_t registros = 0;
    std::size_t colunas = 0;
    std::string lido;  // the records' bytes
    std::string convertidos;
    std::vector<Celula> celulas;
    std::vector<ProblemaCampo> problemas;
    bool inicioConjunto = false;  // the first of its set
    bool fimArquivo = false;      // the last of its file: `arquivo` is filled
    ArquivoExportado arquivo;

    const Celula* Registro(std::size_t i) const { return celulas.data() + i * colunas; }
    std::string_view Texto(const Celula& c) const { return TextoCelula(c, lido, convertidos); }
};

// A fixed number of batches, reused: what bounds the memory of a run. A batch taken goes back
// once every destination has let it go.
class PoolLotes {
  public:
    explicit PoolLotes(std::size_t quantidade);
    // A free batch, emptied; waits while every one is in use. Raises ExecucaoCancelada on a stop.
    std::shared_ptr<LoteRegistros> Toma(std::stop_token parar);

  private:
    void Devolve(LoteRegistros* lote);

    std::mutex trava_;
    std::condition_variable_any livre_;
    std::vector<std::unique_ptr<LoteRegistros>> lotes_;
    std::vector<LoteRegistros*> livres_;  // under trava_
};

// The batches a destination has still to take, in the reader's order.
class FilaLotes {
  public:
    void Poe(std::shared_ptr<const LoteRegistros> lote);
    void Fecha();  // the reader is done
    // The next batch; null once closed and empty. Raises ExecucaoCancelada on a stop.
    std::shared_ptr<const LoteRegistros> Tira(std::stop_token parar);

  private:
    std::mutex trava_;
    std::condition_variable_any chegou_;
    std::deque<std::shared_ptr<const LoteRegistros>> fila_;  // under trava_
    bool fechada_ = false;                                   // under trava_
};

using EntregaLote = std::function<void(std::shared_ptr<const LoteRegistros>)>;

// Reads one data file of a set to its end, whole records, converting every field through its
// layout, and digests it on the way. At least one batch, the last with fimArquivo.
void LeArquivoExportado(const ConjuntoExportado& conjunto, TipoArquivo tipo, bool inicioConjunto,
                        PoolLotes& pool, const EntregaLote& entrega, std::stop_token parar);

}  // namespace triador
