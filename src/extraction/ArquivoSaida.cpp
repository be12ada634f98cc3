#include "extraction/ArquivoSaida.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <string>

#include "formats/Arquivo.h"
#include "formats/Erros.h"
#include "formats/GravacaoSegura.h"

namespace triador {

void LiberaAlinhado::operator()(char* p) const {
    ::operator delete[](p, std::align_val_t(ArquivoSaida::kAlinhamento));
}

BufferAlinhado NovoBufferAlinhado(std::size_t tamanho) {
    return BufferAlinhado(static_cast<char*>(
        ::operator new[](tamanho, std::align_val_t(ArquivoSaida::kAlinhamento))));
}

namespace {

bool MesmoInode(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string EloProprio(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

}  // namespace

ArquivoSaida::ArquivoSaida(std::filesystem::path final, ModoTemporario modo)
    : final_(std::move(final)) {
    if (modo != ModoTemporario::SemNome || !CriaSemNome())
        fd_ = CriaTemporario(final_, temporario_);
    if (!temporario_.empty()) anotado_.emplace(temporario_);
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        const int erro = errno;
        ::close(fd_);
        if (!temporario_.empty()) ::unlink(temporario_.c_str());
        throw ErroArquivo(MensagemErroArquivo("criar", final_, erro));
    }
    dispositivo_ = st.st_dev;
    inode_ = st.st_ino;
    // The direct writes reopen the file just created through its descriptor, never by its
    // name: the name could meanwhile point elsewhere. Without /proc, ordinary writes only.
    fdDireto_ = ::open(EloProprio(fd_).c_str(), O_WRONLY | O_DIRECT | O_CLOEXEC);
    struct stat direto {};
    if (fdDireto_ >= 0 && (::fstat(fdDireto_, &direto) != 0 || !MesmoInode(st, direto))) {
        ::close(fdDireto_);
        fdDireto_ = -1;
    }
    MD5Inicia(ctx_);
}

bool ArquivoSaida::CriaSemNome() {
    const std::filesystem::path pasta = final_.has_parent_path() ? final_.parent_path() : ".";
    // Whatever the reason O_TMPFILE is refused (EOPNOTSUPP, or EISDIR and EINVAL on kernels
    // that predate it), the named file is the way; its own error is the one to report.
    const int fd = ::open(pasta.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    // The name comes later through /proc; without it the file could never have one.
    struct stat st {};
    struct stat elo {};
    if (::fstat(fd, &st) != 0 || ::stat(EloProprio(fd).c_str(), &elo) != 0 ||
        !MesmoInode(st, elo)) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

ArquivoSaida::~ArquivoSaida() {
    if (fdDireto_ >= 0) ::close(fdDireto_);
    if (fd_ >= 0) ::close(fd_);
    if (!confirmado_ && !temporario_.empty()) ::unlink(temporario_.c_str());
}

void ArquivoSaida::Escreve(const void* dados, std::size_t quantidade) {
    Grava(posicao_, dados, quantidade);
    posicao_ += static_cast<std::int64_t>(quantidade);
    Digere(dados, quantidade);
}

void ArquivoSaida::GravaPor(int fd, std::int64_t posicao, const char* p, std::size_t quantidade) {
    std::size_t feito = 0;
    while (feito < quantidade) {
        const ssize_t n =
            ::pwrite(fd, p + feito, quantidade - feito, posicao + static_cast<std::int64_t>(feito));
        if (n < 0) {
            if (errno == EINTR) continue;
            if (fd == fdDireto_ && errno == EINVAL) {  // refused after all: the ordinary way
                GravaPor(fd_, posicao + static_cast<std::int64_t>(feito), p + feito,
                         quantidade - feito);
                return;
            }
            throw ErroArquivo(MensagemErroArquivo("gravar", final_, errno));
        }
        if (n == 0) throw ErroArquivo(MensagemErroArquivo("gravar", final_, EIO));
        feito += static_cast<std::size_t>(n);
    }
    // Write-back of what went through the page cache starts now, not at the flush. Only a
    // hint: a failed write-back shows in the flush.
    if (fd == fd_)
        ::sync_file_range(fd, posicao, static_cast<std::int64_t>(quantidade),
                          SYNC_FILE_RANGE_WRITE);
}

void ArquivoSaida::Grava(std::int64_t posicao, const void* dados, std::size_t quantidade) {
    const auto* p = static_cast<const char*>(dados);
    std::size_t direto = 0;
    if (fdDireto_ >= 0 && reinterpret_cast<std::uintptr_t>(p) % kAlinhamento == 0 &&
        posicao % static_cast<std::int64_t>(kAlinhamento) == 0)
        direto = quantidade - quantidade % kAlinhamento;
    if (direto > 0) GravaPor(fdDireto_, posicao, p, direto);
    if (direto < quantidade)
        GravaPor(fd_, posicao + static_cast<std::int64_t>(direto), p + direto, quantidade - direto);
}

void ArquivoSaida::Digere(const void* dados, std::size_t quantidade) {
    MD5Atualiza(ctx_, dados, quantidade);
    escritos_.fetch_add(static_cast<std::int64_t>(quantidade), std::memory_order_relaxed);
}

void ArquivoSaida::Fecha() {
    if (fdDireto_ >= 0) {
        const int fd = fdDireto_;
        fdDireto_ = -1;
        if (::close(fd) != 0) throw ErroArquivo(MensagemErroArquivo("gravar", final_, errno));
    }
    if (::fsync(fd_) != 0) throw ErroArquivo(MensagemErroArquivo("gravar", final_, errno));
    // A nameless file keeps its descriptor: its only way to a name.
    if (!temporario_.empty()) {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) throw ErroArquivo(MensagemErroArquivo("gravar", final_, errno));
    }
    chave_ = MD5Hex(MD5Finaliza(ctx_));
}

bool ArquivoSaida::Nomeia() {
    if (!temporario_.empty()) return false;
    const std::string elo = EloProprio(fd_);
    for (int n = 0;; ++n) {
        temporario_ = NomeAuxiliar(final_, n, ".tmp");
        if (::linkat(AT_FDCWD, elo.c_str(), AT_FDCWD, temporario_.c_str(), AT_SYMLINK_FOLLOW) ==
            0) {
            anotado_.emplace(temporario_);
            break;
        }
        const int erro = errno;
        if (erro != EEXIST || n > 100) {
            temporario_.clear();
            throw ErroArquivo(MensagemErroArquivo("gravar", final_, erro));
        }
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) throw ErroArquivo(MensagemErroArquivo("gravar", final_, errno));
    return true;
}

void ArquivoSaida::Confirma() {
    Nomeia();
    // Only the file written goes into place: not whatever took its temporary name.
    struct stat st {};
    if (::lstat(temporario_.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        st.st_dev != dispositivo_ || st.st_ino != inode_)
        throw ErroArquivo("Não foi possível gravar o arquivo \"" + final_.string() +
                          "\": o arquivo temporário \"" + temporario_.string() +
                          "\" foi trocado por outro durante a gravação.");
    if (::rename(temporario_.c_str(), final_.c_str()) != 0)
        throw ErroArquivo(MensagemErroArquivo("gravar", final_, errno));
    confirmado_ = true;
    anotado_.reset();
}

}  // namespace triador
