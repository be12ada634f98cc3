/*
 * Wraps a SQLite connection and its prepared statements so that every failure becomes an
 * ErroArquivo naming the user's file. The connection installs a progress handler that checks the
 * token given to Acompanha every 10000 virtual-machine steps. A nonzero return makes SQLite
 * abandon the statement with SQLITE_INTERRUPT, which Falha turns into ExecucaoCancelada.
 * ComandoSqlite binds by position and resets itself once a step finishes. TemporariosSqlite points
 * SQLite's global temporary directory at a folder while holding a process-wide lock.
 */
#include "workbench/ExportaSqliteBanco.h"

#include <sqlite3.h>

#include "formats/Erros.h"
#include "formats/Progresso.h"

namespace triador {
namespace {

// Once, before anything else of SQLite: no count of its memory, which would take a lock at
// every allocation.
void IniciaSqlite() {
    // A function-local static runs its initializer once even across threads, and sqlite3_config is
    // only accepted before sqlite3_initialize.
    static const bool iniciado = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return sqlite3_initialize() == SQLITE_OK;
    }();
    (void)iniciado;
}

}  // namespace

BancoSqlite::BancoSqlite(const std::filesystem::path& caminho, bool somenteLeitura,
                         std::filesystem::path exibido)
    : exibido_(std::move(exibido)) {
    IniciaSqlite();
    const int modo =
        (somenteLeitura ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
        SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
    const int r = sqlite3_open_v2(caminho.c_str(), &db_, modo, nullptr);
    if (r != SQLITE_OK) {
        // A failed open may still return a handle carrying the message; it is read and then the
        // handle is closed.
        const std::string texto = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(r);
        sqlite3_close(db_);
        db_ = nullptr;
        throw ErroArquivo("Não foi possível abrir o banco \"" + exibido_.string() + "\": " + texto);
    }
    // With extended codes on, results carry extra bits above the low byte, which is why Falha
    // compares only the low 8 bits.
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_progress_handler(db_, 10000, &BancoSqlite::Progresso, this);
}

BancoSqlite::~BancoSqlite() { sqlite3_close(db_); }

int BancoSqlite::Progresso(void* banco) {
    return static_cast<BancoSqlite*>(banco)->parar_.stop_requested() ? 1 : 0;
}

void BancoSqlite::Falha(int codigo) const {
    // An interrupt counts as a cancellation only when a stop was requested; any other interrupt is
    // reported as a failure.
    if ((codigo & 0xFF) == SQLITE_INTERRUPT && parar_.stop_requested()) throw ExecucaoCancelada();
    const char* texto = sqlite3_errmsg(db_);
    throw ErroArquivo("Não foi possível gravar o banco \"" + exibido_.string() +
                      "\": " + (texto ? texto : sqlite3_errstr(codigo)));
}

void BancoSqlite::Executa(const std::string& sql) {
    const int r = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    if (r != SQLITE_OK) Falha(r);
}

ComandoSqlite::ComandoSqlite(BancoSqlite& banco, const std::string& sql) : banco_(banco) {
    const int r = sqlite3_prepare_v3(banco.Conexao(), sql.c_str(), static_cast<int>(sql.size()),
                                     SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
    if (r != SQLITE_OK) banco.Falha(r);
}

ComandoSqlite::~ComandoSqlite() { sqlite3_finalize(stmt_); }

void ComandoSqlite::Nulo(int i) { sqlite3_bind_null(stmt_, i); }

void ComandoSqlite::Inteiro(int i, std::int64_t valor) { sqlite3_bind_int64(stmt_, i, valor); }

void ComandoSqlite::Texto(int i, std::string_view texto) {
    // A null pointer would bind SQL NULL, so an empty view is bound as "" to stay an empty text.
    sqlite3_bind_text(stmt_, i, texto.empty() ? "" : texto.data(), static_cast<int>(texto.size()),
                      SQLITE_STATIC);
}

void ComandoSqlite::LimpaValores() { sqlite3_clear_bindings(stmt_); }

bool ComandoSqlite::Passo() {
    const int r = sqlite3_step(stmt_);
    if (r == SQLITE_ROW) return true;
    // Reset after completion or error so the statement can run again; its bindings are kept until
    // LimpaValores.
    sqlite3_reset(stmt_);
    if (r != SQLITE_DONE) banco_.Falha(r);
    return false;
}

void ComandoSqlite::Reinicia() { sqlite3_reset(stmt_); }

std::int64_t ComandoSqlite::InteiroDa(int coluna) const {
    return sqlite3_column_int64(stmt_, coluna);
}

std::string ComandoSqlite::TextoDa(int coluna) const {
    const auto* t = sqlite3_column_text(stmt_, coluna);
    return t ? std::string(reinterpret_cast<const char*>(t),
                           static_cast<std::size_t>(sqlite3_column_bytes(stmt_, coluna)))
             : std::string();
}

namespace {

std::mutex& TravaTemporarios() {
    static std::mutex trava;
    return trava;
}

}  // namespace

TemporariosSqlite::TemporariosSqlite(const std::filesystem::path& pasta)
    : trava_(TravaTemporarios()) {
    IniciaSqlite();
    std::error_code erro;
    const std::filesystem::path absoluta = std::filesystem::absolute(pasta, erro);
    // Runs under the lock already taken by trava_, so no other instance changes the global between
    // the free and the set.
    sqlite3_free(sqlite3_temp_directory);
    sqlite3_temp_directory = sqlite3_mprintf("%s", (erro ? pasta : absoluta).c_str());
}

TemporariosSqlite::~TemporariosSqlite() {
    // Clearing the global sends SQLite's temporary files back to its default place.
    sqlite3_free(sqlite3_temp_directory);
    sqlite3_temp_directory = nullptr;
}

}  // namespace triador
