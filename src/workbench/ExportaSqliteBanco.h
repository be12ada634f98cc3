#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <stop_token>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace triador {

// A connection to a SQLite database of ours, used by one thread at a time. A failure raises
// ErroArquivo naming `exibido` (the file the user chose, not the temporary one written); a
// stop requested on the token given to Acompanha interrupts the statement under way and raises
// ExecucaoCancelada.
class BancoSqlite {
  public:
    BancoSqlite(const std::filesystem::path& caminho, bool somenteLeitura,
                std::filesystem::path exibido);
    ~BancoSqlite();
    BancoSqlite(const BancoSqlite&) = delete;
    BancoSqlite& operator=(const BancoSqlite&) = delete;

    void Executa(const std::string& sql);
    void Acompanha(std::stop_token parar) { parar_ = std::move(parar); }
    // Raises the failure of a SQLite result code (or ExecucaoCancelada for an interrupt).
    [[noreturn]] void Falha(int codigo) const;
    sqlite3* Conexao() const { return db_; }
    const std::filesystem::path& Exibido() const { return exibido_; }

  private:
    static int Progresso(void* banco);

    sqlite3* db_ = nullptr;
    std::filesystem::path exibido_;
    std::stop_token parar_;
};

// A prepared statement; values are bound by position, from 1.
class ComandoSqlite {
  public:
    ComandoSqlite(BancoSqlite& banco, const std::string& sql);
    ~ComandoSqlite();
    ComandoSqlite(const ComandoSqlite&) = delete;
    ComandoSqlite& operator=(const ComandoSqlite&) = delete;

    void Nulo(int i);
    void Inteiro(int i, std::int64_t valor);
    // The text must live until the statement has run (Passo).
    void Texto(int i, std::string_view texto);
    void LimpaValores();
    // Runs it: true while it gives rows. Done, it is reset for the next values.
    bool Passo();
    // Back to the start before its last row (a query read in part).
    void Reinicia();
    std::int64_t InteiroDa(int coluna) const;
    std::string TextoDa(int coluna) const;

  private:
    BancoSqlite& banco_;
    sqlite3_stmt* stmt_ = nullptr;
};

// SQLite's own temporary files (the sort of an index being built) go to `pasta` while it lives,
// and no two runs of one program change that at once: sqlite3_temp_directory is set here, the
// environment is left alone.
class TemporariosSqlite {
  public:
    explicit TemporariosSqlite(const std::filesystem::path& pasta);
    ~TemporariosSqlite();
    TemporariosSqlite(const TemporariosSqlite&) = delete;
    TemporariosSqlite& operator=(const TemporariosSqlite&) = delete;

  private:
    std::unique_lock<std::mutex> trava_;
};

}  // namespace triador
