/*
 * Measures one fixed-length record file in a single read. MedeArquivo takes the size and record
 * count, then digests the file with MD5ArquivoAberto. When sums are asked for, every read also
 * goes to a Somador, which cuts the stream into records, keeps the first and last, counts the
 * records marked 'S' in the status column, and adds up the amount fields. Failures are not raised
 * but stored in MedidaArquivo together with the stage that failed. A cancellation returns the
 * partial measure. SomasMestre and SomasItem give each layout's amount fields and status column.
 */
#include "formats/MedidaArquivo.h"

#include <algorithm>
#include <stdexcept>

#include "formats/Arquivo.h"
#include "formats/Conversao.h"
#include "formats/Md5Arquivo.h"
#include "formats/OitoDigitos.h"
#include "formats/OrigemCampo.h"
#include "formats/Registros.h"
#include "formats/Registros2017.h"
#include "formats/SomaColunas.h"

namespace triador {
namespace {

// Kept out of line so the fast path in Valor stays small. The result is the conversion's raw value
// divided by Moeda::kEscala, and ErroConversao from the conversion passes through.
[[gnu::noinline]] double ValorLento(const char* texto, int largura) {
    const Moeda m = TextoParaMoeda(std::string_view(texto, static_cast<std::size_t>(largura)));
    return static_cast<double>(m.bruto) / static_cast<double>(Moeda::kEscala);
}

// Amount fields are nearly always plain digits: those are read directly, anything else goes
// through the currency conversion.
inline double Valor(const char* texto, int largura) {
    // Example: for width 13, the first 5 characters go into alto one by one, the last 8 go into
    // baixo in one OitoDigitos call, and the result is alto * 10^8 + baixo. A width under 8 is
    // read entirely digit by digit.
    std::uint64_t alto = 0;
    const int cabeca = largura >= 8 ? largura - 8 : largura;
    for (int i = 0; i < cabeca; ++i) {
        // The unsigned subtraction wraps any character below '0' to a large value, so one
        // comparison rejects characters on both sides of the digit range.
        const unsigned d = static_cast<unsigned char>(texto[i]) - unsigned{'0'};
        if (d > 9) return ValorLento(texto, largura);
        alto = alto * 10 + d;
    }
    if (cabeca == largura) return static_cast<double>(alto);
    std::uint64_t baixo;
    if (!OitoDigitos(texto + cabeca, baixo)) return ValorLento(texto, largura);
    return static_cast<double>(alto * 100000000ULL + baixo);
}

// The digest reports on its bar, in the unit of the channel its path gives (as MD5Arquivo).
class ProgressoChave : public ProgressoArquivo {
  public:
    // A negative bar turns every report into a no-op.
    ProgressoChave(Progresso* destino, int barra)
        : destino_(barra >= 0 ? destino : nullptr), barra_(barra) {}
    void Inicia(CanalProgresso, std::int64_t maximo) override {
        if (destino_) destino_->Inicia(barra_, maximo);
    }
    void Avanca(CanalProgresso, std::int64_t feito) override {
        if (destino_) destino_->Avanca(barra_, feito);
    }

  private:
    Progresso* destino_;
    int barra_;
};

// Sums whole records out of reads that cut them anywhere. The amounts of a record whose
// amount columns are all digits are summed digit column by digit column (exact, and cheap);
// any other record goes field by field through the currency conversion, which raises the
// conversion error for a field that is not a number.
class Somador {
  public:
    Somador(const SomasArquivo& somas, std::string arquivo, int tamanhoLinha,
            std::int64_t quantidade, Progresso* progresso, int barra, MedidaArquivo& medida)
        : somas_(somas),
          arquivo_(std::move(arquivo)),
          linha_(static_cast<std::size_t>(tamanhoLinha)),
          quantidade_(quantidade),
          progresso_(barra >= 0 ? progresso : nullptr),
          barra_(barra),
          medida_(medida),
          colunas_(somas_.valores) {
        resto_.reserve(linha_);
        // The maximum is the last index, because Registro reports a record's index before counting
        // it, so positions run from 0 to quantidade - 1.
        if (progresso_) progresso_->Inicia(barra_, quantidade_ - 1);
    }

    // Example: with 100-byte records, 30 bytes pending and a 250-byte read, 70 bytes complete the
    // pending record, two whole records follow, and the last 30 bytes are kept for the next read.
    void Consome(const unsigned char* dados, std::size_t n) {
        const char* p = reinterpret_cast<const char*>(dados);
        if (!resto_.empty()) {
            const std::size_t k = std::min(linha_ - resto_.size(), n);
            resto_.append(p, k);
            p += k;
            n -= k;
            if (resto_.size() < linha_) return;
            Registro(resto_.data());
            resto_.clear();
        }
        for (; n >= linha_; p += linha_, n -= linha_) Registro(p);
        if (n > 0) resto_.assign(p, n);
    }

    // The sums, in centavos, into the result.
    void Conclui() {
        // Each field's sum is the floating-point total from records read field by field plus the
        // exact total from SomaColunas.
        for (std::size_t k = 0; k < somas_.valores.size(); ++k)
            medida_.somas[k] = lentas_[k] + static_cast<double>(colunas_.Soma(k));
    }

  private:
    void Registro(const char* r) {
        // Records beyond the count taken at opening, for example from a file that grew, are
        // ignored. Once a failure is stored, no further record is examined.
        if (indice_ >= quantidade_ || medida_.falha) return;
        if (progresso_) progresso_->Avanca(barra_, indice_);
        // The first and last records are kept even when they are cancelled or fail conversion,
        // because this runs before those checks.
        if (indice_ == 0) medida_.primeiro.assign(r, linha_);
        if (indice_ == quantidade_ - 1) medida_.ultimo.assign(r, linha_);
        ++indice_;
        // Columns are 1-based, hence the - 1.
        const auto s = static_cast<std::size_t>(somas_.situacao.coluna - 1);
        // A record with 'S' in the status column is counted but none of its amounts are summed.
        if (r[s] == 'S') {
            ++medida_.cancelados;
            return;
        }
        // Records that SomaColunas takes are summed there. Only the rest are converted field by
        // field.
        if (colunas_.Acumula(r)) return;
        std::size_t i = 0;
        for (const CampoDef& c : somas_.valores) {
            try {
                // A failing field stops the record part-way, so earlier fields of that record are
                // already in lentas_.
                lentas_[i++] += Valor(r + c.coluna - 1, c.largura);
            } catch (const ErroConversao& e) {
                // indice_ has already been incremented, so it counts this record from 1.
                Falha(std::make_exception_ptr(
                    ErroNoCampo(e, arquivo_, indice_, c.coluna, c.largura)));
                return;
            } catch (...) {
                Falha(std::current_exception());
                return;
            }
        }
    }

    // Registro returns early once falha is set, so the first failure is the one kept.
    void Falha(std::exception_ptr e) {
        medida_.etapaFalha = EtapaFalha::Somas;
        medida_.falha = std::move(e);
    }

    const SomasArquivo& somas_;
    const std::string arquivo_;
    const std::size_t linha_;
    const std::int64_t quantidade_;
    Progresso* progresso_;
    const int barra_;
    MedidaArquivo& medida_;
    std::int64_t indice_ = 0;
    std::string resto_;
    SomaColunas colunas_;  // records whose amount columns are all digits
    double lentas_[7] = {};
};

template <class Totais>
std::vector<CampoDef> CamposSomados() {
    std::vector<CampoDef> campos;
    for (const auto& c : Totais::kCampos) campos.push_back(c.registro);
    return campos;
}

// The same amounts in a 2017 record: the fields of the same names.
template <class Totais, std::size_t N>
std::vector<CampoDef> CamposSomados2017(const std::array<CampoValor, N>& valores) {
    std::vector<CampoDef> campos;
    for (const auto& c : Totais::kCampos)
        for (const CampoValor& v : valores)
            if (std::string_view(v.nome) == c.nome) campos.push_back(v.campo);
    // Every amount must have a field of the same name in the 2017 layout, otherwise the sums would
    // be misaligned.
    if (campos.size() != Totais::kCampos.size()) throw std::logic_error("2017 amount missing");
    return campos;
}

}  // namespace

// The 2017 Mestre record keeps the amounts and the status where the earlier layouts have them.
const SomasArquivo& SomasMestre() {
    // Function-local statics are built once, on first use, and their initialisation is safe across
    // threads.
    static const SomasArquivo s{CamposSomados<TotaisMestre<double>>(), Mestre::Situacao};
    return s;
}

const SomasArquivo& SomasItem(std::string_view versao) {
    static const SomasArquivo s{CamposSomados<TotaisItem<double>>(), Item::Situacao};
    static const SomasArquivo s2017{CamposSomados2017<TotaisItem<double>>(kValoresItem2017),
                                    Item2017::Situacao};
    return versao == kVersao2017 ? s2017 : s;
}

double ValorCampo(const char* texto, int largura) { return Valor(texto, largura); }

MedidaArquivo MedeArquivo(const std::filesystem::path& caminho, int tamanhoLinha,
                          const SomasArquivo* somas, Progresso* progresso, BarrasMedida barras,
                          std::stop_token parar) {
    MedidaArquivo m;
    // A missing file gives encontrado false and nothing else measured.
    m.encontrado = ArquivoExiste(caminho);
    if (!m.encontrado) return m;
    std::unique_ptr<ArquivoLeitura> arquivo;
    try {
        arquivo = std::make_unique<ArquivoLeitura>(caminho);
        m.marca = arquivo->Marca();
        // Integer division, so a trailing partial record is not counted and never reaches
        // Registro.
        m.quantidade = m.marca.tamanho / tamanhoLinha;
    } catch (...) {
        // Opening or reading the size failed, so neither the digest nor the sums run.
        m.etapaFalha = EtapaFalha::Contagem;
        m.falha = std::current_exception();
        return m;
    }
    ProgressoChave progressoChave(progresso, barras.chave);
    try {
        VisitaLeitura visita;
        std::unique_ptr<Somador> somador;
        if (somas) {
            somador = std::make_unique<Somador>(*somas, caminho.filename().string(), tamanhoLinha,
                                                m.quantidade, progresso, barras.somas, m);
            // Captures somador by reference; the pointer outlives the digest call that uses the
            // lambda.
            visita = [&somador](const unsigned char* d, std::size_t n) { somador->Consome(d, n); };
        }
        m.chave = MD5ArquivoAberto(*arquivo, CanalDoCaminho(caminho.string()),
                                   barras.chave >= 0 ? &progressoChave : nullptr, visita,
                                   std::move(parar));
        // Sums are stored only when no record failed. A failure in the digest throws past this
        // line, so it skips them too.
        if (somador && !m.falha) somador->Conclui();
    } catch (const ExecucaoCancelada&) {
        // Cancellation is not stored as a failure. Any sums failure stored before it stays in the
        // measure.
        return m;
    } catch (...) {
        m.etapaFalha = EtapaFalha::Chave;
        m.falha = std::current_exception();
    }
    return m;
}

}  // namespace triador
