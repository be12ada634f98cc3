/*
 * Keeps a record, in a hidden file beside a set's files, of an extraction's temporary files and of
 * the renames it is about to make, and reads such a record back. RegistroTroca creates the record
 * exclusively and writes the header and set name at once. It then appends a "temporario" line per
 * temporary file, and finally the whole "troca" list, flushed to disk. Remove deletes the record
 * when done; otherwise the destructor deletes it unless it was kept. LeTroca parses the same text,
 * takes a record cut short at each stage as the state that stage stood for, and rejects anything
 * else with a message naming the line.
 */
#include "extraction/RegistroTroca.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "formats/Arquivo.h"
#include "formats/Erros.h"

namespace fs = std::filesystem;

namespace triador {
namespace {

constexpr std::string_view kCabecalho = "triador-troca 1";
constexpr std::size_t kMaiorNome = 255;  // bytes of a folder entry (NAME_MAX)

std::string Escapa(std::string_view nome) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string s;
    for (const char letra : nome) {
        const auto c = static_cast<unsigned char>(letra);
        // Only printable ASCII other than space and '%' is written as is; every other byte becomes
        // %XX, so a written name never holds the space or line break that separate fields and
        // lines. Example: "a b" becomes "a%20b".
        if (c > 0x20 && c < 0x7F && c != '%') {
            s += letra;
            continue;
        }
        s += '%';
        s += kHex[c >> 4];
        s += kHex[c & 15];
    }
    // A lone "-" would read back as the absent-field mark of an "arquivo" line, so it is escaped
    // too.
    return s == "-" ? "%2D" : s;
}

// Negative sizes are written as "-", which Tamanho reads back as -1 where the field may be
// missing.
std::string Numero(std::int64_t n) { return n < 0 ? "-" : std::to_string(n); }

std::string LinhaArquivo(const ArquivoTroca& a) {
    // Seven words, the count LeTroca requires of an "arquivo" line; LeTroca refuses a line where
    // only one of guardado and tamanhoAnterior is "-".
    return "arquivo " + Escapa(a.final) + " " + Escapa(a.temporario) + " " +
           (a.guardado.empty() ? "-" : Escapa(a.guardado)) + " " + Numero(a.tamanho) + " " +
           Numero(a.tamanhoAnterior) + " " + std::to_string(a.inode) + "\n";
}

std::string SecaoTroca(const std::vector<ArquivoTroca>& arquivos) {
    std::string texto = "troca " + std::to_string(arquivos.size()) + "\n";
    for (const ArquivoTroca& a : arquivos) texto += LinhaArquivo(a);
    return texto + "fim\n";
}

// Reads a record line by line; each fault names its line.
class Leitor {
  public:
    Leitor(std::string_view texto, const fs::path& registro) : registro_(registro) {
        // What follows the last line break is a line cut short, or nothing.
        while (!texto.empty()) {
            const std::size_t fim = texto.find('\n');
            if (fim == std::string_view::npos) break;
            linhas_.push_back(texto.substr(0, fim));
            texto.remove_prefix(fim + 1);
        }
    }

    bool Acabou() const { return atual_ >= linhas_.size(); }
    // Valid only while Acabou() is false.
    std::string_view Atual() const { return linhas_[atual_]; }
    // The current line's words, when its first one is `chave`; empty otherwise.
    std::vector<std::string_view> Linha(std::string_view chave) const {
        std::vector<std::string_view> palavras;
        // Splits on each single space, so two spaces in a row give an empty word and change the
        // count Exige checks; a line always yields at least one word, which keeps front() valid.
        std::string_view resto = linhas_[atual_];
        for (;;) {
            const std::size_t espaco = resto.find(' ');
            palavras.push_back(resto.substr(0, espaco));
            if (espaco == std::string_view::npos) break;
            resto.remove_prefix(espaco + 1);
        }
        if (palavras.front() != chave) palavras.clear();
        return palavras;
    }
    void Avanca() { ++atual_; }

    [[noreturn]] void Falha(const std::string& por) const {
        throw ErroArquivo("O registro \"" + registro_.string() +
                          "\", deixado por uma extração interrompida, não pôde ser lido (linha " +
                          std::to_string(atual_ + 1) + ": " + por +
                          "). Nenhum arquivo da pasta foi alterado: confira os arquivos do "
                          "conjunto e apague o registro para extrair de novo nesta pasta.");
    }

    std::vector<std::string_view> Exige(std::string_view chave, std::size_t palavras) const {
        std::vector<std::string_view> linha = Linha(chave);
        if (linha.size() != palavras)
            Falha(linha.empty() ? "esperava \"" + std::string(chave) + "\""
                                : "quantidade de campos errada");
        return linha;
    }

    std::string Nome(std::string_view texto) const {
        std::string nome;
        for (std::size_t i = 0; i < texto.size(); ++i) {
            if (texto[i] != '%') {
                nome += texto[i];
                continue;
            }
            unsigned valor = 0;
            const char* inicio = texto.data() + i + 1;
            // Both hex digits must lie inside the text: for a trailing "%4", i+2 equals the size
            // and the name fails instead of reading past the end.
            if (i + 2 >= texto.size() ||
                std::from_chars(inicio, inicio + 2, valor, 16).ptr != inicio + 2)
                Falha("nome mal escrito");
            nome += static_cast<char>(valor);
            i += 2;
        }
        // The checks apply to the decoded name, so "%2F" still counts as a slash; the result must
        // be one folder entry of at most kMaiorNome bytes.
        if (nome.empty() || nome == "." || nome == ".." ||
            nome.find_first_of(std::string("/\0", 2)) != std::string::npos ||
            nome.size() > kMaiorNome)
            Falha("nome de arquivo inválido");
        return nome;
    }
    // A name of ours beside the set's files: hidden.
    std::string NomeAuxiliar(std::string_view texto) const {
        std::string nome = Nome(texto);
        // Nome never returns an empty name, so front() is defined.
        if (nome.front() != '.') Falha("nome de arquivo inválido");
        return nome;
    }
    std::int64_t Tamanho(std::string_view texto, bool podeFaltar) const {
        if (podeFaltar && texto == "-") return -1;
        std::int64_t n = -1;
        // At most 18 digits keeps the value within int64_t; a leading minus parses but is refused
        // by n < 0.
        if (texto.empty() || texto.size() > 18 ||
            std::from_chars(texto.data(), texto.data() + texto.size(), n).ptr !=
                texto.data() + texto.size() ||
            n < 0)
            Falha("tamanho inválido");
        return n;
    }
    std::uint64_t Inode(std::string_view texto) const {
        std::uint64_t n = 0;
        if (texto.empty() || std::from_chars(texto.data(), texto.data() + texto.size(), n).ptr !=
                                 texto.data() + texto.size())
            Falha("número de arquivo inválido");
        return n;
    }

  private:
    const fs::path& registro_;
    std::vector<std::string_view> linhas_;
    std::size_t atual_ = 0;
};

void GravaTudo(int fd, const std::string& texto, const fs::path& caminho) {
    std::size_t feito = 0;
    while (feito < texto.size()) {
        const ssize_t n = ::write(fd, texto.data() + feito, texto.size() - feito);
        if (n < 0 && errno == EINTR) continue;
        // A write returning zero is reported as EIO so the loop cannot spin; EINTR is retried and
        // a short write continues where it stopped.
        if (n <= 0) throw ErroArquivo(MensagemErroArquivo("gravar", caminho, n < 0 ? errno : EIO));
        feito += static_cast<std::size_t>(n);
    }
}

}  // namespace

std::string NomeRegistroTroca(std::string_view conjunto) {
    // Room left for the set name after the leading dot and the suffix, so the whole name fits in
    // kMaiorNome bytes; a longer set name is cut to that many bytes.
    const std::size_t cabe = kMaiorNome - 1 - kFimRegistroTroca.size();
    std::string nome(1, '.');
    nome += conjunto.substr(0, cabe);
    nome += kFimRegistroTroca;
    return nome;
}

bool EhRegistroTroca(std::string_view nome) {
    // Requires at least one byte between the dot and the suffix, as NomeRegistroTroca gives for
    // any non-empty set name.
    return nome.size() > kFimRegistroTroca.size() + 1 && nome.front() == '.' &&
           nome.ends_with(kFimRegistroTroca);
}

std::string TextoTroca(const Troca& troca) {
    std::string texto = std::string(kCabecalho) + "\nconjunto " + Escapa(troca.conjunto) + "\n";
    for (const std::string& t : troca.temporarios) texto += "temporario " + Escapa(t) + "\n";
    if (!troca.arquivos.empty()) texto += SecaoTroca(troca.arquivos);
    return texto;
}

Troca LeTroca(std::string_view texto, const fs::path& registro) {
    Leitor l(texto, registro);
    Troca troca;
    // Cut short before its first lines: the run had created nothing yet.
    if (l.Acabou()) return troca;
    if (l.Atual() != kCabecalho) l.Falha("não é um registro de troca desta versão");
    l.Avanca();
    // Header only: the set name never reached the file, so nothing is recorded.
    if (l.Acabou()) return troca;
    troca.conjunto = l.Nome(l.Exige("conjunto", 2)[1]);
    // Temporary lines run until the first line whose first word is not "temporario"; a record that
    // ends among them has no rename list.
    for (l.Avanca(); !l.Acabou() && !l.Linha("temporario").empty(); l.Avanca())
        troca.temporarios.push_back(l.NomeAuxiliar(l.Exige("temporario", 2)[1]));
    if (l.Acabou()) return troca;
    const std::string_view total = l.Exige("troca", 2)[1];
    const std::int64_t quantidade = l.Tamanho(total, false);
    // A list is written only when non-empty, so zero is refused, as is any count above 16.
    if (quantidade == 0 || quantidade > 16) l.Falha("quantidade de arquivos inválida");
    std::vector<ArquivoTroca> arquivos;
    // Stops after the announced count or at the end of the text; a line of another kind within the
    // count fails in Exige.
    for (l.Avanca(); !l.Acabou() && arquivos.size() < static_cast<std::size_t>(quantidade);
         l.Avanca()) {
        const auto campos = l.Exige("arquivo", 7);
        ArquivoTroca a;
        a.final = l.Nome(campos[1]);
        a.temporario = l.NomeAuxiliar(campos[2]);
        if (campos[3] != "-") a.guardado = l.NomeAuxiliar(campos[3]);
        a.tamanho = l.Tamanho(campos[4], false);
        a.tamanhoAnterior = l.Tamanho(campos[5], true);
        a.inode = l.Inode(campos[6]);
        if (a.guardado.empty() != (a.tamanhoAnterior < 0))
            l.Falha("arquivo anterior sem nome ou sem tamanho");
        // Final and temporario are never empty, since Nome refuses empty names, so the comparisons
        // with guardado only bite when it is present.
        if (a.final == a.temporario || a.final == a.guardado || a.temporario == a.guardado)
            l.Falha("o mesmo nome em dois papéis");
        arquivos.push_back(std::move(a));
    }
    if (l.Acabou()) return troca;  // the list cut short: no rename had begun
    l.Exige("fim", 1);
    l.Avanca();
    // Only a list closed by "fim" with nothing after it is returned, so a caller sees renames only
    // when the whole list reached the file.
    if (!l.Acabou()) l.Falha("linha depois do fim");
    troca.arquivos = std::move(arquivos);
    return troca;
}

void DescarregaPasta(const fs::path& pasta) {
    // An empty path stands for the current folder.
    const fs::path caminho = pasta.empty() ? fs::path(".") : pasta;
    const auto falha = [&](int erro) {
        return ErroArquivo("Não foi possível gravar na pasta \"" + caminho.string() +
                           "\": " + std::strerror(erro));
    };
    const int fd = ::open(caminho.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) throw falha(errno);
    const int feito = ::fsync(fd);
    // errno is kept before close, which may change it.
    const int erro = errno;
    ::close(fd);
    // A file system that cannot flush a folder by itself (EINVAL) writes its entries with the
    // files.
    if (feito != 0 && erro != EINVAL) throw falha(erro);
}

RegistroTroca::RegistroTroca(fs::path pasta, std::string conjunto) : pasta_(std::move(pasta)) {
    caminho_ = pasta_ / NomeRegistroTroca(conjunto);
    // O_EXCL makes creation fail when a record for this set is already there, and O_NOFOLLOW
    // refuses a symbolic link in its place.
    fd_ = ::open(caminho_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ < 0) throw ErroArquivo(MensagemErroArquivo("criar", caminho_, errno));
    troca_.conjunto = std::move(conjunto);
    anotado_.emplace(caminho_);
    // A header that cannot be written leaves no partial record: the file is closed and deleted
    // before the error goes on.
    try {
        Acrescenta(TextoTroca(troca_));
    } catch (...) {
        ::close(fd_);
        ::unlink(caminho_.c_str());
        throw;
    }
}

RegistroTroca::~RegistroTroca() {
    if (fd_ >= 0) ::close(fd_);
    // Unless Remove ran or the record was kept, leaving scope, even by an exception, deletes it.
    if (!removido_ && !mantido_) ::unlink(caminho_.c_str());
}

void RegistroTroca::Acrescenta(const std::string& linhas) {
    // After Remove the descriptor is gone, so any further append fails with EBADF.
    if (fd_ < 0) throw ErroArquivo(MensagemErroArquivo("gravar", caminho_, EBADF));
    GravaTudo(fd_, linhas, caminho_);
}

void RegistroTroca::Temporario(const fs::path& temporario) {
    Acrescenta("temporario " + Escapa(temporario.filename().string()) + "\n");
    troca_.temporarios.push_back(temporario.filename().string());
}

void RegistroTroca::Trocando(std::vector<ArquivoTroca> arquivos) {
    anotado_.reset();
    Acrescenta(SecaoTroca(arquivos));
    troca_.arquivos = std::move(arquivos);
    // The fsync puts the whole list on disk before the caller goes on to rename, which is what
    // lets LeTroca read a list cut short as no rename begun.
    if (::fsync(fd_) != 0) throw ErroArquivo(MensagemErroArquivo("gravar", caminho_, errno));
}

void RegistroTroca::Remove() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    ::unlink(caminho_.c_str());
    // The unlink's result is not checked; removido_ keeps the destructor from unlinking a second
    // time.
    removido_ = true;
    anotado_.reset();
}

}  // namespace triador
