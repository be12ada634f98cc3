/*
 * Writes the CSV output. The constructor opens one temporary file per exported table plus the
 * problems file, and writes each header. Grava turns each batch's cells into ";"-separated lines
 * in its table's file, and its field problems into the problems file. Each file is buffered to
 * about a megabyte between writes. Calls go Grava, then Fecha, which flushes and syncs, then
 * Confirma, which renames. Destroying the object before Confirma unlinks the temporaries.
 */
#include "workbench/ExportaCsv.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "formats/Arquivo.h"
#include "formats/Csv.h"
#include "formats/Erros.h"
#include "formats/GravacaoSegura.h"
#include "formats/TemporariosAnotados.h"
#include "workbench/ExportaColunas.h"

namespace fs = std::filesystem;

namespace triador {

// One CSV file being written: a temporary file beside it, filled through a buffer.
class CsvExportacao::Arquivo {
  public:
    // When a regular file already has the final name, its permission bits are copied to the
    // temporary, so the rename keeps them. The buffer starts with the UTF-8 byte-order mark,
    // making it the file's first bytes.
    Arquivo(fs::path final, const std::vector<fs::path>& protegidos) : final_(std::move(final)) {
        ConfereDestino(final_, protegidos);
        fd_ = CriaTemporario(final_, temporario_);
        anotado_.emplace(temporario_);
        struct stat anterior {};
        if (::stat(final_.c_str(), &anterior) == 0 && S_ISREG(anterior.st_mode))
            ::fchmod(fd_, anterior.st_mode & 07777);
        buffer_ = kBomUtf8;
    }
    // Without Confirma the temporary is unlinked, whether or not Fecha ran.
    ~Arquivo() {
        if (fd_ >= 0) ::close(fd_);
        if (!confirmado_) ::unlink(temporario_.c_str());
    }

    void Escreve(std::string_view texto) {
        buffer_.append(texto);
        // Lines are appended whole, so a write happens once the buffer reaches 1,048,576 bytes or
        // more.
        if (buffer_.size() >= kBuffer) Esvazia();
    }
    // fd_ is cleared first, so the destructor does not close the descriptor a second time.
    void Fecha() {
        Esvazia();
        const int fd = fd_;
        fd_ = -1;
        if (::fsync(fd) != 0 || ::close(fd) != 0)
            throw ErroArquivo(MensagemErroArquivo("gravar", final_, errno));
    }
    // Must follow Fecha. Once confirmado_ is set, the destructor leaves the renamed file alone.
    void Confirma() {
        if (::rename(temporario_.c_str(), final_.c_str()) != 0)
            throw ErroArquivo(MensagemErroArquivo("gravar", final_, errno));
        confirmado_ = true;
        anotado_.reset();
    }

  private:
    static constexpr std::size_t kBuffer = 1 << 20;

    // Loops over partial writes and retries on EINTR. A write of zero bytes is reported as EIO.
    void Esvazia() {
        std::size_t feito = 0;
        while (feito < buffer_.size()) {
            const ssize_t n = ::write(fd_, buffer_.data() + feito, buffer_.size() - feito);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0)
                throw ErroArquivo(MensagemErroArquivo("gravar", final_, n < 0 ? errno : EIO));
            feito += static_cast<std::size_t>(n);
        }
        buffer_.clear();
    }

    fs::path final_, temporario_;
    std::optional<TemporarioAnotado> anotado_;
    int fd_ = -1;
    std::string buffer_;
    bool confirmado_ = false;
};

namespace {

// Most cells need no guard: those go as they are, the rest through CelulaCsv.
void AnexaTexto(std::string& linha, std::string_view texto) {
    // An empty text adds nothing, which leaves an empty cell. Text starting with = + - @ tab or
    // CR, or containing ; " CR or LF, goes through CelulaCsv. "ABC" goes as it is, "-5" does not.
    if (texto.empty()) return;
    if (std::string_view("=+-@\t\r").find(texto.front()) == std::string_view::npos &&
        texto.find_first_of(";\"\r\n") == std::string_view::npos)
        linha.append(texto);
    else
        linha.append(CelulaCsv(texto));
}

// Header names are appended without any guard.
void AnexaCabecalho(std::string& linha, const std::vector<std::string>& nomes) {
    for (std::size_t i = 0; i < nomes.size(); ++i) {
        if (i > 0) linha += ';';
        linha += nomes[i];
    }
    linha += "\r\n";
}

}  // namespace

// Files are made in the order of TabelasExportadas. Grava picks a file by lote.tipo and the
// problems file by back(), so the problems file must stay last.
CsvExportacao::CsvExportacao(const fs::path& pasta, const std::vector<fs::path>& protegidos) {
    for (const TabelaExportada& t : TabelasExportadas()) {
        arquivos_.push_back(std::make_unique<Arquivo>(pasta / (t.nome + ".csv"), protegidos));
        // Every table's file starts with the set and record columns, ahead of the table's own.
        std::vector<std::string> nomes = {"conjunto", "registro"};
        for (const ColunaExportada& c : t.colunas) nomes.push_back(c.nome);
        linha_.clear();
        AnexaCabecalho(linha_, nomes);
        arquivos_.back()->Escreve(linha_);
    }
    arquivos_.push_back(std::make_unique<Arquivo>(pasta / kProblemas, protegidos));
    linha_.clear();
    AnexaCabecalho(linha_, {"conjunto", "tabela", "registro", "campo", "texto"});
    arquivos_.back()->Escreve(linha_);
}

CsvExportacao::~CsvExportacao() = default;

// The record number is lote.primeiro + r, counting from 1: with primeiro 501, r = 2 writes 503. A
// null cell leaves nothing after its ";". Integers get NumeroComVirgula with the column's decimal
// places, and date columns get DataComBarras.
void CsvExportacao::Grava(const LoteRegistros& lote) {
    const TabelaExportada& tabela = TabelaDoArquivo(lote.tipo);
    Arquivo& arquivo = *arquivos_[static_cast<std::size_t>(lote.tipo)];
    for (std::size_t r = 0; r < lote.registros; ++r) {
        linha_.clear();
        AnexaTexto(linha_, lote.conjunto->nome);
        linha_ += ';';
        linha_ += std::to_string(lote.primeiro + static_cast<std::int64_t>(r));
        const Celula* celulas = lote.Registro(r);
        for (std::size_t c = 0; c < tabela.colunas.size(); ++c) {
            linha_ += ';';
            const Celula& celula = celulas[c];
            const ColunaExportada& coluna = tabela.colunas[c];
            if (celula.forma == Celula::Forma::Nulo) continue;
            if (celula.forma == Celula::Forma::Inteiro)
                linha_ += NumeroComVirgula(celula.valor, coluna.casas);
            else if (coluna.tipo == TipoCampo::Data)
                linha_ += DataComBarras(lote.Texto(celula));
            else
                AnexaTexto(linha_, lote.Texto(celula));
        }
        linha_ += "\r\n";
        arquivo.Escreve(linha_);
    }
    // Each problem carries the batch's table name. A problem with an empty field name, such as
    // trailing bytes, gets an empty cell.
    Arquivo& problemas = *arquivos_.back();
    for (const ProblemaCampo& p : lote.problemas) {
        linha_.clear();
        AnexaTexto(linha_, lote.conjunto->nome);
        linha_ += ';';
        linha_ += tabela.nome;
        linha_ += ';';
        linha_ += std::to_string(p.registro);
        linha_ += ';';
        AnexaTexto(linha_, p.campo);
        linha_ += ';';
        AnexaTexto(linha_, p.texto);
        linha_ += "\r\n";
        problemas.Escreve(linha_);
    }
}

void CsvExportacao::Fecha() {
    for (auto& a : arquivos_) a->Fecha();
}

void CsvExportacao::Confirma() {
    for (auto& a : arquivos_) a->Confirma();
}

}  // namespace triador
