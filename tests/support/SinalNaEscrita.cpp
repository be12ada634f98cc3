// Loaded before triador-cli (LD_PRELOAD) by the tests of signals during output: on the first
// write to a file of the kind named by TRIADOR_SINAL_EM ("tmp": a temporary file of ours;
// "saida": standard output, its lock held as by a write stuck on a full pipe), sends SIGTERM to
// the process and never returns from that write.
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool disparou = false;

bool Alvo(int fd) {
    const char* em = std::getenv("TRIADOR_SINAL_EM");
    if (!em) return false;
    if (std::strcmp(em, "saida") == 0) return false;  // see fwrite
    char elo[64], caminho[4096];
    std::snprintf(elo, sizeof elo, "/proc/self/fd/%d", fd);
    const ssize_t n = ::readlink(elo, caminho, sizeof caminho - 1);
    if (n < 4) return false;
    caminho[n] = '\0';
    return std::strcmp(em, "tmp") == 0 && std::strcmp(caminho + n - 4, ".tmp") == 0;
}

}  // namespace

extern "C" ssize_t write(int fd, const void* dados, size_t tamanho) {
    using Escrita = ssize_t (*)(int, const void*, size_t);
    static const Escrita original = reinterpret_cast<Escrita>(::dlsym(RTLD_NEXT, "write"));
    if (!disparou && Alvo(fd)) {
        disparou = true;
        ::kill(::getpid(), SIGTERM);
        for (;;) ::pause();
    }
    return original(fd, dados, tamanho);
}

extern "C" size_t fwrite(const void* dados, size_t tamanho, size_t n, FILE* arquivo) {
    using Escrita = size_t (*)(const void*, size_t, size_t, FILE*);
    static const Escrita original = reinterpret_cast<Escrita>(::dlsym(RTLD_NEXT, "fwrite"));
    const char* em = std::getenv("TRIADOR_SINAL_EM");
    if (!disparou && arquivo == stdout && em && std::strcmp(em, "saida") == 0) {
        disparou = true;
        ::flockfile(stdout);
        ::kill(::getpid(), SIGTERM);
        for (;;) ::pause();
    }
    return original(dados, tamanho, n, arquivo);
}
