/*
 * Reads a file of fixed-length records once and totals its records by group. Up to four threads
 * each take the next slice from a shared counter and add into their own Apurador, keyed by the
 * group bytes plus a mark for cancelled records. A document cut by a slice boundary is counted
 * once in each slice, so each slice leaves a Borda. After the threads finish, JuntaBordas walks
 * these in file order and takes the extra counts back. The first conversion failure in file order
 * is raised; otherwise the threads' groups are merged, the total's amounts are summed from the
 * groups that are not cancelled, and the groups are sorted by their bytes.
 */
#include "workbench/TotaisGrupoPassagem.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <thread>
#include <tuple>
#include <unordered_map>

#include "formats/Arquivo.h"
#include "formats/CamposDigitos.h"
#include "formats/Equipe.h"
#include "formats/OrigemCampo.h"
#include "formats/SomaColunas.h"

namespace triador {
namespace {

// About 4 MB of records per slice when CamposPassagem sets no count: with 500-byte lines, 4194304
// / 500 gives 8388 records.
constexpr std::int64_t kBytesPorFatia = 4 << 20;

// A group's key: its bytes (at most four) above a mark that sets it apart from the total, and
// a second mark for the cancelled records grouped apart from the rest.
constexpr std::uint64_t kTotal = 0;
// Bits 0 to 31 hold the group bytes, so bit 32 is set in every group key, even the one of a
// width-0 group, and no group can equal kTotal.
constexpr std::uint64_t kGrupo = std::uint64_t{1} << 32;
// Bit 33 keeps a group's cancelled records under a key of their own: the same bytes with and
// without it make two groups.
constexpr std::uint64_t kCancelado = std::uint64_t{1} << 33;

// Packs byte k of the field at bits 8k to 8k+7, first byte lowest: "AB" gives 0x4241 with the
// group bit above it.
std::uint64_t Chave(const char* p, int largura) {
    std::uint64_t bytes = 0;
    for (int k = 0; k < largura; ++k)
        bytes |= std::uint64_t{static_cast<unsigned char>(p[k])} << (8 * k);
    return kGrupo | bytes;
}

// Unpacks the low `largura` bytes in the order Chave packed them; the marks above bit 31 are never
// read.
std::string BytesDaChave(std::uint64_t chave, int largura) {
    std::string bytes;
    for (int k = 0; k < largura; ++k) bytes += static_cast<char>((chave >> (8 * k)) & 0xFF);
    return bytes;
}

// What a slice of the file tells of the documents at its edges: a document cut by the slices
// has counted once in each of them for every group it has records in.
struct Borda {
    std::string primeiro, ultimo;  // the document columns of the first and last records
    // Stays true until a document change is seen in the slice, meaning every record of the slice
    // belongs to its first document.
    bool umDocumento = true;
    std::vector<std::uint64_t> tocadosPrimeiro, tocadosUltimo;  // kTotal among them
    std::exception_ptr falha;                                   // a field that is not a number
};

// A thread's running totals for one key. ultimoDocumento starts at -1 so the group's first record
// always counts a document, and lentas holds what Lento adds beside the sums kept by `colunas`.
struct Acumulador {
    Acumulador(std::uint64_t c, std::span<const CampoDef> valores) : chave(c), colunas(valores) {}
    std::uint64_t chave;
    std::int64_t documentos = 0, itens = 0, ultimoDocumento = -1;
    SomaColunas colunas;
    std::array<std::int64_t, 7> lentas{};
};

// One thread's totals over the slices it takes.
class Apurador {
  public:
    Apurador(const CamposPassagem& campos, const std::string& arquivo)
        : c_(campos), arquivo_(arquivo), linha_(static_cast<std::size_t>(campos.tamanhoLinha)) {}

    // Records primeiro .. primeiro + n − 1 at `dados`; `seguinte` is the record after them, or
    // null at the end of the file.
    void Fatia(const char* dados, std::int64_t n, const char* seguinte, std::int64_t primeiro,
               Borda& borda) {
        // With no document field every record is a document of its own and the slice leaves no
        // edges.
        const bool porDocumento = c_.documento.largura > 0;
        const auto doc = static_cast<std::size_t>(c_.documento.coluna - 1);
        const auto docLargura = static_cast<std::size_t>(c_.documento.largura);
        const auto grupo = static_cast<std::size_t>(c_.grupo.coluna - 1);
        const auto situacao = static_cast<std::size_t>(c_.situacao.coluna - 1);
        tocados_.clear();
        for (std::int64_t i = 0; i < n; ++i) {
            const char* r = dados + static_cast<std::size_t>(i) * linha_;
            // A document starts at a slice's first record and wherever the document columns differ
            // from the previous record's. On a change inside the slice, the groups gathered so far
            // are saved as the first document's while umDocumento still holds.
            if (!porDocumento || i == 0 ||
                std::memcmp(r + doc, r - linha_ + doc, docLargura) != 0) {
                ++documento_;
                if (porDocumento && i > 0) {
                    if (borda.umDocumento) borda.tocadosPrimeiro = tocados_;
                    borda.umDocumento = false;
                    tocados_.clear();
                }
            }
            // Cancelled records are dropped only after the document count has moved on, so they
            // still separate documents but add nothing unless agrupaCancelados.
            const bool cancelado = r[situacao] == 'S';
            if (cancelado && !c_.agrupaCancelados) continue;
            const std::uint64_t chave =
                Chave(r + grupo, c_.grupo.largura) | (cancelado ? kCancelado : 0);
            Acumulador& g = Grupo(chave);
            // Without an item reference each record is one item. Otherwise its items run from its
            // reference to the next record's; for the slice's last record that is `seguinte`, read
            // past the slice for this.
            const std::int64_t itens =
                c_.referenciaItem.largura == 0
                    ? 1
                    : Itens(r, i + 1 < n ? r + linha_ : seguinte, primeiro + i);
            g.itens += itens;
            // A group counts a document once, at its first record in it. The key joins tocados_
            // then, so the edges know which groups a cut document has already counted.
            if (g.ultimoDocumento != documento_) {
                ++g.documentos;
                g.ultimoDocumento = documento_;
                if (porDocumento) tocados_.push_back(chave);
            }
            // The total counts only records that are not cancelled, once per document whatever
            // groups the document spans.
            if (!cancelado) {
                total_.itens += itens;
                if (total_.ultimoDocumento != documento_) {
                    ++total_.documentos;
                    total_.ultimoDocumento = documento_;
                    if (porDocumento) tocados_.push_back(kTotal);
                }
            }
            // When the fast sum rejects the record, Lento adds all its amounts field by field
            // instead.
            if (!g.colunas.Acumula(r)) Lento(g, r, primeiro + i);
        }
        // Only slices of a file with documents leave edges: the last document's groups, and the
        // first's when the whole slice is one document.
        if (!porDocumento || n == 0) return;
        if (borda.umDocumento) borda.tocadosPrimeiro = tocados_;
        borda.tocadosUltimo = tocados_;
        borda.primeiro.assign(dados + doc, docLargura);
        borda.ultimo.assign(dados + static_cast<std::size_t>(n - 1) * linha_ + doc, docLargura);
    }

    // This thread's groups into the whole file's, and its count of the total.
    void Junta(std::map<std::uint64_t, GrupoApurado>& grupos, GrupoApurado& total) {
        for (Acumulador& g : grupos_) {
            // operator[] starts a zeroed group for a key no earlier thread has brought.
            GrupoApurado& destino = grupos[g.chave];
            destino.documentos += g.documentos;
            destino.itens += g.itens;
            // Each amount is the fast sum plus the slow one. The total's amounts are not added
            // here but later, from the groups that are not cancelled.
            for (std::size_t k = 0; k < c_.valores.size(); ++k)
                destino.valores[k] += static_cast<std::int64_t>(g.colunas.Soma(k)) + g.lentas[k];
        }
        total.documentos += total_.documentos;
        total.itens += total_.itens;
    }

  private:
    // The group of the last record is most often the next one's; a few groups are searched one
    // by one, many through an index.
    Acumulador& Grupo(std::uint64_t chave) {
        // The last group found is tried first, so a run of records of one group costs one
        // comparison each.
        if (ultimo_ < grupos_.size() && grupos_[ultimo_].chave == chave) return grupos_[ultimo_];
        if (grupos_.size() <= kProcuraDireta) {
            for (ultimo_ = 0; ultimo_ < grupos_.size(); ++ultimo_)
                if (grupos_[ultimo_].chave == chave) return grupos_[ultimo_];
        } else if (const auto i = indice_.find(chave); i != indice_.end()) {
            ultimo_ = i->second;
            return grupos_[ultimo_];
        }
        ultimo_ = grupos_.size();
        grupos_.emplace_back(chave, c_.valores);
        // When the 17th group arrives, the index is built from all groups so far; from then on
        // each new group is added to it.
        if (grupos_.size() > kProcuraDireta) {
            if (indice_.empty())
                for (std::size_t k = 0; k < grupos_.size(); ++k) indice_[grupos_[k].chave] = k;
            indice_[chave] = ultimo_;
        }
        return grupos_.back();
    }

    // The Item records of the document at `r`: up to the next document's first, or to the end
    // of the Item file.
    std::int64_t Itens(const char* r, const char* seguinte, std::int64_t indice) {
        // Between references 5 and 9 there are 4 items. At the end of the file the last document
        // runs through itensArquivo: reference 9 with itensArquivo 12 gives 13 − 9 = 4. A negative
        // difference counts as 0.
        const std::int64_t fim = seguinte ? Referencia(seguinte, indice + 1) : c_.itensArquivo + 1;
        return std::max<std::int64_t>(0, fim - Referencia(r, indice));
    }
    std::int64_t Referencia(const char* r, std::int64_t indice) const {
        std::int64_t v;
        // Digits are read directly; anything else goes through the strict reading of the located
        // record.
        if (LeInteiro(r, c_.referenciaItem, v)) return v;
        return Localizado(r, indice).Inteiro(c_.referenciaItem);
    }

    // A record whose amounts are not all digits, field by field.
    void Lento(Acumulador& g, const char* r, std::int64_t indice) {
        for (std::size_t k = 0; k < c_.valores.size(); ++k) {
            std::int64_t v;
            // A field LeValor cannot read goes through the strict conversion, whose error names
            // the file, the record and the columns.
            if (!LeValor(r, c_.valores[k], v)) v = Localizado(r, indice).Centavos(c_.valores[k]);
            g.lentas[k] += v;
        }
    }

    RegistroLocalizado Localizado(const char* r, std::int64_t indice) const {
        // indice counts from 0 in the file; the located record is numbered from 1.
        return RegistroLocalizado(std::string_view(r, linha_), arquivo_, indice + 1);
    }

    const CamposPassagem& c_;
    const std::string& arquivo_;
    const std::size_t linha_;
    static constexpr std::size_t kProcuraDireta = 16;
    std::vector<Acumulador> grupos_;
    std::unordered_map<std::uint64_t, std::size_t> indice_;  // past kProcuraDireta groups
    std::size_t ultimo_ = 0;
    std::int64_t documento_ = 0;  // goes up at each document, and at each slice
    // The total's own counts, kept apart from the groups so that a document in several groups
    // counts once here.
    struct {
        std::int64_t documentos = 0, itens = 0, ultimoDocumento = -1;
    } total_;
    std::vector<std::uint64_t> tocados_;  // groups the current document has records in
};

// A document cut by the slices counts once per group: the slices' edges in file order.
void JuntaBordas(const std::vector<Borda>& bordas, std::map<std::uint64_t, GrupoApurado>& grupos,
                 GrupoApurado& total) {
    // `documento` and `tocados` follow the document still open at the previous slice's end, with
    // every group it has counted so far.
    bool aberto = false;
    std::string documento;
    std::vector<std::uint64_t> tocados;
    for (const Borda& b : bordas) {
        // A slice never filled in leaves its document columns empty and is passed over.
        if (b.primeiro.empty()) continue;
        if (aberto && b.primeiro == documento) {
            // A group first seen after the cut is a first count and joins the set; one counted
            // before the cut was counted again, so one count is taken back. With {total, G1}
            // before and {total, G2} after, the total loses one and G2 is kept.
            for (std::uint64_t chave : b.tocadosPrimeiro) {
                if (std::ranges::find(tocados, chave) == tocados.end()) {
                    tocados.push_back(chave);
                    continue;
                }
                --(chave == kTotal ? total : grupos[chave]).documentos;
            }
            // A slice that is one document keeps the document open, with the merged groups, for
            // the next slice.
            if (b.umDocumento) continue;
        }
        aberto = true;
        documento = b.ultimo;
        tocados = b.tocadosUltimo;
    }
}

}  // namespace

Apuracao ApuraArquivo(const std::filesystem::path& caminho, const CamposPassagem& campos,
                      AvancoPassagem avanco, std::stop_token parar) {
    // Group bytes must fit in the key's 32 bits, and the amounts in the fields of SomaColunas.
    if (campos.grupo.largura > 4 || campos.valores.size() > SomaColunas::kCampos)
        throw std::logic_error("a group of more than four columns, or more than seven amounts");
    const ArquivoLeitura arquivo(caminho);
    const std::int64_t linha = campos.tamanhoLinha;
    // A trailing partial record is left out by the division.
    const std::int64_t registros = arquivo.Tamanho() / linha;
    const std::int64_t porFatia = campos.registrosPorFatia > 0
                                      ? campos.registrosPorFatia
                                      : std::max<std::int64_t>(1, kBytesPorFatia / linha);
    // Rounded up: 10 records at 4 per slice make 3 slices, the last of 2 records.
    const std::int64_t fatias = (registros + porFatia - 1) / porFatia;
    const std::string nome = caminho.filename().string();

    // One edge per slice, indexed by slice, so JuntaBordas reads them in file order whatever
    // thread filled them.
    std::vector<Borda> bordas(static_cast<std::size_t>(fatias));
    // primeiraFalha starts past the last slice and only falls, to the lowest slice that failed.
    std::atomic<std::int64_t> proxima{0}, feitos{0}, primeiraFalha{fatias};
    const auto trabalha = [&](Apurador& apurador, const std::stop_token& pare, bool informa) {
        std::vector<char> dados;
        for (;;) {
            VerificaParada(pare);
            const std::int64_t f = proxima.fetch_add(1);
            // Slices are handed out in order by the shared counter. A slice past the lowest
            // failure found is not read, since that failure is raised anyway.
            if (f >= fatias || f > primeiraFalha.load()) return;
            const std::int64_t primeiro = f * porFatia;
            const std::int64_t n = std::min(porFatia, registros - primeiro);
            // One record past the slice is read too, to give its last record the next reference;
            // the last slice has none.
            const std::int64_t comSeguinte = std::min(n + 1, registros - primeiro);
            dados.resize(static_cast<std::size_t>(comSeguinte * linha));
            const std::size_t lidos = arquivo.LeEm(primeiro * linha, dados.data(), dados.size());
            // dados is reused across slices, so a short read is padded with zeros rather than left
            // holding an earlier slice's bytes.
            std::fill(dados.begin() + static_cast<std::ptrdiff_t>(lidos), dados.end(), '\0');
            Borda& borda = bordas[static_cast<std::size_t>(f)];
            try {
                apurador.Fatia(dados.data(), n,
                               comSeguinte > n ? dados.data() + n * linha : nullptr, primeiro,
                               borda);
            } catch (const ErroConversao&) {
                // The failure stays with its slice, and the loop lowers primeiraFalha to f unless
                // a lower slice already failed. Errors of other types leave trabalha.
                borda.falha = std::current_exception();
                for (std::int64_t antes = primeiraFalha.load();
                     f < antes && !primeiraFalha.compare_exchange_weak(antes, f);) {
                }
            }
            // Bytes of records done by all threads together; only the thread given `informa`
            // reports them.
            feitos += n * linha;
            if (informa && avanco.progresso)
                avanco.progresso->Avanca(0, avanco.antes + feitos.load());
        }
    };

    // hardware_concurrency may return 0; the count is kept between 1 and 4.
    const unsigned nucleos = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::unique_ptr<Apurador>> apuradores;
    for (unsigned t = 0; t < nucleos; ++t)
        apuradores.push_back(std::make_unique<Apurador>(campos, nome));
    {
        // Threads 1 onward run in the team while this thread works with apurador 0, and its own
        // exception goes to Falha before Junta. apuradores is declared before the block, so it
        // outlives the team.
        Equipe equipe(std::move(parar));
        for (unsigned t = 1; t < nucleos; ++t)
            equipe.Inicia([&, t](std::stop_token pare) { trabalha(*apuradores[t], pare, false); });
        try {
            trabalha(*apuradores[0], equipe.Parada(), true);
        } catch (...) {
            equipe.Falha(std::current_exception());
        }
        equipe.Junta();
    }
    if (avanco.progresso) avanco.progresso->Avanca(0, avanco.antes + feitos.load());
    // With every thread done, the failure of the lowest slice is raised: the first bad record in
    // file order.
    for (const Borda& b : bordas)
        if (b.falha) std::rethrow_exception(b.falha);

    std::map<std::uint64_t, GrupoApurado> grupos;
    Apuracao a;
    for (const auto& apurador : apuradores) apurador->Junta(grupos, a.total);
    // Edges matter only when a document spans several records.
    if (campos.documento.largura > 0) JuntaBordas(bordas, grupos, a.total);
    for (auto& [chave, g] : grupos) {
        g.grupo = BytesDaChave(chave, campos.grupo.largura);
        g.cancelados = (chave & kCancelado) != 0;
        // The total's amounts are the sum of the groups that are not cancelled.
        if (!g.cancelados)
            for (std::size_t k = 0; k < g.valores.size(); ++k) a.total.valores[k] += g.valores[k];
        a.grupos.push_back(std::move(g));
    }
    // The map orders keys with the first byte lowest, not by bytes: "BA" (0x4142) comes before
    // "AB" (0x4241). The sort restores byte order, with the cancelled group after the other group
    // of the same bytes.
    std::ranges::sort(a.grupos, {},
                      [](const GrupoApurado& g) { return std::tie(g.grupo, g.cancelados); });
    return a;
}

}  // namespace triador
