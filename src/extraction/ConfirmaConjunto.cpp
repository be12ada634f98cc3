/*
 * Moves a set of finished ArquivoSaida files to their final names as one recorded step. Lista
 * builds the record's entries from what is on disk now, and GuardaAnterior keeps each replaced
 * file under a free name. A failure anywhere is undone from the record before the error
 * propagates.
 */
#include "extraction/ConfirmaConjunto.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <string>

#include "extraction/RetomaTroca.h"
#include "formats/Arquivo.h"
#include "formats/Erros.h"
#include "formats/GravacaoSegura.h"

namespace fs = std::filesystem;

namespace triador {
namespace {

std::string PastaNoLugar(const fs::path& final) {
    return "Não foi possível gravar o arquivo \"" + final.string() +
           "\": há uma pasta com esse nome. Nenhum arquivo foi substituído.";
}

// The step's list: where each new file is, and the name its earlier file will be kept under,
// one that is free now.
std::vector<ArquivoTroca> Lista(const std::vector<ArquivoSaida*>& saidas) {
    std::vector<ArquivoTroca> lista;
    for (const ArquivoSaida* s : saidas) {
        ArquivoTroca a;
        a.final = s->Final().filename().string();
        a.temporario = s->Temporario().filename().string();
        a.tamanho = s->Escritos();
        a.inode = s->Inode();
        struct stat st {};
        if (::lstat(s->Final().c_str(), &st) == 0) {
            if (S_ISDIR(st.st_mode)) throw ErroArquivo(PastaNoLugar(s->Final()));
            a.tamanhoAnterior = st.st_size;
            // Only a final name that already exists gets a kept-aside name. Suffixes 0, 1, 2… are
            // tried until one is free; past 100 taken names the set fails before anything moves.
            for (int n = 0; a.guardado.empty(); ++n) {
                const fs::path guardado = NomeAuxiliar(s->Final(), n, ".anterior");
                struct stat outro {};
                if (::lstat(guardado.c_str(), &outro) != 0 && errno == ENOENT)
                    a.guardado = guardado.filename().string();
                else if (n > 100)
                    throw ErroArquivo(MensagemErroArquivo("guardar", s->Final(), EEXIST) +
                                      ". Nenhum arquivo foi substituído.");
            }
        }
        lista.push_back(std::move(a));
    }
    return lista;
}

void GuardaAnterior(const fs::path& pasta, const ArquivoTroca& a) {
    if (a.guardado.empty()) return;
    const fs::path final = pasta / a.final, guardado = pasta / a.guardado;
    // A hard link keeps the old file at its final name, so the later rename replaces it in one
    // step. EEXIST means the free name was taken after Lista checked it, and the set fails.
    if (::link(final.c_str(), guardado.c_str()) == 0) return;
    if (errno != EEXIST && ::rename(final.c_str(), guardado.c_str()) == 0) return;
    throw ErroArquivo(MensagemErroArquivo("guardar", final, errno) +
                      ". Nenhum arquivo foi substituído.");
}

}  // namespace

void ConfirmaConjunto(const std::vector<ArquivoSaida*>& saidas, RegistroTroca& registro,
                      const AntesDeRenomear& antesDeRenomear) {
    // Checked before any name is given or record written, so a folder in the way fails the set
    // with nothing moved.
    struct stat st {};
    for (const ArquivoSaida* s : saidas)
        if (::lstat(s->Final().c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            throw ErroArquivo(PastaNoLugar(s->Final()));
    const fs::path& pasta = registro.Pasta();
    // Each temporary name goes into the record as soon as it exists.
    for (ArquivoSaida* s : saidas)
        if (s->Nomeia()) registro.Temporario(s->Temporario());
    // Flushes the temporary names to disk before the record that lists them.
    DescarregaPasta(pasta);
    registro.Trocando(Lista(saidas));
    // Taken from the record, so the undo and the cleanup use exactly the entries it saved.
    const std::vector<ArquivoTroca>& lista = registro.Conteudo().arquivos;
    try {
        for (const ArquivoTroca& a : lista) GuardaAnterior(pasta, a);
        for (std::size_t i = 0; i < saidas.size(); ++i) {
            if (antesDeRenomear) antesDeRenomear(i);
            saidas[i]->Confirma();
        }
        DescarregaPasta(pasta);
    } catch (const std::exception& e) {
        try {
            // When the undo fails too, the record stays for a later run. The undo's error, not the
            // first one, is what propagates.
            DesfazTroca(pasta, registro.Conteudo(), registro.Caminho(), e.what());
        } catch (...) {
            registro.Mantem();
            throw;
        }
        registro.Remove();
        throw;
    }
    // The kept-aside copies are dropped only after every rename and the folder flush.
    for (const ArquivoTroca& a : lista)
        if (!a.guardado.empty()) ::unlink((pasta / a.guardado).c_str());
    registro.Remove();
    // The record gone is tidiness, not safety: one that comes back after a power loss finds
    // its step done.
    try {
        DescarregaPasta(pasta);
    } catch (const ErroArquivo&) {
    }
}

}  // namespace triador
