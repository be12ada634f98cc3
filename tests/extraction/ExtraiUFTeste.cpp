/*
 * Tests ExtraiUF, which writes a copy of a generated volume for one UF. Records of that UF are
 * copied byte for byte, and every other record is replaced at the same position by its padding
 * record. A new sealed control file carries totals of only that UF's uncancelled documents.
 * Conjunto generates a source volume and opens it through ModeloPrincipal before extracting.
 * PainelGravado records progress and can run a hook at each report to cancel or alter sources
 * mid-copy. Failure tests snapshot the destination with Conteudo beforehand and require it
 * unchanged after the error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

#include "GeradorVolume.h"
#include "app/ModeloPrincipal.h"
#include "extraction/ExtraiUF.h"
#include "extraction/PastaDestino.h"
#include "formats/ControleExtracao.h"
#include "formats/Conversao.h"
#include "formats/Enchimento.h"
#include "formats/Erros.h"
#include "formats/Md5Arquivo.h"
#include "formats/Progresso.h"
#include "formats/RegistroControle.h"
#include "support/Arquivos.h"
#include "support/DialogosFalsos.h"
#include "support/PastaTemporaria.h"
#include "validation/ValidaVolume.h"

using namespace triador;
using namespace triador::gerador;
namespace fs = std::filesystem;

namespace {

// How a UF's extraction ended, by name.
std::string Fim(const ResultadoExtracao& r) {
    // Refusal is tested before failure; otherwise the result is Extraida when a set was written
    // and SemMestre when not, the case a missing Mestre source produces.
    if (r.Recusado()) return "Recusada";
    if (r.Falhou()) return "Falhou";
    return r.valor.Gravada() ? "Extraida" : "SemMestre";
}

// Every file of a folder with its bytes: "as it was" means equal maps.
std::map<std::string, std::string> Conteudo(const fs::path& pasta) {
    std::map<std::string, std::string> m;
    if (!fs::exists(pasta)) return m;
    for (const auto& e : fs::directory_iterator(pasta))
        m[e.path().filename()] = teste::LeArquivo(e.path());
    return m;
}

// For a document that counts, the two items add 10000 + 2500 = 12500 centavos of Item Valor, and
// the Mestre Valor Total comes to 10000 + 2400 + 50 = 12450, as the RJ test asserts.
DocumentoGerado Doc(const std::string& uf, bool cancelado = false) {
    DocumentoGerado d;
    d.uf = uf;
    d.cancelado = cancelado;
    ItemGerado a;
    a.valor = 10000, a.bcicms = 10000, a.icms = 1800, a.cancelado = cancelado;
    ItemGerado b;
    b.valor = 2500, b.descontos = 100, b.acrescimos = 50, b.bcicms = 2450, b.icms = 441;
    b.isentas = 7, b.outros = 3, b.cancelado = cancelado;
    d.itens = {a, b};
    return d;
}

// SP is the issuer; RJ has two documents that count and one cancelled.
std::vector<DocumentoGerado> Documentos() {
    // Six documents, twelve Item records; this order puts the first RJ document's items at Item
    // records 2 and 3, which the malformed-value case relies on.
    return {Doc("SP"), Doc("RJ"), Doc("MG"), Doc("RJ", true), Doc("RJ"), Doc("SP")};
}

// A generated set opened as the main window opens it.
struct Conjunto {
    teste::PastaTemporaria pasta;
    teste::DialogosFalsos dialogos;
    // Declared after dialogos, so dialogos is already built when the model takes it; members
    // initialize in declaration order.
    ModeloPrincipal modelo{dialogos, SeparadoresBrasileiros()};
    VolumeGerado v;

    explicit Conjunto(const std::string& versao = "v_02",
                      std::vector<DocumentoGerado> docs = Documentos()) {
        OpcoesVolume o;
        o.pasta = pasta / "origem";
        fs::create_directories(o.pasta);
        o.versao = versao;
        v = GeraVolume(o, std::move(docs));
        // Opens the generated control file as the UI does, printing the dialog texts if opening
        // fails.
        EXPECT_TRUE(modelo.Abre(v.controle.string()))
            << ::testing::PrintToString(dialogos.Textos());
    }
    const VolumeAberto& volume() const { return modelo.volume; }
    fs::path destino() const { return pasta / "destino"; }
    ResultadoExtracao Extrai(const std::string& uf, Progresso* progresso = nullptr,
                             std::stop_token parar = {}) {
        // A default stop token never asks to stop.
        return ExtraiUF(modelo.volume, uf, "do " + uf, destino().string(), progresso, parar);
    }
};

// Splits a file into fixed-size records; a trailing partial record is left out of the result and
// reported by the EXPECT below.
std::vector<std::string> Registros(const fs::path& p, int tamanho) {
    const std::string tudo = teste::LeArquivo(p);
    std::vector<std::string> r;
    for (std::size_t i = 0; i + tamanho <= tudo.size(); i += static_cast<std::size_t>(tamanho))
        r.push_back(tudo.substr(i, static_cast<std::size_t>(tamanho)));
    EXPECT_EQ(tudo.size() % static_cast<std::size_t>(tamanho), 0u) << p;
    return r;
}

// The title and, per bar, its maximum and last count; reports come from one thread.
struct PainelGravado : Progresso {
    std::string titulo;
    std::map<BarraExtracao, std::int64_t> inicio, ultimo;
    std::function<void()> aoAvancar;
    void Titulo(const std::string& t) override { titulo = t; }
    // Keeps the maximum each bar starts with, to compare against its final count.
    void Inicia(int b, std::int64_t m) override { inicio[static_cast<BarraExtracao>(b)] = m; }
    // aoAvancar lets a test cancel or touch the sources in the middle of the copy.
    void Avanca(int b, std::int64_t f) override {
        ultimo[static_cast<BarraExtracao>(b)] = f;
        if (aoAvancar) aoAvancar();
    }
};

// Reads a monetary field of a record as an integer count of centavos.
std::int64_t Centavos(std::string_view registro, CampoDef c) {
    return TextoParaCentavos(Campo(registro, c));
}

}  // namespace

TEST(ExtraiUF, CopiaDaUFEnchimentoNoResto_SomasSemCanceladas_AmbosLeiautes) {
    // Both layouts run the same checks; Mestre and Cadastro record lengths depend on the version,
    // Item records are 256 bytes in both.
    for (const char* versao : {"v_01", "v_02"}) {
        SCOPED_TRACE(versao);
        Conjunto c(versao);
        PainelGravado painel;
        const ResultadoExtracao r = c.Extrai("RJ", &painel);
        ASSERT_EQ(Fim(r), "Extraida");

        const int lm = TamanhoLinha(TipoArquivo::Mestre, versao);
        const fs::path d = c.destino();
        // Output names swap the first two characters of the source name for the UF, so
        // SP0011207NM.001 becomes RJ0011207NM.001.
        const auto nome = [](const fs::path& p) { return "RJ" + p.filename().string().substr(2); };
        const auto mO = Registros(c.v.mestre, lm), mN = Registros(d / nome(c.v.mestre), lm);
        const auto dO = Registros(c.v.cadastro, lm), dN = Registros(d / nome(c.v.cadastro), lm);
        const auto iO = Registros(c.v.item, 256), iN = Registros(d / nome(c.v.item), 256);
        // Equal counts: no record is dropped, non-RJ ones are replaced in place.
        ASSERT_EQ(mN.size(), mO.size());
        ASSERT_EQ(dN.size(), dO.size());
        ASSERT_EQ(iN.size(), iO.size());
        const Enchimento em(TipoArquivo::Mestre, versao), ed(TipoArquivo::Destinatario, versao),
            ei(TipoArquivo::Item, versao);
        std::int64_t valorTotal = 0, bcMestre = 0;
        for (std::size_t k = 0; k < mO.size(); ++k) {
            const bool rj = Campo(mO[k], Mestre::UF) == "RJ";
            // A record's Mestre UF decides both its Mestre and its Cadastro record; non-RJ ones
            // must equal the padding Enchimento builds from that very record.
            EXPECT_EQ(mN[k], rj ? mO[k] : em.Monta(mO[k])) << k;
            EXPECT_EQ(dN[k], rj ? dO[k] : ed.Monta(dO[k])) << k;
            // Only uncancelled RJ documents add to the expected totals: the two counting ones give
            // 2 × 12450 = 24900 of Valor Total.
            if (rj && !Cancelado(mO[k], Mestre::Situacao)) {
                valorTotal += Centavos(mO[k], Mestre::ValorTotal);
                bcMestre += Centavos(mO[k], Mestre::BCICMS);
            }
        }
        for (std::size_t k = 0; k < iO.size(); ++k)
            EXPECT_EQ(iN[k], Campo(iO[k], Item::UF) == "RJ" ? iO[k] : ei.Monta(iO[k])) << k;

        // The control file: 908 bytes, its name, a sealed record with the new figures.
        EXPECT_EQ(r.valor.controle, d / ("RJ" + c.v.controle.filename().string().substr(2)));
        const std::string arquivo = teste::LeArquivo(r.valor.controle);
        // 908 = 797-byte record + CRLF + 107-byte origin line + CRLF.
        ASSERT_EQ(arquivo.size(), 908u);
        const std::string n = arquivo.substr(0, 797);
        const std::string& o = c.volume().RegistroControle;
        EXPECT_EQ(arquivo.substr(797, 2), "\r\n");
        EXPECT_EQ(arquivo.substr(799), LinhaOrigem(o, "RJ") + "\r\n");
        // The new record must carry a valid seal and a control code recomputed from its own
        // contents, hence different from the source's.
        EXPECT_TRUE(ConfereAutenticacao(n).autentico);
        // These column ranges pass through unchanged from the source record.
        EXPECT_EQ(Campo(n, 1, 354), Campo(o, 1, 354));
        EXPECT_EQ(Campo(n, 473, 50), Campo(o, 473, 50));
        EXPECT_EQ(Campo(n, 724, 3), "209");
        EXPECT_EQ(Campo(n, 733, 33), Campo(o, 733, 33));
        EXPECT_EQ(Campo(n, Controle::NomeMestre), nome(c.v.mestre));
        EXPECT_EQ(Campo(n, Controle::StatusMestre), Campo(o, Controle::StatusMestre));
        EXPECT_EQ(Campo(n, Controle::NomeItem), nome(c.v.item));
        EXPECT_EQ(Campo(n, Controle::NomeCadastro), nome(c.v.cadastro));
        // Each digest is that of the written output file, so the new set checks out on its own.
        EXPECT_EQ(Campo(n, Controle::ChaveMestre), MD5Arquivo(d / nome(c.v.mestre), nullptr));
        EXPECT_EQ(Campo(n, Controle::ChaveItem), MD5Arquivo(d / nome(c.v.item), nullptr));
        EXPECT_EQ(Campo(n, Controle::ChaveCadastro), MD5Arquivo(d / nome(c.v.cadastro), nullptr));
        EXPECT_EQ(Campo(n, Controle::CodigoControle), CodigoControleDoRegistro(n));
        EXPECT_NE(Campo(n, Controle::CodigoControle), Campo(o, Controle::CodigoControle));

        // Two RJ documents count, the cancelled one does not.
        EXPECT_EQ(Campo(n, Controle::MestreValorTotal), ZerosEsquerda(valorTotal, 14));
        EXPECT_EQ(Campo(n, Controle::MestreBCICMS), ZerosEsquerda(bcMestre, 14));
        // Item sums of the two counting documents: Valor 2 × (10000 + 2500) = 25000, BC 2 × (10000
        // + 2450) = 24900, ICMS 2 × (1800 + 441) = 4482, Isentas 2 × 7 and Outros 2 × 3,
        // left-padded to 14 digits.
        EXPECT_EQ(Campo(n, Controle::ItemValor), "00000000025000");
        EXPECT_EQ(Campo(n, Controle::ItemDescontos), "00000000000200");
        EXPECT_EQ(Campo(n, Controle::ItemAcrescimos), "00000000000100");
        EXPECT_EQ(Campo(n, Controle::ItemBCICMS), "00000000024900");
        EXPECT_EQ(Campo(n, Controle::ItemICMS), "00000000004482");
        EXPECT_EQ(Campo(n, Controle::ItemIsentas), "00000000000014");
        EXPECT_EQ(Campo(n, Controle::ItemOutros), "00000000000006");
        EXPECT_EQ(valorTotal, 2 * (10000 + 2400 + 50));

        // Progress: the run label, every record counted, digests complete, panel hidden.
        EXPECT_EQ(painel.titulo, "Extraindo operações do RJ");
        // Geracao counts every Mestre and Cadastro record plus every Item record: 2 × 6 + 12 = 30
        // with the default documents.
        EXPECT_EQ(painel.inicio[BarraExtracao::Geracao],
                  static_cast<std::int64_t>(2 * mO.size() + iO.size()));
        // Each bar must end at the maximum it started with, so none stops short.
        for (BarraExtracao b : {BarraExtracao::Geracao, BarraExtracao::ChaveMestre,
                                BarraExtracao::ChaveItem, BarraExtracao::ChaveCadastro})
            EXPECT_EQ(painel.ultimo[b], painel.inicio[b]) << static_cast<int>(b);
        EXPECT_TRUE(r.valor.divergencias.empty());

        // The extracted set opens like any other.
        teste::DialogosFalsos dialogos;
        // A fresh model with its own dialogs opens the output without any state from the source
        // model.
        ModeloPrincipal outro(dialogos, SeparadoresBrasileiros());
        EXPECT_TRUE(outro.Abre(r.valor.controle.string()))
            << ::testing::PrintToString(dialogos.Textos());
        EXPECT_EQ(outro.volume.VersaoLayout, versao);
        // Validating the reopened set must confirm it; the occurrences are printed otherwise.
        const ResultadoValidacao validacao = ValidaVolume(outro.volume, SeparadoresBrasileiros());
        EXPECT_EQ(validacao.veredicto, Veredicto::VeredictoConfirmado)
            << ::testing::PrintToString(validacao.ocorrencias);
    }
}

// AC has no documents, so every record becomes padding and every control total is fourteen zeros.
TEST(ExtraiUF, UFSemRegistros_TudoEnchimentoETotaisZerados) {
    Conjunto c("v_01");
    const ResultadoExtracao r = c.Extrai("AC");
    ASSERT_EQ(Fim(r), "Extraida");
    const std::string n = teste::LeArquivo(r.valor.controle).substr(0, 797);
    for (CampoDef campo : {Controle::MestreValorTotal, Controle::MestreBCICMS, Controle::MestreICMS,
                           Controle::MestreIsentas, Controle::MestreOutros, Controle::ItemValor,
                           Controle::ItemDescontos, Controle::ItemAcrescimos, Controle::ItemBCICMS,
                           Controle::ItemICMS, Controle::ItemIsentas, Controle::ItemOutros})
        EXPECT_EQ(Campo(n, campo), "00000000000000") << campo.coluna;
    const auto item = Registros(c.destino() / ("AC" + c.v.item.filename().string().substr(2)), 256);
    // Padding keeps the Item file at its twelve source records.
    ASSERT_EQ(item.size(), 12u);
    for (const std::string& i : item) EXPECT_EQ(Campo(i, 43, 4), "0000");
    const auto cad =
        Registros(c.destino() / ("AC" + c.v.cadastro.filename().string().substr(2)), 256);
    // Padded Cadastro records end, from byte offset 222, with the padding authentication text and
    // CRLF.
    for (const std::string& d : cad)
        EXPECT_EQ(d.substr(222), std::string(kAutenticacaoCadastroEnchimento) + "\r\n");
}

TEST(ExtraiUF, UFDoEmitente_RecusadaSemGravarNada) {
    Conjunto c;
    const ResultadoExtracao r = c.Extrai("SP");
    EXPECT_EQ(Fim(r), "Recusada");
    EXPECT_EQ(r.RecusaOuNada(),
              (Recusa{"Não é possível gerar os arquivos do Convênio ICMS 52/05 para a UF "
                      "de localização do emissor!",
                      TipoCaixa::Erro}));
    // The refusal comes before any writing: the destination folder is not even created.
    EXPECT_FALSE(fs::exists(c.destino()));
}

TEST(ExtraiUF, DuasUFs_MesmaLinhaOrigemMenosAUF) {
    Conjunto c;
    const std::string rj = teste::LeArquivo(c.Extrai("RJ").valor.controle),
                      mg = teste::LeArquivo(c.Extrai("MG").valor.controle);
    // The origin lines agree in their first 105 bytes and differ only in the trailing UF.
    EXPECT_EQ(rj.substr(799, 105), mg.substr(799, 105));
    EXPECT_EQ(rj.substr(904), "RJ\r\n");
    EXPECT_EQ(mg.substr(904), "MG\r\n");
    EXPECT_EQ(rj.substr(799, 3), "208");
}

TEST(ExtraiUF, SegundaExecucaoSubstitui_SemArquivosTemporarios_DestinoIgualOrigemAceito) {
    Conjunto c;
    c.Extrai("RJ");
    const auto antes = Conteudo(c.destino());
    c.Extrai("RJ");
    // A second identical run yields the same files byte for byte; the count of four shows that no
    // temporary file stays behind.
    EXPECT_EQ(Conteudo(c.destino()), antes);
    EXPECT_EQ(antes.size(), 4u);

    const fs::path origem = c.v.controle.parent_path();
    // Extracting into the source folder itself is accepted: MG's four files join the four sources,
    // eight in all.
    const ResultadoExtracao r = ExtraiUF(c.modelo.volume, "MG", "de MG", origem.string(), nullptr);
    EXPECT_EQ(Fim(r), "Extraida");
    EXPECT_EQ(Conteudo(origem).size(), 8u);
}

// Each failure is raised and leaves an earlier complete set in the destination byte for byte.
TEST(ExtraiUF, Falhas_DeixamODestinoComoEstava) {
    // Each case damages the source or the destination after a good RJ extraction and gives a
    // fragment the error text must contain.
    struct Caso {
        const char* nome;
        std::function<void(Conjunto&)> estraga;
        std::string trechoMensagem;
    };
    // Cutting 260 bytes drops one Cadastro record, leaving 5 against 6 Mestre; byte 3 × 256 + 135
    // lies in the fourth Item record, an RJ one, inside columns 132-142.
    const std::vector<Caso> casos = {
        {"Item ilegível", [](Conjunto& c) { fs::remove(c.v.item); }, "Não foi possível abrir"},
        {"Destinatário mais curto",
         [](Conjunto& c) { fs::resize_file(c.v.cadastro, fs::file_size(c.v.cadastro) - 260); },
         "tem 5 registros, menos que os 6 do arquivo Mestre"},
        {"valor que não é número",
         [](Conjunto& c) { AlteraByte(c.v.item, 3 * 256 + 135, 'X'); },  // an RJ line's Valor
         "is not a valid floating point value (arquivo SP0011207NI.001, registro 4, colunas "
         "132-142)"},
        {"arquivo de destino que é uma pasta",
         [](Conjunto& c) {
             // The RJ Item output becomes a non-empty folder, which the final rename cannot
             // replace.
             const fs::path item = c.destino() / "RJ0011207NI.001";
             fs::remove(item);
             fs::create_directories(item / "dentro");
         },
         "Nenhum arquivo foi substituído"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Conjunto c;
        ASSERT_EQ(Fim(c.Extrai("RJ")), "Extraida");
        caso.estraga(c);
        // Taken after the damage, so the check is only that the failing run changed nothing.
        const auto antes = Conteudo(c.destino());
        PainelGravado painel;
        try {
            c.Extrai("RJ", &painel);
            // Reached only if the run returned instead of throwing.
            ADD_FAILURE() << "sem erro";
        } catch (const ErroTriador& e) {
            EXPECT_NE(std::string(e.what()).find(caso.trechoMensagem), std::string::npos)
                << e.what();
        }
        EXPECT_EQ(Conteudo(c.destino()), antes);
    }
}

// The extraction reads exactly what the validation read: a source that changed since (a record
// appended, or rewritten with the same size) or while the records are copied fails the UF,
// names the file and leaves the destination as it was.
TEST(ExtraiUF, FonteAlteradaDepoisDaValidacaoOuDuranteAExtracao_Falha) {
    const auto acrescenta = [](const fs::path& p) {
        // Appends 256 zeros: one more Item record.
        std::ofstream(p, std::ios::binary | std::ios::app) << std::string(256, '0');
    };
    const auto toca = [](const fs::path& p) {
        // Moves the modification time 5 seconds on without changing size or bytes.
        fs::last_write_time(p, fs::last_write_time(p) + std::chrono::seconds(5));
    };
    struct Caso {
        const char* nome;
        std::function<void(Conjunto&)> antes;  // between validation and extraction
        std::function<void(Conjunto&)> durante;
        std::string trecho;
    };
    const std::vector<Caso> casos = {
        {"Item com um registro a mais",
         [&](Conjunto& c) { acrescenta(c.v.item); },
         {},
         "SP0011207NI.001\" mudou depois da validação"},
        {"Mestre regravado do mesmo tamanho",
         [&](Conjunto& c) { toca(c.v.mestre); },
         {},
         "SP0011207NM.001\" mudou depois da validação"},
        {"Destinatário alterado durante a cópia",
         {},
         [&](Conjunto& c) { toca(c.v.cadastro); },
         "SP0011207ND.001\" mudou durante a extração"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Conjunto c;
        // The model receives the validation result before extracting, so there is a validated
        // state for the later changes to differ from.
        c.modelo.RecebeValidacao(ValidaVolume(c.volume(), SeparadoresBrasileiros()));
        // A first run on untouched sources leaves the set that the failing run must not disturb.
        ASSERT_EQ(Fim(c.Extrai("RJ")), "Extraida");
        const auto antes = Conteudo(c.destino());
        if (caso.antes) caso.antes(c);
        PainelGravado painel;
        bool feito = false;
        if (caso.durante)
            painel.aoAvancar = [&] {
                // std::exchange returns the old flag, so the change runs only at the first
                // progress report.
                if (!std::exchange(feito, true)) caso.durante(c);
            };
        try {
            c.Extrai("RJ", &painel);
            ADD_FAILURE() << "sem erro";
        } catch (const ErroArquivo& e) {
            EXPECT_NE(std::string(e.what()).find(caso.trecho), std::string::npos) << e.what();
        }
        EXPECT_EQ(Conteudo(c.destino()), antes);
    }
}

// A stop asked while the records are written: ExecucaoCancelada, no file of the UF left (not
// even a temporary one), an earlier set in the destination as it was.
TEST(ExtraiUF, Cancelada_NaoDeixaArquivoDaUF) {
    Conjunto c;
    ASSERT_EQ(Fim(c.Extrai("MG")), "Extraida");
    const auto antes = Conteudo(c.destino());
    std::stop_source parada;
    PainelGravado painel;
    // The stop is asked at the first progress report, while records are written; later reports ask
    // again.
    painel.aoAvancar = [&parada] { parada.request_stop(); };
    EXPECT_THROW(c.Extrai("RJ", &painel, parada.get_token()), ExecucaoCancelada);
    // The earlier MG set is intact and no RJ file, temporary or final, remains.
    EXPECT_EQ(Conteudo(c.destino()), antes);
}

// The Mestre record names the UF, one of its items another: the new set's Mestre totals exceed
// its Item totals, and the result names the fields that disagree.
TEST(ExtraiUF, TotaisMestreEItemDivergentes_NomeiaOsCampos) {
    std::vector<DocumentoGerado> docs = Documentos();
    // docs[1] is the first RJ document; with its first item moved to MG, RJ's Item sums lose 10000
    // Valor, 10000 BC and 1800 ICMS, while its Mestre totals keep them.
    docs[1].itens[0].uf = "MG";  // Valor 100,00, BC 100,00, ICMS 18,00 outside RJ
    Conjunto c("v_02", docs);
    const ResultadoExtracao r = c.Extrai("RJ");
    ASSERT_EQ(Fim(r), "Extraida");
    EXPECT_EQ(r.valor.divergencias,
              (std::vector<std::string>{"Valor Total", "Base de Cálculo do ICMS", "ICMS"}));
    EXPECT_TRUE(c.Extrai("BA").valor.divergencias.empty());  // nothing of BA: all zero, all agree
}

TEST(ExtraiUF, SomaMaiorQue14Caracteres_ErroSemArquivoDeControle) {
    // RJ lines of 99.999.999.999 centavos, offset in the source by negative MG lines: the
    // source totals fit, the RJ totals need 15 digits.
    DocumentoGerado rj = Doc("RJ"), mg = Doc("MG");
    ItemGerado grande, negativo;
    grande.valor = 99999999999, grande.bcicms = 0, grande.icms = 0;
    negativo.valor = -9999999999, negativo.bcicms = 0, negativo.icms = 0;
    rj.itens.assign(9, grande);
    mg.itens.assign(9, negativo);
    // Each RJ document sums to 9 × 99999999999 = 899999999991, and 112 of them make the 15-digit
    // 100799999998992. The 1120 MG documents subtract 10080 × 9999999999 = 100799999989920,
    // leaving a source total of 9072.
    std::vector<DocumentoGerado> docs(112, rj);
    docs.insert(docs.end(), 1120, mg);
    Conjunto c("v_02", docs);
    try {
        c.Extrai("RJ");
        ADD_FAILURE() << "sem erro";
    } catch (const ErroTriador& e) {
        EXPECT_NE(
            std::string(e.what()).find("Valor Total do arquivo Mestre da UF RJ (100799999998992"),
            std::string::npos)
            << e.what();
        EXPECT_NE(std::string(e.what()).find("não cabe nos 14 caracteres"), std::string::npos);
    }
    // The destination ends with no entries: the failure leaves no data files either.
    EXPECT_TRUE(Conteudo(c.destino()).empty());
}

// Replacing a file being read is a failure, as for every other output (status 4).
TEST(ExtraiUF, ArquivoDeDestinoQueEUmaFonte_Falha) {
    // The Item file's name starts with RJ: extracting RJ beside the sources would overwrite it.
    Conjunto c;
    const fs::path itemRJ =
        c.v.item.parent_path() / ("RJ" + c.v.item.filename().string().substr(2));
    // Renames the source Item to an RJ name; the control record is then rewritten, resealed and
    // saved so that the volume reopens with it.
    fs::rename(c.v.item, itemRJ);
    std::string registro = c.volume().RegistroControle;
    Escreve(registro, Controle::NomeItem, itemRJ.filename().string());
    SelaRegistro(registro);
    GravaArquivo(c.v.controle, registro + "\r\n");
    ASSERT_TRUE(c.modelo.Abre(c.v.controle.string()));

    const auto antes = Conteudo(c.v.controle.parent_path());
    try {
        // Extracting RJ beside the sources would write RJ0011207NI.001 over the renamed Item
        // source.
        ExtraiUF(c.modelo.volume, "RJ", "do RJ", c.v.controle.parent_path().string(), nullptr);
        ADD_FAILURE() << "sem exceção";
    } catch (const ErroArquivo& e) {
        EXPECT_NE(std::string(e.what()).find("é um dos arquivos do volume de origem"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(Conteudo(c.v.controle.parent_path()), antes);
}

TEST(ExtraiUF, DestinoInvalido_EErroSemGravar) {
    Conjunto c;
    const std::string semPai = (c.pasta / "nao" / "existe").string();
    try {
        // Surrounding blanks are trimmed: the message carries the bare path plus a trailing slash,
        // and the missing parent is not created.
        ExtraiUF(c.modelo.volume, "RJ", "do RJ", "  " + semPai + " ", nullptr);
        ADD_FAILURE();
    } catch (const ErroTriador& e) {
        EXPECT_EQ(std::string(e.what()), "Não foi possível criar o diretório" + semPai + "/");
    }
    // A destination of blanks alone is an error too.
    EXPECT_THROW(ExtraiUF(c.modelo.volume, "RJ", "do RJ", "   ", nullptr), ErroTriador);

    // A name from the control record never leads outside the destination.
    VolumeAberto v = c.volume();
    // A Cadastro name with ../ parts would resolve above the destination; the run throws and x.001
    // is never created there.
    Escreve(v.RegistroControle, Controle::NomeCadastro, "SP/../../x.001 ");
    EXPECT_THROW(ExtraiUF(v, "RJ", "do RJ", c.destino().string(), nullptr), ErroTriador);
    EXPECT_FALSE(fs::exists(c.pasta / "x.001"));
    EXPECT_TRUE(Conteudo(c.destino()).empty());
}

TEST(ExtraiUF, MestreAusente_NadaAcontece) {
    Conjunto c;
    // Without the Mestre source the run ends as SemMestre and creates no destination.
    fs::remove(c.v.mestre);
    EXPECT_EQ(Fim(c.Extrai("RJ")), "SemMestre");
    EXPECT_FALSE(fs::exists(c.destino()));
}

// Enough records for many Mestre stretches and for the ring of Item batches to wrap around:
// the new files equal a record-by-record build, and the sums those of the copied records.
TEST(ExtraiUF, MuitosLotes_IgualAoRegistroARegistro) {
    teste::PastaTemporaria pasta;
    OpcoesVolume o;
    o.pasta = pasta / "origem";
    // DocumentoVariado documents fill large Mestre and Item files, with MG among others.
    o.quantidade = 15000;
    o.documento = [](std::int64_t k) { return DocumentoVariado(k, 5); };
    const VolumeGerado v = GeraVolume(o);
    teste::DialogosFalsos dialogos;
    ModeloPrincipal modelo(dialogos, SeparadoresBrasileiros());
    ASSERT_TRUE(modelo.Abre(v.controle.string()));
    const ResultadoExtracao r =
        ExtraiUF(modelo.volume, "MG", "de MG", (pasta / "destino").string(), nullptr);
    ASSERT_EQ(Fim(r), "Extraida");

    const auto nome = [&](const fs::path& p) {
        return pasta / "destino" / ("MG" + p.filename().string().substr(2));
    };
    const Enchimento em(TipoArquivo::Mestre, "v_02"), ei(TipoArquivo::Item, "v_02");
    std::int64_t somaMestre = 0, somaItem = 0, copiados = 0;
    const auto mO = Registros(v.mestre, 260), mN = Registros(nome(v.mestre), 260);
    ASSERT_EQ(mN.size(), mO.size());
    for (std::size_t k = 0; k < mO.size(); ++k) {
        const bool mg = Campo(mO[k], Mestre::UF) == "MG";
        // ASSERT stops at the first differing record instead of reporting thousands.
        ASSERT_EQ(mN[k], mg ? mO[k] : em.Monta(mO[k])) << k;
        if (mg && !Cancelado(mO[k], Mestre::Situacao))
            somaMestre += Centavos(mO[k], Mestre::ValorTotal);
    }
    const auto iO = Registros(v.item, 256), iN = Registros(nome(v.item), 256);
    // Guards the generated size: more than 17 × 4096 = 69632 Item records.
    ASSERT_GT(iO.size(), 17u * 4096u);
    ASSERT_EQ(iN.size(), iO.size());
    for (std::size_t k = 0; k < iO.size(); ++k) {
        const bool mg = Campo(iO[k], Item::UF) == "MG";
        // Counting the copied MG records keeps the test from passing with no MG data.
        copiados += mg;
        ASSERT_EQ(iN[k], mg ? iO[k] : ei.Monta(iO[k])) << k;
        if (mg && !Cancelado(iO[k], Item::Situacao)) somaItem += Centavos(iO[k], Item::Valor);
    }
    EXPECT_GT(copiados, 0);
    // Totals are read from the result's record, not from the control file.
    EXPECT_EQ(Campo(r.valor.registro, Controle::MestreValorTotal), ZerosEsquerda(somaMestre, 14));
    EXPECT_EQ(Campo(r.valor.registro, Controle::ItemValor), ZerosEsquerda(somaItem, 14));
    EXPECT_EQ(Campo(r.valor.registro, Controle::ChaveItem), MD5Arquivo(nome(v.item), nullptr));
    EXPECT_EQ(Campo(r.valor.registro, Controle::ChaveMestre), MD5Arquivo(nome(v.mestre), nullptr));
}

// While another run holds the destination, a run into it is refused and writes nothing.
TEST(ExtraiUF, DestinoTravadoPorOutraExtracao_Recusada) {
    Conjunto c;
    fs::create_directories(c.destino());
    {
        // Holds the destination lock for this scope, as a concurrent run would.
        const TravaDestino outra(c.destino());
        ASSERT_TRUE(outra.Obtida());
        const ResultadoExtracao r = c.Extrai("RJ");
        EXPECT_EQ(Fim(r), "Recusada");
        EXPECT_EQ(r.Texto(),
                  "Não é possível gerar os arquivos da UF RJ: outra extração está "
                  "gravando no diretório \"" +
                      c.destino().string() +
                      "/\" neste momento. Aguarde o fim dela e extraia de novo.");
        // The refused run leaves the folder as empty as it was.
        EXPECT_TRUE(fs::is_empty(c.destino()));
    }
    // With the lock released at the end of the scope, the same run succeeds.
    EXPECT_EQ(Fim(c.Extrai("RJ")), "Extraida");
}
