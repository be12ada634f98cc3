/*
 * Exports opened sets to a SQLite database, a folder of CSV files, or both. Exporta checks the
 * request, opens the database through AbreBanco and prepares the CSV folder and files, then calls
 * Roda. Roda gives each output its own thread and queue, and Le reads the sets on the calling
 * thread, putting every batch into every queue. All batches come from one pool of kLotes, so the
 * reader waits whenever an output falls behind. Only after every thread has ended and no stop was
 * requested are the outputs confirmed and the folder kept.
 */
#include "workbench/ExportaConjuntos.h"

#include <functional>
#include <memory>
#include <optional>

#include "formats/Arquivo.h"
#include "formats/Equipe.h"
#include "formats/Erros.h"
#include "formats/GravacaoSegura.h"
#include "workbench/ExportaCsv.h"
#include "workbench/ExportaLote.h"
#include "workbench/ExportaSqlite.h"

namespace fs = std::filesystem;

namespace triador {
namespace {

// Batches in memory at once: the reader runs ahead of the slowest output by no more.
constexpr std::size_t kLotes = 8;

// The order in which each set's files are read. Only the first of them that the set actually
// exports marks the start of the set.
constexpr TipoArquivo kTipos[] = {TipoArquivo::Mestre, TipoArquivo::Item,
                                  TipoArquivo::Destinatario};

// An output on its thread: the batches it takes, what it does with each, and its end.
struct Saida {
    // Each output has its own queue, but all queues get the same shared batch. A batch goes back
    // to the pool only when every queue and every output has let go of it.
    FilaLotes fila;
    // Set only for the database. The thread skips it when it is empty.
    std::function<void(std::stop_token)> inicia;
    // Called on the output's thread, once for each batch, in queue order.
    std::function<void(const LoteRegistros&)> grava;
    // Called once, after the queue has been closed and drained.
    std::function<void()> termina;
};

// Compares every pair of names. For ["A", "B", "A"], the match is found at i = 2, j = 0, and the
// refusal names A. No sets, or all names distinct, gives nullopt.
std::optional<Recusa> ConfereNomes(const std::vector<ConjuntoExportado>& conjuntos) {
    for (std::size_t i = 0; i < conjuntos.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (conjuntos[i].nome == conjuntos[j].nome)
                return Recusa{"O conjunto " + conjuntos[i].nome +
                              " foi dado duas vezes: cada conjunto entra uma só vez."};
    return std::nullopt;
}

// The records bar follows the first output: the database when there is one, the slower.
class Contagem {
  public:
    // The total is an estimate taken from file sizes. With no progress object it still counts, but
    // shows nothing.
    Contagem(Progresso* progresso, std::int64_t total) : progresso_(progresso) {
        if (progresso_) progresso_->Inicia(kBarraRegistros, total);
    }
    void Conta(const LoteRegistros& lote) {
        // The bar is given the running total, not the batch size. Only the first output's thread
        // calls Conta, so feitos_ is touched by one thread.
        feitos_ += static_cast<std::int64_t>(lote.registros);
        if (!progresso_) return;
        // The title changes at the first batch of each set.
        if (lote.inicioConjunto) progresso_->Titulo("Conjunto " + lote.conjunto->nome);
        progresso_->Avanca(kBarraRegistros, feitos_);
    }

  private:
    Progresso* progresso_;
    std::int64_t feitos_ = 0;
};

// The CSV folder, made with those above it that were missing; a run that does not go through
// removes again those it made, when they are empty.
class PastaCriada {
  public:
    // Walks up from the absolute, normalised path, recording each level that does not exist, until
    // it reaches one that does or the root. With only /a existing, /a/b/c records [/a/b/c, /a/b].
    explicit PastaCriada(const fs::path& pasta) {
        std::error_code erro;
        for (fs::path p = fs::absolute(pasta, erro).lexically_normal();
             !p.empty() && p != p.parent_path() && !fs::exists(p, erro); p = p.parent_path())
            criadas_.push_back(p);
        fs::create_directories(pasta, erro);
        if (erro)
            throw ErroArquivo("Não foi possível criar a pasta \"" + pasta.string() +
                              "\": " + erro.message());
    }
    // A failed remove is ignored, so a folder that still holds files stays. Removing the deeper
    // folders first lets their parents be empty when their turn comes.
    ~PastaCriada() {
        if (mantida_) return;
        for (const fs::path& p : criadas_) {
            std::error_code erro;
            fs::remove(p, erro);
        }
    }
    PastaCriada(const PastaCriada&) = delete;
    PastaCriada& operator=(const PastaCriada&) = delete;
    // Called only after both outputs have confirmed.
    void Mantem() { mantida_ = true; }

  private:
    std::vector<fs::path> criadas_;  // the deepest first
    bool mantida_ = false;
};

// A type counts only when the set has it and it has a file name. Reading and the total both skip
// the rest.
bool Exportado(const VolumeAberto& volume, TipoArquivo tipo) {
    return volume.Informado(tipo) && !volume.NomeArquivo(tipo).empty();
}

// Size over record length for each exported file, so a trailing partial record is dropped:
// 1,000,050 bytes of 500-byte records count 2,000. A file whose size cannot be read adds nothing.
std::int64_t TotalRegistros(const std::vector<ConjuntoExportado>& conjuntos) {
    std::int64_t total = 0;
    for (const ConjuntoExportado& c : conjuntos)
        for (TipoArquivo tipo : kTipos) {
            std::error_code erro;
            if (!Exportado(*c.volume, tipo)) continue;
            const auto bytes = fs::file_size(c.volume->Caminho(tipo), erro);
            if (!erro)
                total +=
                    static_cast<std::int64_t>(bytes) / TamanhoLinha(tipo, c.volume->VersaoLayout);
        }
    return total;
}

// Reads every set into the outputs' queues and closes them; the outputs run meanwhile.
void Le(const std::vector<ConjuntoExportado>& conjuntos,
        std::vector<std::unique_ptr<Saida>>& saidas, PoolLotes& pool, ResumoExportacao& resumo,
        Equipe& equipe) {
    // Runs on the reading thread, which is why the summary is updated without a lock.
    const EntregaLote entrega = [&saidas, &resumo](std::shared_ptr<const LoteRegistros> lote) {
        resumo.linhas[static_cast<std::size_t>(lote->tipo)] +=
            static_cast<std::int64_t>(lote->registros);
        resumo.problemas += static_cast<std::int64_t>(lote->problemas.size());
        for (auto& s : saidas) s->fila.Poe(lote);
    };
    // An exception here, a stop included, goes to the team instead of leaving the function, so the
    // queues below are still closed and the threads joined.
    try {
        for (const ConjuntoExportado& c : conjuntos) {
            bool inicio = true;
            for (TipoArquivo tipo : kTipos) {
                if (!Exportado(*c.volume, tipo)) continue;
                LeArquivoExportado(c, tipo, inicio, pool, entrega, equipe.Parada());
                inicio = false;
            }
        }
    } catch (...) {
        equipe.Falha(std::current_exception());
    }
    // Closing a queue lets Tira return null once it is drained, which ends the output's loop.
    // Without it, an output with no stop requested would wait in Tira forever.
    for (auto& s : saidas) s->fila.Fecha();
    equipe.Junta();
}

// The database to write, once the target can take every set; the refusal otherwise.
std::optional<Recusa> AbreBanco(const PedidoExportacao& pedido,
                                const std::vector<ConjuntoExportado>& conjuntos,
                                const std::vector<fs::path>& protegidos, std::stop_token parar,
                                std::unique_ptr<BancoExportacao>& banco) {
    // The target is checked against every file of the sets before anything is opened.
    ConfereDestino(pedido.banco, protegidos);
    const bool existe = ArquivoExiste(pedido.banco);
    // With Substitui an existing file is opened as new. Only with Acrescenta and an existing file
    // is the second argument true.
    if (existe && pedido.modo == ModoBanco::Novo)
        return Recusa{"O banco \"" + pedido.banco.string() +
                      "\" já existe: para juntar a ele os conjuntos, use --acrescentar; para "
                      "refazê-lo, escolha outro nome ou apague-o antes."};
    banco = std::make_unique<BancoExportacao>(
        pedido.banco, existe && pedido.modo == ModoBanco::Acrescenta, std::move(parar));
    // Any refusal from the database itself ends the export here.
    if (!banco->Recusa().empty()) return Recusa{banco->Recusa()};
    // Every set is checked before anything is written, so one set already present refuses the
    // whole run.
    for (const ConjuntoExportado& c : conjuntos)
        if (banco->TemConjunto(c.nome))
            return Recusa{"O conjunto " + c.nome + " já está no banco \"" + pedido.banco.string() +
                          "\": nada foi gravado."};
    return std::nullopt;
}

// Each output on a thread of its own, the sets read on this one; every output has ended, its
// file complete, when it returns.
void Roda(const std::vector<ConjuntoExportado>& conjuntos, BancoExportacao* banco,
          CsvExportacao* csv, Progresso* progresso, std::stop_token parar,
          ResumoExportacao& resumo) {
    Contagem contagem(progresso, TotalRegistros(conjuntos));
    // Declared before the outputs: a batch still in a queue goes back to it.
    PoolLotes pool(kLotes);
    std::vector<std::unique_ptr<Saida>> saidas;
    // When there is a database it is pushed first, so it is the output the count follows.
    // Otherwise the CSV output is followed.
    if (banco) {
        auto s = std::make_unique<Saida>();
        s->inicia = [banco](std::stop_token p) { banco->Inicia(std::move(p)); };
        s->grava = [banco](const LoteRegistros& l) { banco->Grava(l); };
        // Indexes are built on their own bar after the last batch, then the database is closed.
        s->termina = [banco, progresso] {
            banco->CriaIndices(progresso, kBarraIndices);
            banco->Fecha();
        };
        saidas.push_back(std::move(s));
    }
    if (csv) {
        auto s = std::make_unique<Saida>();
        s->grava = [csv](const LoteRegistros& l) { csv->Grava(l); };
        s->termina = [csv] { csv->Fecha(); };
        saidas.push_back(std::move(s));
    }
    // Declared after the pool, the count and the outputs, so it is destroyed before them. Its
    // threads hold references to the outputs and the count.
    Equipe equipe(std::move(parar));
    for (std::size_t i = 0; i < saidas.size(); ++i) {
        Saida& s = *saidas[i];
        // Only the first output advances the records bar.
        const bool conta = i == 0;
        equipe.Inicia([&s, &contagem, conta](std::stop_token p) {
            if (s.inicia) s.inicia(p);
            // Tira returns null once the queue is closed and empty, and raises ExecucaoCancelada
            // on a stop.
            while (const auto lote = s.fila.Tira(p)) {
                s.grava(*lote);
                if (conta) contagem.Conta(*lote);
            }
            s.termina();
        });
    }
    // Reading happens on this thread. Le joins the team before it returns.
    Le(conjuntos, saidas, pool, resumo, equipe);
}

}  // namespace

// Refusals end the run before any output is made. A failure or a stop raised inside the lambda
// skips the confirmations, and the destructors then remove the temporaries and the empty folders.
ResultadoExportacao Exporta(const PedidoExportacao& pedido, Progresso* progresso,
                            std::stop_token parar) {
    return ResultadoDe<ResumoExportacao>([&](ResultadoExportacao& r) {
        // Asking for no output at all is refused.
        if (pedido.banco.empty() && pedido.pastaCsv.empty()) {
            r.fim = Recusa{"Escolha o banco SQLite, a pasta dos arquivos CSV, ou os dois."};
            return;
        }
        std::vector<ConjuntoExportado> conjuntos;
        std::vector<fs::path> protegidos;
        for (const VolumeAberto& v : pedido.conjuntos) {
            // A set's name is its Mestre file's name. Every file of every set is protected, so no
            // output can replace an input.
            conjuntos.push_back({v.NomeArquivo(TipoArquivo::Mestre), &v});
            for (const fs::path& p : v.Arquivos()) protegidos.push_back(p);
        }
        if (conjuntos.empty()) {
            r.fim = Recusa{"Nenhum conjunto a exportar."};
            return;
        }
        if (auto recusa = ConfereNomes(conjuntos)) {
            r.fim = *recusa;
            return;
        }
        std::unique_ptr<BancoExportacao> banco;
        // The database is opened before the CSV folder, so a refusal there leaves no folder
        // behind.
        if (!pedido.banco.empty()) {
            if (auto recusa = AbreBanco(pedido, conjuntos, protegidos, parar, banco)) {
                r.fim = *recusa;
                return;
            }
        }
        std::optional<PastaCriada> pastaCsv;  // declared first: it goes once its files have
        std::unique_ptr<CsvExportacao> csv;
        if (!pedido.pastaCsv.empty()) {
            // The folder is made before CsvExportacao creates its temporary files inside it.
            pastaCsv.emplace(pedido.pastaCsv);
            csv = std::make_unique<CsvExportacao>(pedido.pastaCsv, protegidos);
        }
        Roda(conjuntos, banco.get(), csv.get(), progresso, parar, r.valor);
        // A stop requested during the run raises here, before anything is confirmed, so nothing
        // appears.
        VerificaParada(parar);
        // Confirmed only after every output has written and closed its file.
        if (banco) banco->Confirma();
        if (csv) csv->Confirma();
        if (pastaCsv) pastaCsv->Mantem();
        r.valor.conjuntos = static_cast<int>(conjuntos.size());
        // The database's control problems are added to those counted from the batches.
        if (banco) r.valor.problemas += banco->ProblemasControle();
    });
}

// Singular forms are used only for exactly 1, so one set with no problems reads "1 conjunto, … 0
// problemas".
std::string TextoResumo(const ResumoExportacao& r, const Separadores& sep) {
    const auto n = [&sep](std::int64_t v) { return FormataNumero(v, 0, sep); };
    return n(r.conjuntos) + (r.conjuntos == 1 ? " conjunto, " : " conjuntos, ") + n(r.Linhas()) +
           " registros (mestre " + n(r.linhas[0]) + ", item " + n(r.linhas[1]) + ", destinatário " +
           n(r.linhas[2]) + "), " + n(r.problemas) +
           (r.problemas == 1 ? " problema" : " problemas");
}

}  // namespace triador
