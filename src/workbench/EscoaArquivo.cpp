/*
 * A thread per EscoaArquivo polls the fd's size every 50 ms. Once 64 MiB have accumulated past the
 * last flushed end, it asks the kernel to start writing the new range with sync_file_range,
 * without waiting for the write.
 */
#include "workbench/EscoaArquivo.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace triador {
namespace {

constexpr std::int64_t kPasso = std::int64_t{64} << 20;
constexpr auto kIntervalo = std::chrono::milliseconds(50);

void Escoa(std::stop_token parar, int fd) {
    std::mutex trava;
    std::condition_variable_any espera;
    std::int64_t escoado = 0;
    std::unique_lock<std::mutex> travado(trava);
    for (;;) {
        // Waits for the interval or until a stop, since the predicate never ends the wait early. A
        // failed fstat simply retries on the next tick.
        espera.wait_for(travado, parar, kIntervalo, [] { return false; });
        if (parar.stop_requested()) return;
        struct stat st {};
        if (::fstat(fd, &st) != 0 || st.st_size < escoado + kPasso) continue;
        ::sync_file_range(fd, escoado, st.st_size - escoado, SYNC_FILE_RANGE_WRITE);
        escoado = st.st_size;
    }
}

}  // namespace

EscoaArquivo::EscoaArquivo(int fd) : fio_([fd](std::stop_token parar) { Escoa(parar, fd); }) {}

}  // namespace triador
