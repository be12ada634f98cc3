#include "extraction/ConfirmaConjunto.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "formats/Arquivo.h"
#include "formats/Erros.h"
#include "formats/GravacaoSegura.h"

namespace fs = std::filesystem;

namespace triador {
namespace {

// A file of the earlier set, under a name beside it while the new one goes into place.
struct Anterior {
    fs::path guardado;    // empty: no earlier file
    bool movido = false;  // renamed aside, or could not be put back: never removed on failure
};

std::string PastaNoLugar(const fs::path& final) {
    return "Não foi possível gravar o arquivo \"" + final.string() +
           "\": há uma pasta com esse nome. Nenhum arquivo foi substituído.";
}

Anterior GuardaAnterior(const fs::path& final) {
    Anterior a;
    struct stat st {};
    if (::lstat(final.c_str(), &st) != 0) return a;
    if (S_ISDIR(st.st_mode)) throw ErroArquivo(PastaNoLugar(final));  // one made meanwhile
    for (int n = 0;; ++n) {
        a.guardado = NomeAuxiliar(final, n, ".anterior");
        if (::link(final.c_str(), a.guardado.c_str()) == 0) return a;
        if (errno == EEXIST && n < 100) continue;
        if (errno != EEXIST && ::rename(final.c_str(), a.guardado.c_str()) == 0) {
            a.movido = true;
            return a;
        }
        throw ErroArquivo(MensagemErroArquivo("guardar", final, errno) +
                          ". Nenhum arquivo foi substituído.");
    }
}

// Undoes what was done: renamed files out, earlier files back.
void Restaura(const std::vector<ArquivoSaida*>& saidas, std::vector<Anterior>& anteriores,
              std::size_t confirmados) {
    for (std::size_t i = 0; i < anteriores.size(); ++i) {
        const fs::path& final = saidas[i]->Final();
        Anterior& a = anteriores[i];
        if (a.guardado.empty()) {
            if (i < confirmados) ::unlink(final.c_str());
        } else if (i < confirmados || a.movido) {
            if (::rename(a.guardado.c_str(), final.c_str()) == 0)
                a.guardado.clear();
            else
                a.movido = true;  // the only copy left: it stays where it is
        }
    }
}

void Descarta(std::vector<Anterior>& anteriores) {
    for (Anterior& a : anteriores)
        if (!a.guardado.empty() && !a.movido) ::unlink(a.guardado.c_str());
}

}  // namespace

void ConfirmaConjunto(const std::vector<ArquivoSaida*>& saidas) {
    struct stat st {};
    for (const ArquivoSaida* s : saidas)
        if (::lstat(s->Final().c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            throw ErroArquivo(PastaNoLugar(s->Final()));
    std::vector<Anterior> anteriores;
    std::size_t confirmados = 0;
    try {
        for (const ArquivoSaida* s : saidas) anteriores.push_back(GuardaAnterior(s->Final()));
        for (; confirmados < saidas.size(); ++confirmados) saidas[confirmados]->Confirma();
    } catch (...) {
        Restaura(saidas, anteriores, confirmados);
        Descarta(anteriores);
        throw;
    }
    for (Anterior& a : anteriores)
        if (!a.guardado.empty()) ::unlink(a.guardado.c_str());
}

}  // namespace triador
