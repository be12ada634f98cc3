#include <gtest/gtest.h>

#include <algorithm>

#include "GeradorVolume.h"
#include "app/ModeloPrincipal.h"
#include "extraction/LoteExtracao.h"
#include "support/DialogosFalsos.h"
#include "support/PastaTemporaria.h"

using namespace triador;
using namespace triador::gerador;
namespace fs = std::filesystem;

namespace {

// Issuer SP; documents of SP, RJ and BA; the set opened as the main window opens it.
struct Lote {
    teste::PastaTemporaria pasta;
    teste::DialogosFalsos dialogos;
    ModeloPrincipal principal{dialogos, SeparadoresBrasileiros()};
    VolumeGerado v;

    explicit Lote(std::vector<DocumentoGerado> docs = {}) {
        if (docs.empty()) {
            DocumentoGerado sp, rj, ba;
            rj.uf = "RJ", ba.uf = "BA";
            docs = {sp, rj, ba};
        }
        OpcoesVolume o;
        o.pasta = pasta / "origem";
        fs::create_directories(o.pasta);
        v = GeraVolume(o, std::move(docs));
        EXPECT_TRUE(principal.Abre(v.controle.string()));
    }
    ResultadoLote Extrai(const std::vector<std::string>& ufs, const std::string& destino) {
        return ExtraiLote(principal.volume, ufs, destino);
    }
};

// The working folder for one test, put back afterwards.
struct PastaDeTrabalho {
    fs::path antes = fs::current_path();
    explicit PastaDeTrabalho(const fs::path& p) { fs::current_path(p); }
    ~PastaDeTrabalho() { fs::current_path(antes); }
};

std::vector<std::string> Nomes(const fs::path& pasta) {
    std::vector<std::string> n;
    if (fs::exists(pasta))
        for (const auto& e : fs::directory_iterator(pasta)) n.push_back(e.path().filename());
    std::sort(n.begin(), n.end());
    return n;
}

}  // namespace

// Each checked UF in the extraction order: the issuer's refused with its text, the others
// extracted into the destination.
TEST(ExtraiLote, RecusadaEExtraidasNaOrdemDeExtracao) {
    Lote l;
    const ResultadoLote r = l.Extrai({"SP", "RJ", "BA"}, (l.pasta / "saida").string());
    EXPECT_FALSE(r.Recusado());
    EXPECT_FALSE(r.valor.cancelado);
    ASSERT_EQ(r.valor.ufs.size(), 3u);
    EXPECT_EQ(r.valor.ufs[0].uf, "BA");
    EXPECT_EQ(r.valor.ufs[1].uf, "RJ");
    EXPECT_EQ(r.valor.ufs[2].uf, "SP");
    EXPECT_EQ(r.valor.ufs[2].RecusaOuNada().has_value(), true);
    EXPECT_EQ(r.valor.ufs[2].Texto(),
              "Não é possível gerar os arquivos do Convênio ICMS 52/05 para a UF de localização "
              "do emissor!");
    EXPECT_EQ(r.valor.Extraidas(), (std::vector<std::string>{"BA", "RJ"}));
    EXPECT_TRUE(r.valor.AlgumaRecusada());
    EXPECT_EQ(r.valor.QueFalhou(), nullptr);
    EXPECT_EQ(r.valor.destino, l.pasta / "saida");
    EXPECT_EQ(Nomes(r.valor.destino).size(), 8u);
    EXPECT_EQ(r.valor.ufs[1].valor.controle, l.pasta / "saida" / "RJ0011207NC.001");
}

// After each UF the batch as it stands is handed on, its set already in place, so that a stop
// can say what was written; the UFs asked for come each once, in the extraction order, and
// those with no set in place are the refused one and those never reached.
TEST(ExtraiLote, AposCadaUFOLoteComOConjuntoNoLugar) {
    Lote l;
    const fs::path saida = l.pasta / "saida";
    std::vector<std::string> vistos;
    AcompanhaLote acompanha;
    acompanha.aposUF = [&](const LoteExtracao& ate) {
        const ExtracaoUF& uf = ate.ufs.back();
        vistos.push_back(uf.uf + (fs::exists(saida / (uf.uf + "0011207NC.001")) ? "+" : "-"));
        EXPECT_EQ(ate.pedidas, (std::vector<std::string>{"BA", "RJ", "SP"}));
    };
    const ResultadoLote r =
        ExtraiLote(l.principal.volume, {"SP", "RJ", "BA", "RJ"}, saida.string(), acompanha);
    EXPECT_EQ(vistos, (std::vector<std::string>{"BA+", "RJ+", "SP-"}));
    EXPECT_EQ(r.valor.NaoGravadas(), (std::vector<std::string>{"SP"}));
    LoteExtracao parado = r.valor;
    parado.ufs.resize(1);
    parado.cancelado = true;
    EXPECT_EQ(parado.NaoGravadas(), (std::vector<std::string>{"RJ", "SP"}));
    EXPECT_EQ(TextoInterrupcao(parado),
              "Extração de arquivos interrompida!\r\r"
              "Volumes gravados para: BA\rDestino: " +
                  saida.string() + "\rVolumes não gravados para: RJ, SP\r");
}

// The destination is trimmed of blanks before anything else; a relative one is taken from the
// working folder once, for every UF; a blank one is refused with a clear text.
TEST(ExtraiLote, DestinoAparadoRelativoResolvidoUmaVez_EmBrancoRecusado) {
    Lote l;
    const fs::path trabalho = l.pasta / "trabalho";
    fs::create_directories(trabalho);
    PastaDeTrabalho aqui(trabalho);
    const ResultadoLote r = l.Extrai({"RJ", "BA"}, "  rel  ");
    ASSERT_EQ(r.valor.Extraidas().size(), 2u);
    EXPECT_EQ(r.valor.destino, trabalho / "rel");
    EXPECT_EQ(Nomes(trabalho / "rel").size(), 8u);
    EXPECT_EQ(Nomes(trabalho), (std::vector<std::string>{"rel"}));

    for (const char* vazio : {"", " ", "    "}) {
        SCOPED_TRACE(std::string("'") + vazio + "'");
        const ResultadoLote b = l.Extrai({"RJ"}, vazio);
        ASSERT_TRUE(b.Recusado());
        EXPECT_EQ(b.Recusado()->texto, kSemDestino);
        EXPECT_TRUE(b.valor.ufs.empty());
    }
    EXPECT_EQ(Nomes(trabalho), (std::vector<std::string>{"rel"}));
    const ResultadoLote nenhuma = l.Extrai({}, "saida");
    ASSERT_TRUE(nenhuma.Recusado());
    EXPECT_EQ(nenhuma.Recusado()->texto, kNenhumaUF);
}

// A UF that fails ends the batch: its message is kept, the UFs after it never run.
TEST(ExtraiLote, FalhaNumaUFEncerraOLote) {
    Lote l;
    const fs::path falta = l.pasta / "falta" / "sub";
    const ResultadoLote r = l.Extrai({"RJ", "BA"}, falta.string());
    ASSERT_EQ(r.valor.ufs.size(), 1u);
    EXPECT_EQ(r.valor.ufs[0].uf, "BA");
    ASSERT_NE(r.valor.QueFalhou(), nullptr);
    EXPECT_EQ(r.valor.QueFalhou()->Texto(),
              "Não foi possível criar o diretório" + falta.string() + "/");
    EXPECT_FALSE(fs::exists(l.pasta / "falta"));
}

// The summary warns, per UF, when the new set's Mestre and Item totals disagree.
TEST(ExtraiLote, ResumoAvisaTotaisDivergentes) {
    DocumentoGerado sp, rj;
    rj.uf = "RJ";
    rj.itens.push_back(ItemGerado{});
    rj.itens[1].uf = "BA";
    Lote l({sp, rj});
    const ResultadoLote r = l.Extrai({"RJ", "BA"}, (l.pasta / "saida").string());
    ASSERT_EQ(r.valor.Extraidas(), (std::vector<std::string>{"BA", "RJ"}));
    const std::string resumo = TextoResumo(r.valor);
    EXPECT_TRUE(resumo.starts_with("Extração de arquivos concluída!\r\r")) << resumo;
    const std::string aviso =
        "os totais dos arquivos Mestre e Item extraídos não conferem "
        "(Valor Total, Base de Cálculo do ICMS, ICMS)";
    EXPECT_NE(resumo.find("Atenção: UF BA - " + aviso), std::string::npos) << resumo;
    EXPECT_NE(resumo.find("Atenção: UF RJ - " + aviso), std::string::npos) << resumo;
}
