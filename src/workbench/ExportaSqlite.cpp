/*
 * Builds the export database in a temporary file beside the target and moves it into place only
 * after a complete load. The constructor creates the temporary file, records its device and inode,
 * and opens it with SQLite. If asked, it copies the existing database in through the backup API,
 * then creates the schema unless the copy was refused. Inicia opens the transaction and prepares
 * the inserts: one single-row and one multi-row statement per data table, plus one each for
 * problems, files and control. Grava binds each batch through those statements, CriaIndices
 * commits, Fecha releases every statement and the connection before fsync, and Confirma renames.
 * The destructor deletes the temporary file unless Confirma got through its rename.
 */
#include "workbench/ExportaSqlite.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "formats/Arquivo.h"
#include "formats/Erros.h"
#include "formats/GravacaoSegura.h"
#include "formats/Texto.h"
#include "workbench/ExportaSqliteEsquema.h"

namespace fs = std::filesystem;

namespace triador {
namespace {

// A link is followed: the file it names is the one replaced, in its own folder.
fs::path Resolvido(const fs::path& destino) {
    std::error_code erro;
    // An error from is_symlink reads as "not a link", and a failure to resolve falls back to the
    // path as given, so the constructor always has a target to write beside.
    if (!fs::is_symlink(destino, erro)) return destino;
    const fs::path real = fs::weakly_canonical(destino, erro);
    return erro ? destino : real;
}

// Only the load of one run touches the file: no journal, no waiting for the disk until the end.
// The page cache and the sort of the indexes stay within some tens of megabytes.
constexpr const char* kAjustes =
    "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA locking_mode = EXCLUSIVE;"
    "PRAGMA cache_size = -32768; PRAGMA temp_store = FILE; PRAGMA threads = 1";

// Gives the value stored in the "tabela" column of problemas and arquivos for a data file's rows.
const char* NomeTabela(TipoArquivo tipo) { return TabelaDoArquivo(tipo).nome.c_str(); }

}  // namespace

BancoExportacao::BancoExportacao(const fs::path& destino, bool copiaExistente,
                                 std::stop_token parar)
    : destino_(destino), alvo_(Resolvido(destino)) {
    std::error_code erro;
    const fs::path absoluto = fs::absolute(alvo_, erro);
    // Made before the connection so that SQLite's sort files for the index build land in the
    // target's folder. It holds a process-wide lock while it lives, so a second BancoExportacao in
    // the same process waits here.
    temporarios_ = std::make_unique<TemporariosSqlite>((erro ? alvo_ : absoluto).parent_path());
    fd_ = CriaTemporario(alvo_, temporario_);
    anotado_.emplace(temporario_);
    struct stat st {};
    ::fstat(fd_, &st);
    // Device and inode of the file just created, compared again by Confirma before the rename.
    dispositivo_ = st.st_dev;
    inode_ = st.st_ino;
    struct stat anterior {};
    // The new file takes the permission bits of the regular file it will replace; with nothing
    // there, or something not regular, it keeps the mode it was created with.
    if (::stat(alvo_.c_str(), &anterior) == 0 && S_ISREG(anterior.st_mode))
        ::fchmod(fd_, anterior.st_mode & 07777);
    // A throwing constructor gets no destructor call, so this handler closes the connection before
    // the descriptor and removes the temporary file itself.
    try {
        banco_ = std::make_unique<BancoSqlite>(temporario_, false, destino_);
        banco_->Acompanha(parar);
        // Set while the file is still empty, because SQLite applies a page size only before the
        // database has any content.
        banco_->Executa("PRAGMA page_size = 16384");
        banco_->Executa(kAjustes);
        // A refused copy leaves recusa_ filled and skips the schema, so the caller can read Recusa
        // and discard this object without writing anything.
        if (copiaExistente) Copia(parar);
        if (recusa_.empty()) CriaEsquema(*banco_);
    } catch (...) {
        banco_.reset();
        ::close(fd_);
        ::unlink(temporario_.c_str());
        throw;
    }
}

BancoExportacao::~BancoExportacao() {
    Solta();
    if (fd_ >= 0) ::close(fd_);
    if (!confirmado_) ::unlink(temporario_.c_str());
}

void BancoExportacao::Copia(std::stop_token parar) {
    const BancoSqlite origem(alvo_, true, destino_);
    sqlite3_backup* copia =
        sqlite3_backup_init(banco_->Conexao(), "main", origem.Conexao(), "main");
    if (!copia) banco_->Falha(sqlite3_errcode(banco_->Conexao()));
    int r = SQLITE_OK;
    while (r == SQLITE_OK && !parar.stop_requested()) r = sqlite3_backup_step(copia, 4096);
    // The backup is always finished, even after a stop, before VerificaParada can raise.
    sqlite3_backup_finish(copia);
    VerificaParada(parar);
    // A file that is not a database is reported through Recusa rather than raised; other read
    // failures throw.
    if (r == SQLITE_NOTADB) {
        recusa_ = "O arquivo \"" + destino_.string() + "\" não é um banco SQLite.";
        return;
    }
    if (r != SQLITE_DONE)
        throw ErroArquivo("Não foi possível ler o banco \"" + destino_.string() +
                          "\": " + sqlite3_errstr(r));
    // A copy keeps the journal of the original (WAL, say): this run writes none.
    banco_->Executa(kAjustes);
    ComandoSqlite tabelas(*banco_, "SELECT count(*) FROM sqlite_schema");
    tabelas.Passo();
    const bool vazio = tabelas.InteiroDa(0) == 0;
    tabelas.Reinicia();
    // A source with no schema entries at all simply takes the fresh schema; a non-empty one must
    // have every table and column of ours, or it is refused.
    if (vazio) return;
    if (const std::string falta = FaltaNoEsquema(*banco_); !falta.empty())
        recusa_ = "O arquivo \"" + destino_.string() +
                  "\" não é um banco de exportação do Triador: falta " + falta + ".";
}

// Looks only at arquivos, so a set counts as present once any of its files was recorded there,
// which GravaArquivo does at each file's last batch.
bool BancoExportacao::TemConjunto(const std::string& nome) {
    ComandoSqlite busca(*banco_, "SELECT EXISTS (SELECT 1 FROM arquivos WHERE conjunto = ?)");
    busca.Texto(1, nome);
    const bool tem = busca.Passo() && busca.InteiroDa(0) != 0;
    busca.Reinicia();
    return tem;
}

void BancoExportacao::Inicia(std::stop_token parar) {
    // Switches interrupts to the loading thread's token for the rest of the load.
    banco_->Acompanha(std::move(parar));
    banco_->Executa("BEGIN");
    escoa_.emplace(fd_);
    for (const TabelaExportada& t : TabelasExportadas()) {
        const auto i = static_cast<std::size_t>(t.tipo);
        // Statements are indexed by TipoArquivo's value, one slot per exported table; the
        // multi-row one inserts kPorComando (64) records per step.
        insere_[i] = std::make_unique<ComandoSqlite>(*banco_, SqlInsereRegistros(t, 1));
        insereVarios_[i] =
            std::make_unique<ComandoSqlite>(*banco_, SqlInsereRegistros(t, kPorComando));
    }
    insereProblema_ =
        std::make_unique<ComandoSqlite>(*banco_, "INSERT INTO problemas VALUES (?, ?, ?, ?, ?)");
    insereArquivo_ = std::make_unique<ComandoSqlite>(
        *banco_, "INSERT INTO arquivos VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    insereControle_ = std::make_unique<ComandoSqlite>(*banco_, SqlInsereControle());
}

void BancoExportacao::Grava(const LoteRegistros& lote) {
    // The control record goes in once per set, with the batch flagged as its set's first, and only
    // when the volume has one.
    if (lote.inicioConjunto && lote.conjunto->volume->TemControle()) GravaControle(*lote.conjunto);
    const auto t = static_cast<std::size_t>(lote.tipo);
    ComandoSqlite &um = *insere_[t], &varios = *insereVarios_[t];
    std::vector<std::size_t>& colunas = colunasDoLeiaute_[t];
    // The bindings and the column list are rebuilt only when a batch's layout differs from the
    // previous one of this table; leiauteDoComando_ starts at -1, so the first batch always builds
    // them.
    if (leiauteDoComando_[t] != lote.leiaute) {
        // A column the new layout lacks stays NULL.
        um.LimpaValores();
        varios.LimpaValores();
        leiauteDoComando_[t] = lote.leiaute;
        colunas.clear();
        const auto& todas = TabelaDoArquivo(lote.tipo).colunas;
        for (std::size_t c = 0; c < todas.size(); ++c)
            if (todas[c].campo[static_cast<std::size_t>(lote.leiaute)] >= 0) colunas.push_back(c);
    }
    // Each record takes its table's columns plus conjunto and registro. With 10 columns, a record
    // uses 12 parameters, so record i of a 64-record statement starts at parameter i*12+1.
    const int porRegistro = static_cast<int>(lote.colunas) + 2;
    std::size_t r = 0;
    // Full groups go through the 64-record statement and the remainder one at a time: 150 records
    // make two 64-record steps and 22 single ones.
    for (; r + kPorComando <= lote.registros; r += kPorComando) {
        for (int i = 0; i < kPorComando; ++i)
            Liga(varios, i * porRegistro + 1, lote, r + static_cast<std::size_t>(i), colunas);
        varios.Passo();
    }
    for (; r < lote.registros; ++r) {
        Liga(um, 1, lote, r, colunas);
        um.Passo();
    }
    GravaProblemas(lote);
    // The file's row goes in only with its last batch, after all its records and problems.
    if (lote.fimArquivo) GravaArquivo(lote);
}

// The values of a record from parameter `primeiro` on: conjunto, registro, then its layout's
// columns.
void BancoExportacao::Liga(ComandoSqlite& insere, int primeiro, const LoteRegistros& lote,
                           std::size_t registro, const std::vector<std::size_t>& colunas) {
    insere.Texto(primeiro, lote.conjunto->nome);
    insere.Inteiro(primeiro + 1, lote.primeiro + static_cast<std::int64_t>(registro));
    const Celula* celulas = lote.Registro(registro);
    for (const std::size_t c : colunas) {
        const Celula& celula = celulas[c];
        // Parameters follow the table's full column order, so a column the layout lacks keeps its
        // slot unbound, which is NULL after LimpaValores.
        const int i = primeiro + 2 + static_cast<int>(c);
        switch (celula.forma) {
            case Celula::Forma::Nulo:
                insere.Nulo(i);
                break;
            case Celula::Forma::Inteiro:
                insere.Inteiro(i, celula.valor);
                break;
            case Celula::Forma::TextoLido:
            case Celula::Forma::TextoConvertido:
                // Bound without a copy: the batch's lido and convertidos must stay unchanged until
                // Passo runs.
                insere.Texto(i, lote.Texto(celula));
                break;
        }
    }
}

void BancoExportacao::GravaProblemas(const LoteRegistros& lote) {
    for (const ProblemaCampo& p : lote.problemas) {
        insereProblema_->Texto(1, lote.conjunto->nome);
        insereProblema_->Texto(2, NomeTabela(lote.tipo));
        insereProblema_->Inteiro(3, p.registro);
        // An empty campo marks the bytes after the file's last whole record, stored with a NULL
        // campo.
        if (p.campo.empty())
            insereProblema_->Nulo(4);
        else
            insereProblema_->Texto(4, p.campo);
        insereProblema_->Texto(5, p.texto);
        insereProblema_->Passo();
    }
}

void BancoExportacao::GravaArquivo(const LoteRegistros& lote) {
    const ArquivoExportado& a = lote.arquivo;
    ComandoSqlite& insere = *insereArquivo_;
    insere.Texto(1, lote.conjunto->nome);
    insere.Texto(2, NomeTabela(lote.tipo));
    insere.Texto(3, a.nome);
    insere.Texto(4, a.leiaute);
    insere.Texto(5, a.periodo);
    insere.Inteiro(6, a.registros);
    insere.Inteiro(7, a.bytes);
    insere.Texto(8, a.md5);
    insere.Passo();
}

void BancoExportacao::GravaControle(const ConjuntoExportado& conjunto) {
    const VolumeAberto& volume = *conjunto.volume;
    const std::string& registro = volume.RegistroControle;
    // The control file's name arrives in CP1252 and is stored as UTF-8.
    const std::string arquivo = Cp1252ParaUtf8(volume.NomeControle);
    ComandoSqlite& insere = *insereControle_;
    insere.Texto(1, conjunto.nome);
    insere.Texto(2, arquivo);
    std::string convertidos;
    convertidos.reserve(registro.size() * 3);  // the texts bound stay where they are
    std::vector<ProblemaCampo> problemas;
    int i = 3;
    for (const CampoControleExportado& c : CamposControleExportados()) {
        // def.coluna counts from 1: a field at column 5 with width 3 reads bytes 4 to 6 of the
        // record.
        const auto inicio = static_cast<std::size_t>(c.def.coluna - 1);
        const auto largura = static_cast<std::size_t>(c.def.largura);
        Celula celula;
        // A record too short for the field, or a field that fails to convert, becomes a problem
        // keeping whatever bytes exist from the field's start, and its cell is bound as NULL.
        if (registro.size() < inicio + largura ||
            !ConverteCelula(registro, inicio, largura, c.tipo, convertidos, celula)) {
            // The control file has a single record, so every one of its problems is record 1.
            problemas.push_back({1, c.nome,
                                 Cp1252ParaUtf8(std::string_view(registro).substr(
                                     std::min(inicio, registro.size()), largura))});
            insere.Nulo(i++);
        } else if (celula.forma == Celula::Forma::Inteiro) {
            insere.Inteiro(i++, celula.valor);
        } else if (celula.forma == Celula::Forma::Nulo) {
            insere.Nulo(i++);
        } else {
            insere.Texto(i++, TextoCelula(celula, registro, convertidos));
        }
    }
    insere.Passo();
    // Problems are inserted only after the control row itself, through the same statement the data
    // files use.
    for (const ProblemaCampo& p : problemas) {
        insereProblema_->Texto(1, conjunto.nome);
        insereProblema_->Texto(2, "controle");
        insereProblema_->Inteiro(3, p.registro);
        insereProblema_->Texto(4, p.campo);
        insereProblema_->Texto(5, p.texto);
        insereProblema_->Passo();
    }
    problemasControle_ += static_cast<std::int64_t>(problemas.size());
}

int BancoExportacao::QuantidadeIndices() { return static_cast<int>(SqlIndices().size()); }

void BancoExportacao::CriaIndices(Progresso* progresso, int barra) {
    const std::vector<std::string> indices = SqlIndices();
    if (progresso) progresso->Inicia(barra, static_cast<std::int64_t>(indices.size()));
    for (std::size_t i = 0; i < indices.size(); ++i) {
        banco_->Executa(indices[i]);
        if (progresso) progresso->Avanca(barra, static_cast<std::int64_t>(i + 1));
    }
    // COMMIT comes after the indexes, so the load and its indexes go in together; a failure before
    // it leaves the file uncommitted and unconfirmed.
    banco_->Executa("COMMIT");
}

// The statements before their connection, and the write-back before the file's flush.
void BancoExportacao::Solta() {
    for (auto& c : insere_) c.reset();
    for (auto& c : insereVarios_) c.reset();
    insereProblema_.reset();
    insereArquivo_.reset();
    insereControle_.reset();
    banco_.reset();
    escoa_.reset();
}

void BancoExportacao::Fecha() {
    Solta();
    // fd_ becomes -1 first, so the destructor never closes this descriptor a second time.
    const int fd = std::exchange(fd_, -1);
    const int r = ::fsync(fd);
    // errno is kept before close can overwrite it, so the message reports the fsync failure.
    const int erro = errno;
    ::close(fd);
    if (r != 0) throw ErroArquivo(MensagemErroArquivo("gravar", destino_, erro));
}

void BancoExportacao::Confirma() {
    // Only the file written goes into place: not whatever took its temporary name.
    struct stat st {};
    // lstat does not follow links, so a link or any other file put at the temporary name fails the
    // type or inode check.
    if (::lstat(temporario_.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        st.st_dev != dispositivo_ || st.st_ino != inode_)
        throw ErroArquivo("Não foi possível gravar o arquivo \"" + destino_.string() +
                          "\": o arquivo temporário \"" + temporario_.string() +
                          "\" foi trocado por outro durante a gravação.");
    // Renames over alvo_, the resolved path, so a link at destino goes on naming the new file.
    if (::rename(temporario_.c_str(), alvo_.c_str()) != 0)
        throw ErroArquivo(MensagemErroArquivo("gravar", destino_, errno));
    confirmado_ = true;
    // Once confirmed, the destructor leaves the name alone, since it now belongs to the target.
    anotado_.reset();
}

}  // namespace triador
