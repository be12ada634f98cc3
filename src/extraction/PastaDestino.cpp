#include "extraction/PastaDestino.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace triador {

TravaDestino::TravaDestino(const std::filesystem::path& pasta) {
    fd_ = ::open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened for reading cannot be locked either; the run's own writes
    // then report what is wrong with it.
    if (fd_ < 0) {
        obtida_ = true;
        return;
    }
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        obtida_ = errno != EWOULDBLOCK;
        return;
    }
    obtida_ = true;
}

TravaDestino::~TravaDestino() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

pid_t PidDoTemporario(std::string_view nome) {
    constexpr std::string_view kFim = ".tmp";
    if (nome.size() < 2 || nome.front() != '.' || !nome.ends_with(kFim)) return 0;
    nome.remove_suffix(kFim.size());
    const std::size_t traco = nome.rfind('-');
    const std::size_t ponto = nome.rfind('.', traco);
    if (traco == std::string_view::npos || ponto == std::string_view::npos || ponto < 2) return 0;
    const std::string_view pid = nome.substr(ponto + 1, traco - ponto - 1);
    const std::string_view n = nome.substr(traco + 1);
    const auto digitos = [](std::string_view t) {
        return !t.empty() && t.size() <= 9 && t.find_first_not_of("0123456789") == t.npos;
    };
    if (!digitos(pid) || !digitos(n)) return 0;
    return static_cast<pid_t>(std::stol(std::string(pid)));
}

std::vector<std::string> RemoveTemporariosOrfaos(const std::filesystem::path& pasta) {
    std::vector<std::string> removidos;
    std::error_code erro;
    for (const auto& entrada : std::filesystem::directory_iterator(pasta, erro)) {
        const std::string nome = entrada.path().filename().string();
        const pid_t pid = PidDoTemporario(nome);
        if (pid <= 0 || !entrada.is_regular_file(erro)) continue;
        if (::kill(pid, 0) == 0 || errno != ESRCH) continue;  // still running (or not ours to ask)
        if (std::filesystem::remove(entrada.path(), erro)) removidos.push_back(nome);
    }
    return removidos;
}

}  // namespace triador
