#include "extraction/PassesExtracao.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "formats/Conversao.h"
#include "formats/Enchimento.h"
#include "formats/Equipe.h"
#include "formats/Erros.h"
#include "formats/OrigemCampo.h"
#include "formats/Registros.h"

namespace triador {
namespace {

constexpr std::int64_t kLoteMestre = 2048;  // records per read of the Mestre pass
constexpr std::int64_t kLoteItem = 4096;    // Item records per batch: 1 MiB
constexpr std::int64_t kAnel = 16;          // Item batches in flight: memory stays flat
constexpr std::int64_t kAdiante = 4;        // batches the Mestre pass keeps ready for the digest

void LeTudo(const ArquivoLeitura& arquivo, std::int64_t posicao, char* destino,
            std::size_t quantidade) {
    if (arquivo.LeEm(posicao, destino, quantidade) != quantidade)
        throw ErroArquivo(MensagemErroArquivo("ler", arquivo.Caminho(), EIO));
}

bool DaUF(const char* registro, CampoDef campoUF, const std::string& uf) {
    return std::memcmp(registro + campoUF.coluna - 1, uf.data(), 2) == 0;
}

// Adds a record's amounts; a field that is not a number fails naming the file, the record
// (0-based `indice`) and the columns.
template <class Totais>
void Soma(const char* registro, Totais& somas, const ArquivoLeitura& arquivo, std::int64_t indice) {
    for (const auto& c : Totais::kCampos) {
        const CampoDef campo = c.registro;
        const std::string_view texto(registro + campo.coluna - 1,
                                     static_cast<std::size_t>(campo.largura));
        try {
            somas.*c.membro += TextoParaCentavos(texto);
        } catch (const ErroConversao& e) {
            throw ErroNoCampo(e, arquivo.Caminho().filename().string(), indice + 1, campo.coluna,
                              campo.largura);
        }
    }
}

class Execucao {
  public:
    Execucao(const FontesExtracao& f, SaidasExtracao& s)
        : f_(f),
          s_(s),
          linha_(TamanhoLinha(TipoArquivo::Mestre, f.versao)),
          lotes_((f.quantidadeItem + kLoteItem - 1) / kLoteItem),
          encheMestre_(TipoArquivo::Mestre, f.versao),
          encheCadastro_(TipoArquivo::Destinatario, f.versao),
          encheItem_(TipoArquivo::Item, f.versao) {
        for (Lote& l : anel_)
            l.dados = NovoBufferAlinhado(static_cast<std::size_t>(kLoteItem * 256));
        for (ParMestre& p : pares_) {
            p.mestre = NovoBufferAlinhado(static_cast<std::size_t>(kLoteMestre * linha_));
            p.cadastro = NovoBufferAlinhado(static_cast<std::size_t>(kLoteMestre * linha_));
        }
    }

    SomasExtracao Executa(Progresso* progresso, std::stop_token parar) {
        // Whatever stops the run wakes every wait of the three threads; this outlives the
        // threads, which are joined on every path.
        std::optional<std::stop_callback<Desperta>> aoParar;
        Equipe equipe(std::move(parar));
        aoParar.emplace(equipe.Parada(), Desperta{this});
        const auto terminou = [this] {
            {
                std::lock_guard<std::mutex> trava(m_);
                terminados_.fetch_add(1);
            }
            cv_.notify_all();
        };
        equipe.Inicia([this](std::stop_token) { PassoMestre(); }, terminou);
        equipe.Inicia([this](std::stop_token) { PassoItem(); }, terminou);
        equipe.Inicia([this](std::stop_token) { Grava(); }, terminou);
        try {
            Acompanha(progresso);
        } catch (...) {
            equipe.Falha(std::current_exception());
        }
        equipe.Junta();
        Relata(progresso);
        somas_.item = somasItem_;
        return somas_;
    }

  private:
    struct Desperta {
        Execucao* execucao;
        void operator()() const {
            {
                std::lock_guard<std::mutex> trava(execucao->m_);
                execucao->parar_ = true;
            }
            execucao->cv_.notify_all();
        }
    };

    struct Lote {
        BufferAlinhado dados;
        TotaisItem<std::int64_t> somas;
        std::atomic<std::int64_t> pronto{-1};  // number of the batch it holds, when built
    };

    // Output of one stretch of Mestre records; two of them, so that one is filled while the
    // other is being written.
    struct ParMestre {
        BufferAlinhado mestre, cadastro;
        bool ocupado = false;  // under m_
    };
    // A write for the writer thread, and what to do once it is on disk.
    struct Trabalho {
        ArquivoSaida* arquivo;
        std::int64_t posicao;
        const char* dados;
        std::size_t tamanho;
        std::function<void()> feito;
    };

    const FontesExtracao& f_;
    SaidasExtracao& s_;
    const int linha_;
    const std::int64_t lotes_;
    const Enchimento encheMestre_, encheCadastro_, encheItem_;
    std::array<Lote, kAnel> anel_;
    std::array<ParMestre, 2> pares_;
    std::deque<Trabalho> fila_;               // under m_
    std::atomic<std::int64_t> proximo_{0};    // next Item batch to build
    std::atomic<std::int64_t> digeridos_{0};  // Item batches digested
    std::atomic<std::int64_t> gravados_{0};   // Item batches written
    std::atomic<std::int64_t> mestreFeitos_{0};
    std::atomic<int> terminados_{0};
    std::atomic<bool> parar_{false};
    std::mutex m_;
    std::condition_variable cv_;
    SomasExtracao somas_;
    TotaisItem<__int128> somasItem_;

    static int Barra(BarraExtracao b) { return static_cast<int>(b); }

    // The calling thread: reports progress each time one of the three threads moves, until
    // all have ended.
    void Acompanha(Progresso* progresso) {
        if (progresso) {
            const std::int64_t bytes = f_.quantidadeMestre * linha_;
            progresso->Inicia(Barra(BarraExtracao::Geracao),
                              2 * f_.quantidadeMestre + f_.quantidadeItem);
            progresso->Inicia(Barra(BarraExtracao::ChaveMestre), bytes);
            progresso->Inicia(Barra(BarraExtracao::ChaveItem), f_.quantidadeItem * 256 / 10);
            progresso->Inicia(Barra(BarraExtracao::ChaveCadastro), bytes);
        }
        std::unique_lock<std::mutex> trava(m_);
        while (terminados_.load() < 3) {
            cv_.wait(trava);
            trava.unlock();
            Relata(progresso);
            trava.lock();
        }
    }

    void Relata(Progresso* progresso) {
        if (!progresso) return;
        const std::int64_t itens = std::min(digeridos_.load() * kLoteItem, f_.quantidadeItem);
        progresso->Avanca(Barra(BarraExtracao::Geracao), 2 * mestreFeitos_.load() + itens);
        progresso->Avanca(Barra(BarraExtracao::ChaveMestre), s_.mestre.Escritos());
        progresso->Avanca(Barra(BarraExtracao::ChaveItem), s_.item.Escritos() / 10);
        progresso->Avanca(Barra(BarraExtracao::ChaveCadastro), s_.cadastro.Escritos());
    }

    void PassoMestre() {
        const auto bytes = static_cast<std::size_t>(kLoteMestre * linha_);
        std::vector<char> m(bytes), d(bytes);
        const std::string cadastroEnchido = encheCadastro_.Monta("");
        TotaisMestre<std::int64_t> somas;
        std::vector<const char*> origens;
        std::vector<char*> saidas;
        std::size_t vez = 0;
        for (std::int64_t inicio = 0; inicio < f_.quantidadeMestre && !parar_;
             inicio += kLoteMestre, vez ^= 1) {
            // The Item digest is the longest chain: keep a few of its batches ready.
            while (!parar_ && proximo_.load() < digeridos_.load() + kAdiante && ConstroiProximo()) {
            }
            ParMestre& par = pares_[vez];
            {
                std::unique_lock<std::mutex> trava(m_);
                cv_.wait(trava, [&] { return parar_ || !par.ocupado; });
                if (parar_) return;
            }
            const std::int64_t n = std::min(kLoteMestre, f_.quantidadeMestre - inicio);
            const auto tamanho = static_cast<std::size_t>(n * linha_);
            LeTudo(f_.cadastro, inicio * linha_, d.data(), tamanho);
            LeTudo(f_.mestre, inicio * linha_, m.data(), tamanho);
            origens.clear();
            saidas.clear();
            for (std::int64_t r = 0; r < n; ++r) {
                const std::size_t pos = static_cast<std::size_t>(r * linha_);
                const char* mestre = m.data() + pos;
                if (!DaUF(mestre, Mestre::UF, f_.uf)) {
                    origens.push_back(mestre);
                    saidas.push_back(par.mestre.get() + pos);
                    std::memcpy(par.cadastro.get() + pos, cadastroEnchido.data(),
                                cadastroEnchido.size());
                    continue;
                }
                if (mestre[Mestre::Situacao.coluna - 1] != 'S')
                    Soma(mestre, somas, f_.mestre, inicio + r);
                std::memcpy(par.mestre.get() + pos, mestre, static_cast<std::size_t>(linha_));
                std::memcpy(par.cadastro.get() + pos, d.data() + pos,
                            static_cast<std::size_t>(linha_));
            }
            encheMestre_.MontaVarios(origens.data(), saidas.data(), origens.size());
            s_.mestre.Digere(par.mestre.get(), tamanho);
            s_.cadastro.Digere(par.cadastro.get(), tamanho);
            {
                std::lock_guard<std::mutex> trava(m_);
                par.ocupado = true;
                fila_.push_back({&s_.mestre, inicio * linha_, par.mestre.get(), tamanho, {}});
                fila_.push_back({&s_.cadastro, inicio * linha_, par.cadastro.get(), tamanho,
                                 [&par] { par.ocupado = false; }});
            }
            cv_.notify_all();
            somas_.mestre += somas;
            somas = {};
            mestreFeitos_.fetch_add(n);
        }
        // Then help the Item pass build its batches.
        while (!parar_ && proximo_.load() < lotes_) {
            if (ConstroiProximo()) continue;
            std::unique_lock<std::mutex> trava(m_);
            cv_.wait_for(trava, std::chrono::milliseconds(10), [this] {
                return parar_ || proximo_.load() >= lotes_ || proximo_.load() < Livres() + kAnel;
            });
        }
    }

    void PassoItem() {
        for (std::int64_t w = 0; w < lotes_; ++w) {
            Lote& lote = anel_[static_cast<std::size_t>(w % kAnel)];
            while (lote.pronto.load(std::memory_order_acquire) != w) {
                if (parar_) return;
                if (ConstroiProximo()) continue;
                std::unique_lock<std::mutex> trava(m_);
                cv_.wait_for(trava, std::chrono::milliseconds(10),
                             [&] { return parar_ || lote.pronto.load() == w; });
            }
            const std::int64_t n = std::min(kLoteItem, f_.quantidadeItem - w * kLoteItem);
            s_.item.Digere(lote.dados.get(), static_cast<std::size_t>(n * 256));
            somasItem_ += lote.somas;
            {
                std::lock_guard<std::mutex> trava(m_);
                digeridos_.store(w + 1);
                fila_.push_back({&s_.item, w * kLoteItem * 256, lote.dados.get(),
                                 static_cast<std::size_t>(n * 256),
                                 [this, w] { gravados_.store(w + 1); }});
            }
            cv_.notify_all();
        }
    }

    // Writes the new records in the order they were handed over. It waits on the disk most of
    // the time, so the two other threads keep the processors. Ends when the passes have ended
    // and nothing is left to write; after a failure it only releases the buffers handed over
    // and leaves, whether or not the passes have ended.
    void Grava() {
        for (;;) {
            Trabalho t;
            {
                std::unique_lock<std::mutex> trava(m_);
                cv_.wait(trava,
                         [this] { return !fila_.empty() || terminados_.load() >= 2 || parar_; });
                if (fila_.empty()) return;
                t = std::move(fila_.front());
                fila_.pop_front();
            }
            if (!parar_) t.arquivo->Grava(t.posicao, t.dados, t.tamanho);
            if (t.feito) {
                std::lock_guard<std::mutex> trava(m_);
                t.feito();
            }
            cv_.notify_all();
        }
    }

    // Batches before this one are digested and written: their ring slots may be reused.
    std::int64_t Livres() const { return std::min(digeridos_.load(), gravados_.load()); }

    // Claims the next Item batch whose ring slot is free and builds it; false when none is.
    bool ConstroiProximo() {
        std::int64_t c = proximo_.load();
        do {
            if (c >= lotes_ || c >= Livres() + kAnel) return false;
        } while (!proximo_.compare_exchange_weak(c, c + 1));
        Lote& lote = anel_[static_cast<std::size_t>(c % kAnel)];
        const std::int64_t n = std::min(kLoteItem, f_.quantidadeItem - c * kLoteItem);
        // Read beside the batch, built into it: fillers side by side, copies as they are.
        thread_local std::vector<char> entrada;
        thread_local std::vector<const char*> origens;
        thread_local std::vector<char*> saidas;
        entrada.resize(static_cast<std::size_t>(kLoteItem * 256));
        origens.clear();
        saidas.clear();
        LeTudo(f_.item, c * kLoteItem * 256, entrada.data(), static_cast<std::size_t>(n * 256));
        lote.somas = {};
        for (std::int64_t r = 0; r < n; ++r) {
            const char* item = entrada.data() + r * 256;
            char* saida = lote.dados.get() + r * 256;
            if (!DaUF(item, Item::UF, f_.uf)) {
                origens.push_back(item);
                saidas.push_back(saida);
                continue;
            }
            if (item[Item::Situacao.coluna - 1] != 'S')
                Soma(item, lote.somas, f_.item, c * kLoteItem + r);
            std::memcpy(saida, item, 256);
        }
        encheItem_.MontaVarios(origens.data(), saidas.data(), origens.size());
        {
            std::lock_guard<std::mutex> trava(m_);
            lote.pronto.store(c, std::memory_order_release);
        }
        cv_.notify_all();
        return true;
    }
};

}  // namespace

SomasExtracao ExecutaPasses(const FontesExtracao& fontes, SaidasExtracao& saidas,
                            Progresso* progresso, std::stop_token parar) {
    Execucao execucao(fontes, saidas);
    return execucao.Executa(progresso, std::move(parar));
}

}  // namespace triador
