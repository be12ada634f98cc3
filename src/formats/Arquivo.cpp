/*
 * Opens files for reading through POSIX descriptors. It always rejects folders and rejects other
 * non-plain entries unless the caller accepts them. Reads retry on EINTR. Every failure becomes an
 * ErroArquivo whose message joins the action, the quoted path and the strerror text. LePrefixo and
 * ArquivoExiste are small helpers built on these.
 */
#include "formats/Arquivo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "formats/Erros.h"

namespace triador {

std::string MensagemErroArquivo(const std::string& acao, const std::filesystem::path& caminho,
                                int erro) {
    // The reason comes from strerror for the errno value the caller passes in.
    return "Não foi possível " + acao + " o arquivo \"" + caminho.string() +
           "\": " + std::strerror(erro);
}

namespace {

// What the entry is, for a message; empty for a plain file.
std::string TipoEspecial(mode_t modo) {
    // An empty result marks a plain file, so callers test for emptiness.
    if (S_ISREG(modo)) return {};
    if (S_ISDIR(modo)) return "é uma pasta";
    if (S_ISFIFO(modo)) return "é um pipe";
    if (S_ISCHR(modo) || S_ISBLK(modo)) return "é um dispositivo";
    if (S_ISSOCK(modo)) return "é um socket";
    return "não é um arquivo comum";
}

}  // namespace

ArquivoLeitura::ArquivoLeitura(const std::filesystem::path& caminho, bool aceitaEspecial)
    : caminho_(caminho) {
    // md5 waits for a pipe's writer as md5sum does; every other reader checks first.
    fd_ = ::open(caminho.c_str(), O_RDONLY | O_CLOEXEC | (aceitaEspecial ? 0 : O_NONBLOCK));
    if (fd_ < 0) throw ErroArquivo(MensagemErroArquivo("abrir", caminho, errno));
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        // Saved before close can overwrite errno.
        const int erro = errno;
        ::close(fd_);
        fd_ = -1;
        throw ErroArquivo(MensagemErroArquivo("abrir", caminho, erro));
    }
    comum_ = S_ISREG(st.st_mode);
    const std::string tipo = TipoEspecial(st.st_mode);
    // A folder is refused even when special entries are accepted; pipes and devices are refused
    // only when they are not.
    if (!tipo.empty() && (S_ISDIR(st.st_mode) || !aceitaEspecial)) {
        ::close(fd_);
        fd_ = -1;
        throw ErroArquivo("Não foi possível abrir o arquivo \"" + caminho.string() + "\": " + tipo +
                          ", não um arquivo de dados.");
    }
    // Clears O_NONBLOCK after the checks, so later reads block normally.
    if (!aceitaEspecial) ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
}

ArquivoLeitura::~ArquivoLeitura() {
    if (fd_ >= 0) ::close(fd_);
}

std::int64_t ArquivoLeitura::Tamanho() const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) throw ErroArquivo(MensagemErroArquivo("ler", caminho_, errno));
    return st.st_size;
}

MarcaArquivo ArquivoLeitura::Marca() const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) throw ErroArquivo(MensagemErroArquivo("ler", caminho_, errno));
    // The modification time in nanoseconds: 2 s plus 5 ns gives 2000000005.
    return {st.st_size, std::int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec};
}

std::size_t ArquivoLeitura::LeEm(std::int64_t posicao, void* destino,
                                 std::size_t quantidade) const {
    auto* p = static_cast<char*>(destino);
    std::size_t lidos = 0;
    while (lidos < quantidade) {
        // pread leaves the descriptor's offset alone. At end of file it returns a short count:
        // asking for 100 bytes at position 950 of a 1000-byte file returns 50.
        const ssize_t n = ::pread(fd_, p + lidos, quantidade - lidos, posicao + lidos);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw ErroArquivo(MensagemErroArquivo("ler", caminho_, errno));
        }
        if (n == 0) break;
        lidos += static_cast<std::size_t>(n);
    }
    return lidos;
}

std::size_t ArquivoLeitura::Le(void* destino, std::size_t quantidade) {
    for (;;) {
        // A single read, which may return fewer bytes than asked, and 0 at end of file.
        const ssize_t n = ::read(fd_, destino, quantidade);
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno != EINTR) throw ErroArquivo(MensagemErroArquivo("ler", caminho_, errno));
    }
}

std::string LePrefixo(const std::filesystem::path& caminho, std::size_t quantidade) {
    ArquivoLeitura arquivo(caminho);
    std::string bytes(quantidade, '\0');
    // Shrinks to the bytes read, so a file shorter than `quantidade` gives a shorter string.
    bytes.resize(arquivo.LeEm(0, bytes.data(), quantidade));
    return bytes;
}

bool ArquivoExiste(const std::filesystem::path& caminho) {
    std::error_code erro;
    // With the error_code form, an error reads as not existing.
    return std::filesystem::exists(caminho, erro);
}

}  // namespace triador
