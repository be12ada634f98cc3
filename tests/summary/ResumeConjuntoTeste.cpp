// The summary engine over generated sets of every layout, opened by a data file or by the
// control file.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <mutex>

#include "ConjuntoResumo.h"
#include "formats/Erros.h"
#include "formats/Md5.h"
#include "formats/Registros2017.h"
#include "opening/AbreDados.h"
#include "summary/ResumoConjunto.h"
#include "support/Arquivos.h"
#include "support/PastaTemporaria.h"

using namespace triador;
using namespace triador::teste;

namespace {

namespace fs = std::filesystem;

struct Conjunto {
    explicit Conjunto(std::string leiaute)
        : versao(std::move(leiaute)), documentos(DocumentosResumo(versao)) {
        gerador::OpcoesVolume o;
        o.pasta = pasta.Caminho();
        o.versao = versao;
        o.primeiroNumero = 41;
        gerado = gerador::GeraVolume(o, documentos);
    }
    VolumeAberto Abre(const fs::path& arquivo) const {
        const ResultadoAbertura r = AbreConjunto(arquivo.string(), SeparadoresBrasileiros(), {});
        if (!r.Feito()) throw std::runtime_error(r.Texto());
        return r.valor.volume;
    }
    std::string versao;
    std::vector<gerador::DocumentoGerado> documentos;
    PastaTemporaria pasta;
    gerador::VolumeGerado gerado;
};

// MD5 of the whole file read at once, apart from the summary's reading.
std::string Md5DoArquivo(const fs::path& caminho) { return MD5HexTexto(LeArquivo(caminho)); }

// A "-" over the zeros of the second line's Descontos: "-0000000000" is zero all the same.
void ZeroComSinal(const Conjunto& c) {
    const CampoDef descontos = c.versao == "2017" ? Item2017::Descontos : Item::Descontos;
    Planta(c.gerado.item, TipoArquivo::Item, c.versao, 1, descontos, "-");
}

void ConfereCalculado(const Conjunto& c, const ResumoConjunto& r) {
    const std::string mes = c.versao == "2017"   ? "201701"
                            : c.versao == "v_01" ? "201206"
                                                 : "201207";
    const FigurasConjunto& f = r.calculado;
    const TotaisEsperados e = Esperados(c.documentos);
    EXPECT_EQ(r.leiaute, c.versao);
    EXPECT_EQ(r.periodo, mes.substr(2));
    const fs::path caminhos[] = {c.gerado.mestre, c.gerado.item, c.gerado.cadastro};
    const std::int64_t registros[] = {4, e.itens, 4};
    ASSERT_EQ(f.arquivos.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        const ArquivoResumo& a = f.arquivos[static_cast<std::size_t>(k)];
        SCOPED_TRACE(caminhos[k].string());
        EXPECT_EQ(a.tipo, static_cast<TipoArquivo>(k));
        EXPECT_EQ(a.nome, caminhos[k].filename().string());
        EXPECT_EQ(a.registros, registros[k]);
        EXPECT_EQ(a.bytes, static_cast<std::int64_t>(fs::file_size(caminhos[k])));
        EXPECT_EQ(a.md5, Md5DoArquivo(caminhos[k]));
    }
    EXPECT_EQ(f.documentos, 4);
    EXPECT_EQ(f.cancelados, 1);
    EXPECT_EQ(f.primeiro.numero, "000000041");
    EXPECT_EQ(f.primeiro.emissao, mes + "01");
    EXPECT_EQ(f.ultimo.numero, "000000044");
    EXPECT_EQ(f.ultimo.emissao, mes + "04");
    EXPECT_TRUE(f.temItem);
    EXPECT_EQ(f.mestre, e.mestre);
    EXPECT_EQ(f.item, e.item);
}

}  // namespace

// Counts, ranges, totals over what is not cancelled (negative amounts and a signed zero among
// them) and the digests of the files, in each layout; the set opened by any of its data files.
TEST(ResumeConjunto, CadaLeiautePorArquivoDeDados) {
    for (const char* versao : {"v_01", "v_02", "2017"}) {
        SCOPED_TRACE(versao);
        const Conjunto c(versao);
        ZeroComSinal(c);
        for (const fs::path& dado : {c.gerado.item, c.gerado.mestre}) {
            const ResumoConjunto r = ResumeConjunto(c.Abre(dado));
            EXPECT_EQ(r.conjunto, dado.filename().string());
            EXPECT_FALSE(r.controle);
            ConfereCalculado(c, r);
        }
    }
}

// By the control file the same figures are read, with those the control record declares beside
// them.
TEST(ResumeConjunto, PeloControleTrazOQueEleDeclara) {
    for (const char* versao : {"v_01", "v_02"}) {
        SCOPED_TRACE(versao);
        const Conjunto c(versao);
        const ResumoConjunto r = ResumeConjunto(c.Abre(c.gerado.controle));
        EXPECT_EQ(r.conjunto, c.gerado.controle.filename().string());
        ConfereCalculado(c, r);
        ASSERT_TRUE(r.controle);
        const FigurasConjunto& d = *r.controle;
        EXPECT_EQ(d.documentos, r.calculado.documentos);
        EXPECT_EQ(d.cancelados, r.calculado.cancelados);
        EXPECT_EQ(d.primeiro.numero, r.calculado.primeiro.numero);
        EXPECT_EQ(d.ultimo.emissao, r.calculado.ultimo.emissao);
        EXPECT_EQ(d.mestre, r.calculado.mestre);
        EXPECT_EQ(d.item, r.calculado.item);
        ASSERT_EQ(d.arquivos.size(), 3u);
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(d.arquivos[k].nome, r.calculado.arquivos[k].nome);
            EXPECT_EQ(d.arquivos[k].registros, r.calculado.arquivos[k].registros);
            EXPECT_EQ(d.arquivos[k].md5, r.calculado.arquivos[k].md5);
            EXPECT_EQ(d.arquivos[k].bytes, -1);
        }
    }
}

// An Item or Destinatário file that is not there is left out, with the Item totals.
TEST(ResumeConjunto, ArquivoAusenteFicaDeFora) {
    for (TipoArquivo falta : {TipoArquivo::Item, TipoArquivo::Destinatario}) {
        const Conjunto c("2017");
        fs::remove(falta == TipoArquivo::Item ? c.gerado.item : c.gerado.cadastro);
        const ResumoConjunto r = ResumeConjunto(c.Abre(c.gerado.mestre));
        ASSERT_EQ(r.calculado.arquivos.size(), 2u);
        EXPECT_EQ(r.calculado.Arquivo(falta), nullptr);
        EXPECT_NE(r.calculado.Arquivo(TipoArquivo::Mestre), nullptr);
        EXPECT_EQ(r.calculado.temItem, falta != TipoArquivo::Item);
        EXPECT_EQ(r.calculado.mestre, Esperados(c.documentos).mestre);
    }
}

// An amount that is not a number stops the summary with where it was read; so does a Mestre
// file gone since the Open.
TEST(ResumeConjunto, FalhasNomeiamOArquivo) {
    const Conjunto c("2017");
    const VolumeAberto v = c.Abre(c.gerado.mestre);
    Planta(c.gerado.item, TipoArquivo::Item, "2017", 1, Item2017::ICMS, "00000000X00");
    try {
        ResumeConjunto(v);
        ADD_FAILURE();
    } catch (const ErroConversao& e) {
        EXPECT_NE(std::string(e.what()).find("(arquivo " + c.gerado.item.filename().string() +
                                             ", registro 2, colunas 178-188)"),
                  std::string::npos)
            << e.what();
    }
    fs::remove(c.gerado.mestre);
    try {
        ResumeConjunto(v);
        ADD_FAILURE();
    } catch (const ErroArquivo& e) {
        EXPECT_NE(std::string(e.what()).find(c.gerado.mestre.string()), std::string::npos)
            << e.what();
    }
}

namespace {

// The bars as a run leaves them: the largest maximum and the last report of each.
class Barras : public Progresso {
  public:
    void Inicia(int barra, std::int64_t maximo) override {
        std::lock_guard<std::mutex> t(trava_);
        maximos[barra] = maximo;
    }
    void Avanca(int barra, std::int64_t feito) override {
        std::lock_guard<std::mutex> t(trava_);
        ultimos[barra] = feito;
    }
    std::map<int, std::int64_t> maximos, ultimos;

  private:
    std::mutex trava_;
};

}  // namespace

// One bar per file, in bytes (tens of bytes for Item), each full at the end; a stop asked for
// before the run ends it at once.
TEST(ResumeConjunto, BarrasPorArquivoEParada) {
    const Conjunto c("v_02");
    const VolumeAberto v = c.Abre(c.gerado.controle);
    Barras barras;
    ResumeConjunto(v, &barras);
    const std::int64_t esperados[] = {static_cast<std::int64_t>(fs::file_size(c.gerado.mestre)),
                                      static_cast<std::int64_t>(fs::file_size(c.gerado.item)) / 10,
                                      static_cast<std::int64_t>(fs::file_size(c.gerado.cadastro))};
    for (BarraResumo b : {BarraResumo::Mestre, BarraResumo::Item, BarraResumo::Destinatario}) {
        const int i = static_cast<int>(b);
        EXPECT_EQ(barras.maximos[i], esperados[i]) << i;
        EXPECT_EQ(barras.ultimos[i], esperados[i]) << i;
    }
    EXPECT_EQ(barras.maximos.size(), 3u);

    std::stop_source parar;
    parar.request_stop();
    EXPECT_THROW(ResumeConjunto(v, nullptr, parar.get_token()), ExecucaoCancelada);
}

TEST(ResumeConjunto, DataIso) {
    EXPECT_EQ(DataIso("20170131"), "2017-01-31");
    EXPECT_EQ(DataIso("2017013"), "2017013");
    EXPECT_EQ(DataIso("2017O131"), "2017O131");
}
