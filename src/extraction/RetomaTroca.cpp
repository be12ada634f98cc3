/*
 * Repairs a destination folder after runs that stopped partway, one leftover record at a time.
 * RetomaTrocas gathers the records in name order and passes each to Retoma, which reads it and
 * takes one of three paths. With no final-step list, it removes the listed temporaries. When every
 * new file is present with its size, it finishes the renames. Otherwise it undoes them through
 * DesfazTroca, which is also exported with a `causa` that opens its message. Every path checks
 * entries with lstat, so it only renames or removes plain files under names the record gives, and
 * ends by flushing the folder.
 */
#include "extraction/RetomaTroca.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>

#include "formats/Arquivo.h"
#include "formats/Erros.h"

namespace fs = std::filesystem;

namespace triador {
namespace {

// Records larger than 1 << 20 = 1,048,576 bytes are refused before reading, as not written by this
// program.
constexpr std::uintmax_t kMaiorRegistro = 1 << 20;

// lstat reports a symbolic link as itself, so S_ISREG fails on it and its target is never renamed
// or removed.
bool Existe(const fs::path& p, struct stat& st) { return ::lstat(p.c_str(), &st) == 0; }

// A plain file of that size (any size for -1).
bool Comum(const fs::path& p, std::int64_t tamanho = -1) {
    struct stat st {};
    return Existe(p, st) && S_ISREG(st.st_mode) && (tamanho < 0 || st.st_size == tamanho);
}

// The new file the list names, under its final name: its inode and size.
bool NovoNoLugar(const fs::path& pasta, const ArquivoTroca& a) {
    // The inode tells the new file from an earlier one of the same size. If the earlier file is
    // 520 bytes with inode 77 and the new one is 520 with inode 81, finding inode 77 under the
    // final name means the rename has not happened.
    struct stat st {};
    return Existe(pasta / a.final, st) && S_ISREG(st.st_mode) && st.st_size == a.tamanho &&
           st.st_ino == a.inode;
}

// True when both names are links to one file on one device; false if either name is missing.
bool MesmoArquivo(const fs::path& a, const fs::path& b) {
    struct stat sa {};
    struct stat sb {};
    return Existe(a, sa) && Existe(b, sb) && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::string Aspas(const fs::path& p) {
    std::string texto(1, '"');
    texto += p.string();
    texto += '"';
    return texto;
}

std::string Lista(const std::vector<fs::path>& caminhos) {
    std::string texto;
    // An empty list gives an empty string; otherwise the quoted paths are joined with ", ".
    for (const fs::path& p : caminhos) texto += (texto.empty() ? "" : ", ") + Aspas(p);
    return texto;
}

std::string Conjunto(const fs::path& pasta, const Troca& troca) {
    // An empty set name gives an empty phrase, so the messages still read as sentences.
    return troca.conjunto.empty() ? "" : " do conjunto " + Aspas(pasta / troca.conjunto);
}

// Only the temporary files the record lists, and only plain files.
void RemoveTemporarios(const fs::path& pasta, const Troca& troca) {
    // Covers both the created files and the final step's temporaries. A name listed twice is
    // harmless, because the second pass finds nothing. A folder or link left under such a name is
    // not a plain file and stays.
    std::vector<std::string> nomes = troca.temporarios;
    for (const ArquivoTroca& a : troca.arquivos) nomes.push_back(a.temporario);
    for (const std::string& nome : nomes)
        if (Comum(pasta / nome)) ::unlink((pasta / nome).c_str());
}

// What a final name holds after an undo, and whether the earlier file is still kept aside.
struct Desfeito {
    // Nada: the final name holds neither file. Anterior: it holds the earlier content. Novo: the
    // new file is still there. Final names in state Nada are not named in the message.
    enum { Nada, Anterior, Novo } conteudo = Nada;
    bool guardado = false;
};

// `estados` runs parallel to `troca.arquivos`. The message is built as the cause, the error, the
// lists of final names by content, where each earlier file is kept, and the kept record.
std::string TextoPendente(const fs::path& pasta, const Troca& troca,
                          const std::vector<Desfeito>& estados, const fs::path& registro,
                          const std::string& causa, const std::string& erro) {
    std::vector<fs::path> novos, anteriores;
    std::string guardados;
    for (std::size_t i = 0; i < troca.arquivos.size(); ++i) {
        const ArquivoTroca& a = troca.arquivos[i];
        const fs::path final = pasta / a.final;
        if (estados[i].conteudo == Desfeito::Novo) novos.push_back(final);
        if (estados[i].conteudo == Desfeito::Anterior) anteriores.push_back(final);
        if (estados[i].guardado)
            guardados += " O arquivo anterior " + Aspas(final) + " está guardado em " +
                         Aspas(pasta / a.guardado) + ".";
    }
    std::string texto = causa.empty() ? "" : causa + " ";
    texto += "Não foi possível desfazer a troca dos arquivos" + Conjunto(pasta, troca) + " (" +
             erro + ").";
    if (!novos.empty()) texto += " Com o conteúdo novo: " + Lista(novos) + ".";
    if (!anteriores.empty()) texto += " Com o conteúdo anterior: " + Lista(anteriores) + ".";
    return texto + guardados + " O registro " + Aspas(registro) +
           " foi mantido: a próxima extração nesta pasta tentará desfazer a troca de novo.";
}

// Puts one file back, saying what its final name holds then; `falhou` takes the first error.
template <class Falhou>
Desfeito DesfazArquivo(const fs::path& pasta, const ArquivoTroca& a, Falhou&& falhou) {
    const fs::path final = pasta / a.final, guardado = pasta / a.guardado;
    // Checked before anything changes: whether the new file had already reached its final name.
    const bool renomeado = NovoNoLugar(pasta, a);
    Desfeito d;
    if (a.guardado.empty()) {
        // A new file where there was none: it goes.
        if (!renomeado || ::unlink(final.c_str()) == 0) return d;
        falhou(MensagemErroArquivo("remover", final, errno));
        d.conteudo = Desfeito::Novo;
        return d;
    }
    struct stat st {};
    d.conteudo = Desfeito::Anterior;
    if (!Existe(guardado, st)) return d;  // the earlier file never left its name
    // The earlier file is still under its final name and the kept name is a second link to it, so
    // dropping the extra link restores the folder.
    if (MesmoArquivo(final, guardado)) {
        ::unlink(guardado.c_str());  // set aside by a link and never replaced
        return d;
    }
    // rename replaces the new file under the final name with the earlier one in a single step.
    if (S_ISREG(st.st_mode) && ::rename(guardado.c_str(), final.c_str()) == 0) return d;
    falhou(S_ISREG(st.st_mode) ? MensagemErroArquivo("restaurar", final, errno)
                               : Aspas(guardado) + " não é mais um arquivo comum");
    // After a failed restore, the final name holds the new file only if it had arrived there.
    d.conteudo = renomeado ? Desfeito::Novo : Desfeito::Nada;
    // The earlier file counts as still kept aside only while its kept name is a plain file.
    d.guardado = S_ISREG(st.st_mode);
    return d;
}

// Every new file the list names is there with its size: still under its temporary name, or
// already under its final one (the same file, not an earlier one of that size).
bool Completa(const fs::path& pasta, const Troca& troca) {
    // A list where some files are renamed and others are not still counts as complete.
    return std::all_of(troca.arquivos.begin(), troca.arquivos.end(), [&](const ArquivoTroca& a) {
        return Comum(pasta / a.temporario, a.tamanho) || NovoNoLugar(pasta, a);
    });
}

void ConcluiTroca(const fs::path& pasta, const Troca& troca, const fs::path& registro) {
    const auto falha = [&](const std::string& texto) {
        return ErroArquivo(texto + ". O registro " + Aspas(registro) +
                           " foi mantido: a próxima extração nesta pasta tentará concluir a "
                           "troca de novo.");
    };
    for (const ArquivoTroca& a : troca.arquivos) {
        const fs::path temporario = pasta / a.temporario, final = pasta / a.final;
        // Files already moved are no longer plain files under their temporary names, so a second
        // attempt skips them.
        if (Comum(temporario) && ::rename(temporario.c_str(), final.c_str()) != 0)
            throw falha(MensagemErroArquivo("gravar", final, errno));
    }
    try {
        // The renames are flushed before any kept earlier file is deleted, so the earlier content
        // goes only once the new names are on disk.
        DescarregaPasta(pasta);
    } catch (const ErroArquivo& e) {
        throw falha(e.what());
    }
    for (const ArquivoTroca& a : troca.arquivos)
        if (!a.guardado.empty() && Comum(pasta / a.guardado))
            ::unlink((pasta / a.guardado).c_str());
    // By now this only finds the listed temporaries that were not part of the final step.
    RemoveTemporarios(pasta, troca);
}

std::string LeRegistro(const fs::path& registro) {
    std::error_code erro;
    // On error, file_size returns the all-ones value, which passes the size test; `!erro` is what
    // stops that from being read as too large.
    if (fs::file_size(registro, erro) > kMaiorRegistro && !erro)
        throw ErroArquivo("O registro " + Aspas(registro) +
                          ", deixado por uma extração interrompida, é grande demais para ser um "
                          "dos nossos. Nenhum arquivo da pasta foi alterado.");
    std::ifstream f(registro, std::ios::binary);
    std::string texto{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    // ifstream gives no errno, so a failed read is reported with EIO.
    if (!f.good() && !f.eof()) throw ErroArquivo(MensagemErroArquivo("ler", registro, EIO));
    return texto;
}

// Deals with one record and says what was done.
std::string Retoma(const fs::path& pasta, const fs::path& registro) {
    // A malformed record throws here, before any file is touched.
    const Troca troca = LeTroca(LeRegistro(registro), registro);
    std::string feito;
    // The renames begin only after the list is flushed, so a record without a list guarantees the
    // set's files are unchanged.
    if (troca.arquivos.empty()) {
        RemoveTemporarios(pasta, troca);
        feito = "Os arquivos temporários de uma extração interrompida" + Conjunto(pasta, troca) +
                " foram removidos; os arquivos do conjunto não foram alterados.";
    } else if (Completa(pasta, troca)) {
        ConcluiTroca(pasta, troca, registro);
        feito = "Uma extração interrompida durante a troca dos arquivos" + Conjunto(pasta, troca) +
                " foi concluída agora: os arquivos novos estão no lugar.";
    } else {
        DesfazTroca(pasta, troca, registro);
        feito = "Uma extração interrompida durante a troca dos arquivos" + Conjunto(pasta, troca) +
                " foi desfeita agora: os arquivos de antes dela estão no lugar.";
    }
    ::unlink(registro.c_str());
    // The record gone is tidiness, not safety: a record that comes back after a power loss
    // finds its step done and is removed again.
    try {
        DescarregaPasta(pasta);
    } catch (const ErroArquivo&) {
    }
    return feito;
}

}  // namespace

void DesfazTroca(const fs::path& pasta, const Troca& troca, const fs::path& registro,
                 const std::string& causa) {
    std::string erro;
    // Keeps only the first message; later failures are dropped.
    const auto falhou = [&erro](std::string texto) {
        if (erro.empty()) erro = std::move(texto);
    };
    std::vector<Desfeito> estados;
    // Every file is attempted even after a failure, so as much as possible is restored before the
    // record is kept.
    for (const ArquivoTroca& a : troca.arquivos) estados.push_back(DesfazArquivo(pasta, a, falhou));
    RemoveTemporarios(pasta, troca);
    if (erro.empty()) {
        try {
            // A failed flush becomes the error, so the record is kept even when every rename
            // succeeded.
            DescarregaPasta(pasta);
            return;
        } catch (const ErroArquivo& e) {
            erro = e.what();
        }
    }
    throw ErroArquivo(TextoPendente(pasta, troca, estados, registro, causa, erro));
}

void RetomaTrocas(const fs::path& pasta, std::vector<std::string>& feitas) {
    std::vector<fs::path> registros;
    std::error_code erro;
    // If the folder cannot be opened, the error_code ends the loop with no records. symlink_status
    // leaves out records that are links.
    for (const auto& entrada : fs::directory_iterator(pasta, erro))
        if (EhRegistroTroca(entrada.path().filename().string()) &&
            fs::is_regular_file(entrada.symlink_status(erro)))
            registros.push_back(entrada.path());
    // Sorting fixes the order of handling, and so the order of `feitas` and of the failure
    // messages.
    std::sort(registros.begin(), registros.end());
    std::string falhas;
    for (const fs::path& registro : registros) {
        try {
            feitas.push_back(Retoma(pasta, registro));
        } catch (const ErroArquivo& e) {
            // Failures are joined with a carriage return, in record order, and do not stop the
            // remaining records.
            falhas += (falhas.empty() ? "" : "\r") + std::string(e.what());
        }
    }
    // Thrown only once every record has been tried.
    if (!falhas.empty()) throw ErroArquivo(falhas);
}

}  // namespace triador
