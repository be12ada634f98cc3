/*
 * Supplies the export's batches and reads the data files into them. PoolLotes owns a fixed number
 * of batches and hands each out as a shared_ptr whose deleter returns it. FilaLotes is a closable
 * queue that carries batches to one output. LeArquivoExportado reads a file's records in batches
 * of about 256 KiB, converts each field into a cell or a problem, hashes every byte with MD5, and
 * fills the file's summary on its last batch. Both waits raise ExecucaoCancelada on a stop.
 */
#include "workbench/ExportaLote.h"

#include <algorithm>

#include "formats/Arquivo.h"
#include "formats/Erros.h"
#include "formats/Md5.h"
#include "formats/Progresso.h"
#include "formats/Texto.h"
#include "workbench/ExportaColunas.h"

namespace triador {

// lotes_ owns every batch and livres_ points to the free ones. The deleters handed out capture
// this, so the pool must outlive every batch it gives.
PoolLotes::PoolLotes(std::size_t quantidade) {
    for (std::size_t i = 0; i < quantidade; ++i) {
        lotes_.push_back(std::make_unique<LoteRegistros>());
        livres_.push_back(lotes_.back().get());
    }
}

// Blocks until a batch is free. The reset runs after unlocking, and lido and celulas are resized
// by the reader rather than cleared here.
std::shared_ptr<LoteRegistros> PoolLotes::Toma(std::stop_token parar) {
    std::unique_lock<std::mutex> trava(trava_);
    if (!livre_.wait(trava, parar, [this] { return !livres_.empty(); })) throw ExecucaoCancelada();
    LoteRegistros* lote = livres_.back();
    livres_.pop_back();
    trava.unlock();
    lote->registros = 0;
    lote->convertidos.clear();
    lote->problemas.clear();
    lote->inicioConjunto = lote->fimArquivo = false;
    lote->arquivo = {};
    return std::shared_ptr<LoteRegistros>(lote, [this](LoteRegistros* l) { Devolve(l); });
}

// Wakes one waiter in Toma.
void PoolLotes::Devolve(LoteRegistros* lote) {
    {
        const std::lock_guard<std::mutex> trava(trava_);
        livres_.push_back(lote);
    }
    livre_.notify_one();
}

// The queue itself has no limit. The pool's size is what bounds it.
void FilaLotes::Poe(std::shared_ptr<const LoteRegistros> lote) {
    {
        const std::lock_guard<std::mutex> trava(trava_);
        fila_.push_back(std::move(lote));
    }
    chegou_.notify_one();
}

// Wakes every waiter, so a consumer blocked in Tira sees the queue is closed.
void FilaLotes::Fecha() {
    {
        const std::lock_guard<std::mutex> trava(trava_);
        fechada_ = true;
    }
    chegou_.notify_all();
}

// Queued batches still come out after Fecha. Null is returned only when the queue is closed and
// empty.
std::shared_ptr<const LoteRegistros> FilaLotes::Tira(std::stop_token parar) {
    std::unique_lock<std::mutex> trava(trava_);
    if (!chegou_.wait(trava, parar, [this] { return !fila_.empty() || fechada_; }))
        throw ExecucaoCancelada();
    if (fila_.empty()) return nullptr;
    auto lote = std::move(fila_.front());
    fila_.pop_front();
    return lote;
}

namespace {

// A field of the file's layout and the column it goes to.
struct CampoLido {
    // inicio is the offset within a record, counting from 0. coluna is the cell's index in the
    // table's row.
    std::size_t coluna, inicio, largura;
    TipoCampo tipo;
    const char* nome;
};

// Layout positions count from 1 and include both ends: primeira 5, ultima 12 gives inicio 4 and
// largura 8. A column with a negative field index is not in this layout, and its cell keeps the
// Celula{} from Converte.
std::vector<CampoLido> CamposLidos(TipoArquivo tipo, int leiaute) {
    const auto campos =
        CamposDoLeiaute(tipo, kLeiautesExportados[static_cast<std::size_t>(leiaute)]);
    const auto& colunas = TabelaDoArquivo(tipo).colunas;
    std::vector<CampoLido> lidos;
    for (std::size_t c = 0; c < colunas.size(); ++c) {
        const int i = colunas[c].campo[static_cast<std::size_t>(leiaute)];
        if (i < 0) continue;
        const CampoLeiaute& f = campos[static_cast<std::size_t>(i)];
        lidos.push_back({c, static_cast<std::size_t>(f.primeira - 1),
                         static_cast<std::size_t>(f.ultima - f.primeira + 1), f.tipo, f.nome});
    }
    return lidos;
}

// About a quarter of a megabyte of records: a batch is still in the cache when the database takes
// it.
constexpr std::int64_t kBytesPorLote = 1 << 18;

// A failed conversion records the record's number (counting from 1), the field's name, and its raw
// bytes turned from CP1252 to UTF-8.
void Converte(LoteRegistros& lote, const std::vector<CampoLido>& campos, std::size_t linha) {
    lote.celulas.assign(lote.registros * lote.colunas, Celula{});
    for (std::size_t r = 0; r < lote.registros; ++r) {
        Celula* celulas = lote.celulas.data() + r * lote.colunas;
        const std::size_t base = r * linha;
        for (const CampoLido& f : campos) {
            if (ConverteCelula(lote.lido, base + f.inicio, f.largura, f.tipo, lote.convertidos,
                               celulas[f.coluna]))
                continue;
            lote.problemas.push_back(
                {lote.primeiro + static_cast<std::int64_t>(r), f.nome,
                 Cp1252ParaUtf8(std::string_view(lote.lido).substr(base + f.inicio, f.largura))});
        }
    }
}

// A short read means the file is now smaller than the size measured earlier.
void LeTudo(const ArquivoLeitura& arquivo, std::int64_t posicao, std::string& destino) {
    if (arquivo.LeEm(posicao, destino.data(), destino.size()) != destino.size())
        throw ErroArquivo("O arquivo \"" + arquivo.Caminho().string() +
                          "\" diminuiu durante a exportação.");
}

}  // namespace

void LeArquivoExportado(const ConjuntoExportado& conjunto, TipoArquivo tipo, bool inicioConjunto,
                        PoolLotes& pool, const EntregaLote& entrega, std::stop_token parar) {
    const VolumeAberto& volume = *conjunto.volume;
    const int leiaute = IndiceLeiaute(volume.VersaoLayout);
    if (leiaute < 0)
        throw ErroTriador("Leiaute desconhecido no conjunto " + conjunto.nome + ": \"" +
                          volume.VersaoLayout + "\".");
    const std::vector<CampoLido> campos = CamposLidos(tipo, leiaute);
    const std::int64_t linha = TamanhoLinha(tipo, volume.VersaoLayout);
    const ArquivoLeitura arquivo(volume.Caminho(tipo));
    const std::int64_t bytes = arquivo.Tamanho();
    const std::int64_t total = bytes / linha;
    // With 500-byte records a batch holds 262,144 / 500 = 524 records. A record longer than 256
    // KiB still gets 1.
    const std::int64_t porLote = std::max<std::int64_t>(1, kBytesPorLote / linha);
    MD5Contexto md5;
    MD5Inicia(md5);
    for (std::int64_t feitos = 0;;) {
        // A stop is checked once per batch.
        VerificaParada(parar);
        const std::shared_ptr<LoteRegistros> lote = pool.Toma(parar);
        lote->conjunto = &conjunto;
        lote->tipo = tipo;
        lote->leiaute = leiaute;
        lote->primeiro = feitos + 1;
        lote->colunas = TabelaDoArquivo(tipo).colunas.size();
        lote->inicioConjunto = inicioConjunto && feitos == 0;
        // The last batch is smaller. An empty file gives a single empty batch that already ends
        // the file.
        lote->registros = static_cast<std::size_t>(std::min(porLote, total - feitos));
        lote->lido.resize(lote->registros * static_cast<std::size_t>(linha));
        LeTudo(arquivo, feitos * linha, lote->lido);
        // Hashed in file order, so the digest covers the whole file, trailing bytes included.
        MD5Atualiza(md5, lote->lido.data(), lote->lido.size());
        Converte(*lote, campos, static_cast<std::size_t>(linha));
        feitos += static_cast<std::int64_t>(lote->registros);
        if (feitos == total) {
            // Bytes after the last whole record are no record: said, never dropped silently.
            if (const std::int64_t resto = bytes - total * linha; resto > 0) {
                std::string pedaco(static_cast<std::size_t>(resto), '\0');
                LeTudo(arquivo, total * linha, pedaco);
                MD5Atualiza(md5, pedaco.data(), pedaco.size());
                // Recorded as record total + 1 with an empty field name.
                lote->problemas.push_back({total + 1, "", Cp1252ParaUtf8(pedaco)});
            }
            lote->fimArquivo = true;
            lote->arquivo = {volume.NomeArquivo(tipo),
                             volume.VersaoLayout,
                             volume.PeriodoReferencia,
                             MD5Hex(MD5Finaliza(md5)),
                             total,
                             bytes};
        }
        // Read before the hand-off, so this thread no longer reads the batch once the outputs hold
        // it.
        const bool fim = lote->fimArquivo;
        entrega(lote);
        if (fim) return;
    }
}

}  // namespace triador
