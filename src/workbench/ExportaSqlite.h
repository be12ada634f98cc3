#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "formats/Progresso.h"
#include "formats/TemporariosAnotados.h"
#include "workbench/EscoaArquivo.h"
#include "workbench/ExportaLote.h"
#include "workbench/ExportaSqliteBanco.h"

namespace triador {

// The database an export writes: a temporary file beside the target, loaded in one transaction
// with no journal, its indexes on UF built at the end, flushed to the disk, and renamed over the
// target only by Confirma. Destroyed before that, it takes its temporary file with it.
class BancoExportacao {
  public:
    // With `copiaExistente`, the database already at `destino` is copied into the temporary file
    // first, so the new sets join it; the tables are made unless it is refused (Recusa).
    // SQLite's temporary files go to the target's folder.
    BancoExportacao(const std::filesystem::path& destino, bool copiaExistente,
                    std::stop_token parar);
    ~BancoExportacao();
    BancoExportacao(const BancoExportacao&) = delete;
    BancoExportacao& operator=(const BancoExportacao&) = delete;

    // Why the file at the target cannot take the sets (not SQLite, not one of ours); empty
    // when it can.
    const std::string& Recusa() const { return recusa_; }
    // A set of that name already has rows here.
    bool TemConjunto(const std::string& nome);
    // Before the first batch, on the thread that loads: the transaction of the load, which a
    // stop on `parar` interrupts.
    void Inicia(std::stop_token parar);
    // A batch's rows, its problems, and at its set's start the control record.
    void Grava(const LoteRegistros& lote);
    // The indexes on UF, one step of `barra` each; then the load is committed.
    void CriaIndices(Progresso* progresso, int barra);
    static int QuantidadeIndices();
    // Closes the database and flushes the file to the disk.
    void Fecha();
    // Puts the file in place of the target.
    void Confirma();

    // Fields of the control records kept in "problemas" (those of the data files come with
    // their batches).
    std::int64_t ProblemasControle() const { return problemasControle_; }

  private:
    void Copia(std::stop_token parar);
    void Solta();
    void Liga(ComandoSqlite& insere, int primeiro, const LoteRegistros& lote, std::size_t registro,
              const std::vector<std::size_t>& colunas);
    void GravaControle(const ConjuntoExportado& conjunto);
    void GravaArquivo(const LoteRegistros& lote);
    void GravaProblemas(const LoteRegistros& lote);

    std::filesystem::path destino_, alvo_, temporario_;
    std::optional<TemporarioAnotado> anotado_;
    int fd_ = -1;  // the temporary file, as SQLite writes it
    std::uint64_t dispositivo_ = 0, inode_ = 0;
    std::optional<EscoaArquivo> escoa_;  // during the load
    std::unique_ptr<TemporariosSqlite> temporarios_;
    std::unique_ptr<BancoSqlite> banco_;
    // By table: one record at a time, and kPorComando at once (most of the load).
    static constexpr int kPorComando = 64;
    std::array<std::unique_ptr<ComandoSqlite>, 3> insere_, insereVarios_;
    std::array<int, 3> leiauteDoComando_{-1, -1, -1};
    std::array<std::vector<std::size_t>, 3> colunasDoLeiaute_;  // the columns the layout has
    std::unique_ptr<ComandoSqlite> insereProblema_, insereArquivo_, insereControle_;
    std::string recusa_;
    std::int64_t problemasControle_ = 0;
    bool confirmado_ = false;
};

}  // namespace triador
