/*
 * Replaces a user-facing file in one step. ConfereDestino first refuses a target that is not a
 * plain file, that another user owns, that has no owner write bit, or that has the same device and
 * inode as a file being read. The target is then followed through a symlink, and a temporary with
 * a unique name is created beside it with O_EXCL. The temporary is filled, given the old file's
 * permission bits, synced, and renamed over the target. Every failure after the temporary exists
 * unlinks it before ErroArquivo is raised, so the old file keeps its content until the rename.
 */
#include "formats/GravacaoSegura.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "formats/Arquivo.h"
#include "formats/Erros.h"
#include "formats/TemporariosAnotados.h"

namespace fs = std::filesystem;

namespace triador {
namespace {

constexpr std::size_t kMaiorNome = 255;  // bytes of a folder entry (NAME_MAX)

// Device and inode together identify a file, so a hard link or a symlink to a protected file
// matches too. A protected path that cannot be stat'ed never matches.
bool MesmoArquivo(const struct stat& a, const fs::path& b) {
    struct stat sb {};
    return ::stat(b.c_str(), &sb) == 0 && a.st_dev == sb.st_dev && a.st_ino == sb.st_ino;
}

// Only decides how the message reads. Spellings such as "a/./b" and "a/b" normalise alike, so the
// other path is quoted only when the user named the file differently.
fs::path Normal(const fs::path& p) {
    std::error_code erro;
    return fs::absolute(p, erro).lexically_normal();
}

// A link is followed: the file it names is the one replaced, in its own folder.
fs::path Resolvido(const fs::path& destino) {
    std::error_code erro;
    // A path that is not a link, or whose status cannot be read, is used as given. If the link
    // cannot be resolved, the link itself stays the target.
    if (!fs::is_symlink(destino, erro)) return destino;
    const fs::path real = fs::weakly_canonical(destino, erro);
    return erro ? destino : real;
}

// write may accept fewer bytes than asked, so the loop resumes at feito and retries on EINTR. A
// zero return sets no errno, so it is reported as EIO.
void GravaTudo(int fd, std::string_view bytes, const fs::path& destino) {
    std::size_t feito = 0;
    while (feito < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + feito, bytes.size() - feito);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw ErroArquivo(MensagemErroArquivo("gravar", destino, n < 0 ? errno : EIO));
        feito += static_cast<std::size_t>(n);
    }
}

}  // namespace

void ConfereDestino(const fs::path& destino, const std::vector<fs::path>& protegidos) {
    struct stat sd {};
    // stat follows links, so every check below applies to the file a link names.
    if (::stat(destino.c_str(), &sd) != 0) return;  // nothing there yet
    if (!S_ISREG(sd.st_mode))
        throw ErroArquivo("Não foi possível gravar o arquivo \"" + destino.string() +
                          "\": não é um arquivo comum.");
    // The rename would replace it whatever its mode says, and give it our owner: a file its
    // owner protected, or another user's, is left alone, whoever runs the program.
    if (sd.st_uid != ::geteuid())
        throw ErroArquivo(
            "O arquivo \"" + destino.string() +
            "\" pertence a outro usuário e não será substituído. Escolha outro nome.");
    // Only the owner's bit is tested, because the owner was just found to be the effective user.
    if ((sd.st_mode & S_IWUSR) == 0)
        throw ErroArquivo("O arquivo \"" + destino.string() +
                          "\" está protegido contra gravação e não será substituído. Escolha outro "
                          "nome.");
    for (const fs::path& p : protegidos) {
        if (!MesmoArquivo(sd, p)) continue;
        std::string texto = "O arquivo \"" + destino.string() + "\" ";
        if (Normal(destino) != Normal(p)) texto += "é o mesmo que \"" + p.string() + "\", que ";
        throw ErroArquivo(texto + "está sendo lido e não será substituído. Escolha outro nome.");
    }
}

fs::path NomeAuxiliar(const fs::path& final, int n, std::string_view fim) {
    std::string sufixo(1, '.');
    sufixo += std::to_string(::getpid());
    sufixo += '-';
    sufixo += std::to_string(n);
    sufixo += fim;
    // A name the file system takes for the target must not fail for ours: the target's name is
    // cut so that ours fits in a folder entry.
    std::string nome = final.filename().string();
    // Example: pid 1234, n 0 and ".tmp" give the 11-byte suffix ".1234-0.tmp", so cabe = 255 - 1 -
    // 11 = 243, where the 1 is the leading dot. A 300-byte name is cut to 243 bytes, and the entry
    // becomes 1 + 243 + 11 = 255 bytes.
    const std::size_t cabe = kMaiorNome - 1 - sufixo.size();
    if (nome.size() > cabe) nome.resize(cabe);
    return final.parent_path() / ("." + nome + sufixo);
}

int CriaTemporario(const fs::path& final, fs::path& temporario) {
    for (int n = 0;; ++n) {
        temporario = NomeAuxiliar(final, n, ".tmp");
        const int fd =
            ::open(temporario.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0) return fd;
        // Only a name clash moves on to the next n. Names n = 0 to 101 are tried, and then the
        // clash is raised.
        if (errno != EEXIST || n > 100)
            throw ErroArquivo(MensagemErroArquivo("criar", final, errno));
    }
}

void GravaArquivoSeguro(const fs::path& destino, std::string_view bytes,
                        const std::vector<fs::path>& protegidos) {
    ConfereDestino(destino, protegidos);
    const fs::path alvo = Resolvido(destino);
    fs::path temporario;
    // The temporary lies in the resolved target's folder, so the rename stays within one file
    // system.
    const int fd = CriaTemporario(alvo, temporario);
    const TemporarioAnotado anotado(temporario);
    try {
        struct stat anterior {};
        // Masking with 07777 keeps set-id and sticky bits along with the permissions. A new target
        // keeps the 0666 creation mode as reduced by the umask.
        if (::stat(alvo.c_str(), &anterior) == 0 && S_ISREG(anterior.st_mode))
            ::fchmod(fd, anterior.st_mode & 07777);
        GravaTudo(fd, bytes, destino);
        // The data reaches the disk before the rename, so after a crash the target name never
        // points at a partly written file.
        if (::fsync(fd) != 0) throw ErroArquivo(MensagemErroArquivo("gravar", destino, errno));
    } catch (...) {
        ::close(fd);
        ::unlink(temporario.c_str());
        throw;
    }
    const bool fechou = ::close(fd) == 0;
    // errno is saved at once. If close failed, rename is skipped and this value is the cause; if
    // close succeeded, the errno left by a failed rename is used instead.
    const int erro = errno;
    if (!fechou || ::rename(temporario.c_str(), alvo.c_str()) != 0) {
        const int causa = fechou ? errno : erro;
        ::unlink(temporario.c_str());
        throw ErroArquivo(MensagemErroArquivo("gravar", destino, causa));
    }
}

}  // namespace triador
