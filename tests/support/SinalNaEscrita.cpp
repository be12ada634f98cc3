// Loaded before triador-cli (LD_PRELOAD) by the tests of signals at a given moment.
// TRIADOR_SINAL_EM names the moments, separated by commas; each fires once:
//   "tmp": the first write to a temporary file of ours, named or not (write or pwrite), sends
//   SIGTERM and
//            never returns;
//   "saida": the first write to standard output takes its lock, as a write stuck on a full pipe
//            holds it, sends SIGTERM and never returns;
//   "erro": the first write to standard error sends SIGTERM and never returns;
//   "posto:NAME": once a rename has put a file whose name ends in NAME in place, sends SIGINT
//            and returns after the program has taken it.
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Momentos {
    bool tmp = false, saida = false, erro = false;
    std::string posto;  // empty: none

    Momentos() {
        const char* em = std::getenv("TRIADOR_SINAL_EM");
        std::string lista = em ? em : "";
        for (std::string::size_type i = 0; i <= lista.size();) {
            std::string::size_type fim = lista.find(',', i);
            if (fim == std::string::npos) fim = lista.size();
            const std::string item = lista.substr(i, fim - i);
            tmp = tmp || item == "tmp";
            saida = saida || item == "saida";
            erro = erro || item == "erro";
            if (item.rfind("posto:", 0) == 0) posto = item.substr(6);
            i = fim + 1;
        }
    }
};

Momentos& Armados() {
    static Momentos m;
    return m;
}

bool Termina(const char* texto, const std::string& fim) {
    const std::size_t n = std::strlen(texto);
    return !fim.empty() && n >= fim.size() && texto + n - fim.size() == fim;
}

bool Temporario(int fd) {
    char elo[64], caminho[4096];
    std::snprintf(elo, sizeof elo, "/proc/self/fd/%d", fd);
    const ssize_t n = ::readlink(elo, caminho, sizeof caminho - 1);
    if (n < 4) return false;
    caminho[n] = '\0';
    // Named, or still nameless (O_TMPFILE: "/folder/#inode (deleted)").
    return Termina(caminho, ".tmp") ||
           (std::strstr(caminho, "/#") != nullptr && Termina(caminho, " (deleted)"));
}

[[noreturn]] void SinalizaEPara() {
    ::kill(::getpid(), SIGTERM);
    for (;;) ::pause();
}

}  // namespace

extern "C" ssize_t write(int fd, const void* dados, size_t tamanho) {
    using Escrita = ssize_t (*)(int, const void*, size_t);
    static const Escrita original = reinterpret_cast<Escrita>(::dlsym(RTLD_NEXT, "write"));
    Momentos& m = Armados();
    if (m.erro && fd == STDERR_FILENO) {
        m.erro = false;
        SinalizaEPara();
    }
    if (m.tmp && Temporario(fd)) {
        m.tmp = false;
        SinalizaEPara();
    }
    return original(fd, dados, tamanho);
}

extern "C" ssize_t pwrite(int fd, const void* dados, size_t tamanho, off_t posicao) {
    using Escrita = ssize_t (*)(int, const void*, size_t, off_t);
    static const Escrita original = reinterpret_cast<Escrita>(::dlsym(RTLD_NEXT, "pwrite"));
    Momentos& m = Armados();
    if (m.tmp && Temporario(fd)) {
        m.tmp = false;
        SinalizaEPara();
    }
    return original(fd, dados, tamanho, posicao);
}

extern "C" ssize_t pwrite64(int fd, const void* dados, size_t tamanho, off_t posicao) {
    return pwrite(fd, dados, tamanho, posicao);
}

extern "C" size_t fwrite(const void* dados, size_t tamanho, size_t n, FILE* arquivo) {
    using Escrita = size_t (*)(const void*, size_t, size_t, FILE*);
    static const Escrita original = reinterpret_cast<Escrita>(::dlsym(RTLD_NEXT, "fwrite"));
    Momentos& m = Armados();
    if (m.saida && arquivo == stdout) {
        m.saida = false;
        ::flockfile(stdout);
        SinalizaEPara();
    }
    return original(dados, tamanho, n, arquivo);
}

extern "C" int rename(const char* de, const char* para) {
    using Renomeia = int (*)(const char*, const char*);
    static const Renomeia original = reinterpret_cast<Renomeia>(::dlsym(RTLD_NEXT, "rename"));
    const int r = original(de, para);
    Momentos& m = Armados();
    if (r == 0 && Termina(para, m.posto)) {
        m.posto.clear();
        ::kill(::getpid(), SIGINT);
        // Until the program's waiting thread has taken it, and a little longer for it to act.
        sigset_t pendentes;
        for (int i = 0; i < 5000; ++i) {
            sigpending(&pendentes);
            if (!sigismember(&pendentes, SIGINT)) break;
            ::usleep(1000);
        }
        ::usleep(100000);
    }
    return r;
}
