/*
 * Reads one file's whole records in blocks of 2048, sending each to the Oficina for record checks
 * as it is read, with at most six blocks alive and finished ones recycled. Registro walks indices
 * forward, retiring the blocks left behind and merging their findings into the destination in file
 * order; Conclui drains the rest.
 */
#include "diagnosis/Fluxo.h"

#include <algorithm>

#include "formats/Progresso.h"

namespace triador {
namespace {

constexpr std::int64_t kRegistrosPorBloco = 2048;
constexpr std::size_t kBlocosVivos = 6;

}  // namespace

Fluxo::Fluxo(const ContextoRegistros& contexto, const std::filesystem::path& caminho, bool existe,
             Oficina& oficina, Coletor& destino, std::stop_token parar,
             std::function<void(std::int64_t)> lidos)
    : contexto_(contexto),
      oficina_(oficina),
      destino_(destino),
      parar_(std::move(parar)),
      lidos_(std::move(lidos)) {
    if (!existe) return;
    arquivo_ = std::make_unique<ArquivoLeitura>(caminho);
    const std::int64_t tamanho = arquivo_->Tamanho();
    // E.g. 1050 bytes of 100-byte records give 10 whole records and a rest of 50.
    quantidade_ = tamanho / contexto_.tamanho;
    resto_ = tamanho % contexto_.tamanho;
    // Starts at quantidade_, meaning no record out of place; loading lowers it.
    corte_ = quantidade_;
}

// Blocks still in the other thread's hands are finished before their memory goes.
Fluxo::~Fluxo() {
    for (const auto& b : vivos_) oficina_.Aguarda(b->pronto);
}

const char* Fluxo::Registro(std::int64_t indice) {
    if (indice < 0 || indice >= quantidade_) return nullptr;
    while (!vivos_.empty() && vivos_.front()->primeiro + vivos_.front()->n <= indice) Retira();
    while (vivos_.empty() || vivos_.back()->primeiro + vivos_.back()->n <= indice) Carrega();
    while (vivos_.size() < kBlocosVivos && proximo_ < quantidade_) Carrega();
    for (const auto& b : vivos_)
        if (indice < b->primeiro + b->n)
            return b->dados.data() + (indice - b->primeiro) * contexto_.tamanho;
    return nullptr;  // not reached: the loop above loaded it
}

void Fluxo::Conclui() {
    while (proximo_ < quantidade_ || !vivos_.empty()) {
        if (vivos_.size() < kBlocosVivos && proximo_ < quantidade_)
            Carrega();
        else
            Retira();
    }
}

void Fluxo::Carrega() {
    VerificaParada(parar_);
    std::unique_ptr<Bloco> b;
    if (!livres_.empty()) {
        b = std::move(livres_.back());
        livres_.pop_back();
    } else {
        b = std::make_unique<Bloco>(&destino_);
    }
    b->primeiro = proximo_;
    b->n = std::min(kRegistrosPorBloco, quantidade_ - proximo_);
    const auto bytes = static_cast<std::size_t>(b->n * contexto_.tamanho);
    b->dados.resize(bytes);
    const std::size_t lidos = arquivo_->LeEm(proximo_ * contexto_.tamanho, b->dados.data(), bytes);
    // Zero-filled bytes fail the CR LF test, so a short read sets the cut unless one came earlier.
    if (lidos < bytes)
        std::fill(b->dados.begin() + static_cast<std::ptrdiff_t>(lidos), b->dados.end(), '\0');
    // Blocks are read in order: the first record out of place found is the file's first.
    for (std::int64_t i = 0; corte_ == quantidade_ && i < b->n; ++i)
        if (!FimNoLugar(contexto_, b->dados.data() + i * contexto_.tamanho)) corte_ = proximo_ + i;
    // E.g. cut 5000, block from 4096 with 2048 records gives noLugar 904; a block wholly before
    // the cut gets n, one after it 0.
    b->noLugar = std::clamp(corte_ - proximo_, std::int64_t{0}, b->n);
    proximo_ += b->n;
    b->falha = nullptr;
    b->pronto.store(false, std::memory_order_relaxed);
    Bloco* bloco = b.get();
    vivos_.push_back(std::move(b));
    // The raw block stays owned by vivos_ and the destructor waits on pronto, so it outlives the
    // check.
    oficina_.Envia([this, bloco] {
        try {
            ChecaRegistros(contexto_, bloco->dados.data(), bloco->primeiro, bloco->n,
                           bloco->noLugar, bloco->achados);
        } catch (...) {
            // Kept and rethrown by Retira in the calling thread.
            bloco->falha = std::current_exception();
        }
        bloco->pronto.store(true, std::memory_order_release);
    });
}

void Fluxo::Retira() {
    std::unique_ptr<Bloco> b = std::move(vivos_.front());
    vivos_.pop_front();
    oficina_.Aguarda(b->pronto);
    if (b->falha) std::rethrow_exception(b->falha);
    destino_.Absorve(std::move(b->achados));
    if (lidos_) lidos_(b->n * contexto_.tamanho);
    livres_.push_back(std::move(b));
}

}  // namespace triador
