#include "extraction/PastaDestino.h"

#include <fcntl.h>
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

}  // namespace triador
