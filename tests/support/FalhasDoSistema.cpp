// Loaded before triador-cli (LD_PRELOAD) by the tests of the extraction's final step, to make
// the system calls fail as some file systems and disks do:
//   TRIADOR_SEM_TMPFILE=1       open with O_TMPFILE fails with EOPNOTSUPP (overlayfs, NFS, vfat)
//   TRIADOR_FALHA_FSYNC=N       the Nth call of fsync or fdatasync fails with EIO
//   TRIADOR_MATA_NA_TROCA=N     the process is killed (SIGKILL) at its Nth rename, before it
//   TRIADOR_FALHA_RENAME=TEXTO  a rename whose source path contains TEXTO fails with EIO
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool Ligado(const char* variavel) {
    const char* valor = std::getenv(variavel);
    return valor && std::strcmp(valor, "1") == 0;
}

template <class Funcao>
Funcao Original(const char* nome) {
    return reinterpret_cast<Funcao>(::dlsym(RTLD_NEXT, nome));
}

bool RecusaTmpfile(int flags) {
    if ((flags & O_TMPFILE) != O_TMPFILE || !Ligado("TRIADOR_SEM_TMPFILE")) return false;
    errno = EOPNOTSUPP;
    return true;
}

mode_t Modo(int flags, va_list& args) {
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(args, mode_t) : 0;
}

int renomeacoes = 0, descargas = 0;

bool FalhaNaDescarga() {
    const char* n = std::getenv("TRIADOR_FALHA_FSYNC");
    if (!n || ++descargas != std::atoi(n)) return false;
    errno = EIO;
    return true;
}

}  // namespace

extern "C" {

int open(const char* caminho, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t modo = Modo(flags, args);
    va_end(args);
    if (RecusaTmpfile(flags)) return -1;
    static const auto original = Original<int (*)(const char*, int, ...)>("open");
    return original(caminho, flags, modo);
}

int open64(const char* caminho, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t modo = Modo(flags, args);
    va_end(args);
    if (RecusaTmpfile(flags)) return -1;
    static const auto original = Original<int (*)(const char*, int, ...)>("open64");
    return original(caminho, flags, modo);
}

int openat(int pasta, const char* caminho, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t modo = Modo(flags, args);
    va_end(args);
    if (RecusaTmpfile(flags)) return -1;
    static const auto original = Original<int (*)(int, const char*, int, ...)>("openat");
    return original(pasta, caminho, flags, modo);
}

int openat64(int pasta, const char* caminho, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t modo = Modo(flags, args);
    va_end(args);
    if (RecusaTmpfile(flags)) return -1;
    static const auto original = Original<int (*)(int, const char*, int, ...)>("openat64");
    return original(pasta, caminho, flags, modo);
}

int fsync(int fd) {
    if (FalhaNaDescarga()) return -1;
    static const auto original = Original<int (*)(int)>("fsync");
    return original(fd);
}

int fdatasync(int fd) {
    if (FalhaNaDescarga()) return -1;
    static const auto original = Original<int (*)(int)>("fdatasync");
    return original(fd);
}

int rename(const char* de, const char* para) {
    const char* mata = std::getenv("TRIADOR_MATA_NA_TROCA");
    if (mata && ++renomeacoes == std::atoi(mata)) ::kill(::getpid(), SIGKILL);
    const char* falha = std::getenv("TRIADOR_FALHA_RENAME");
    if (falha && *falha && std::strstr(de, falha)) {
        errno = EIO;
        return -1;
    }
    static const auto original = Original<int (*)(const char*, const char*)>("rename");
    return original(de, para);
}

}  // extern "C"
