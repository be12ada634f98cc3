// The lookup and the mirror as use cases: values and refusals, no window and no dialog.
#include <gtest/gtest.h>

#include "formats/Registros.h"
#include "lookup/ApoioConsulta.h"
#include "lookup/ConsultaNota.h"
#include "lookup/Espelho.h"
#include "support/PastaTemporaria.h"

using namespace triador;

namespace {

int ContaTextos(const DocumentoPagina& doc, std::string_view texto) {
    int n = 0;
    for (const Pagina& p : doc.Paginas())
        for (const ItemPagina& i : p.itens)
            if (i.tipo == ItemPagina::Tipo::Texto && i.texto == texto) ++n;
    return n;
}

class ConsultaNotaUso : public ::testing::Test {
  protected:
    void SetUp() override {
        gerador::OpcoesVolume o;
        o.pasta = pasta.Caminho();
        o.primeiroNumero = 7;
        std::vector<gerador::DocumentoGerado> docs(2);
        docs[1].itens.clear();  // the last document has no lines
        gerado = gerador::GeraVolume(o, docs);
        volume = teste::VolumeDe(gerado, "v_02");
    }
    ResultadoConsulta Consulta(std::string_view numero) const {
        return ConsultaNota(volume, Emitente(volume), numero, SeparadoresBrasileiros());
    }
    ResultadoEspelho Espelho(const std::string& numero) {
        return MontaEspelho(doc, volume, {numero, Emitente(volume)}, SeparadoresBrasileiros());
    }
    // Points the Mestre record at an Item record number (1-based).
    void Referencia(int indice, const char* referencia) {
        std::string m =
            LeRegistro(ArquivoLeitura(gerado.mestre), TipoArquivo::Mestre, "v_02", indice);
        m.replace(200, 9, referencia);
        teste::TrocaRegistro(gerado.mestre, 260, indice, m);
    }

    teste::PastaTemporaria pasta;
    gerador::VolumeGerado gerado;
    VolumeAberto volume;
    DocumentoPagina doc;
};

}  // namespace

TEST_F(ConsultaNotaUso, NumeroForaDaFaixaRecusado) {
    const struct {
        const char* digitado;
        const char* recusa;  // empty: found at `posicao`
        int posicao;
    } casos[] = {
        {"8", "", 1},
        {"  +7xyz", "", 0},
        {"6", "A primeira nota fiscal é 7", 0},
        {"abc", "A primeira nota fiscal é 7", 0},
        {"", "A primeira nota fiscal é 7", 0},
        {"9", "A última nota fiscal é 8", 0},
        {"99999999999999999999999", "A última nota fiscal é 8", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        const PosicaoPedida p = PosicaoDoNumero(volume, c.digitado);
        if (*c.recusa) {
            ASSERT_TRUE(p.Recusado());
            EXPECT_EQ(*p.Recusado(), (Recusa{c.recusa, TipoCaixa::Erro}));
            EXPECT_EQ(Consulta(c.digitado).RecusaOuNada(), p.RecusaOuNada());
            EXPECT_EQ(Espelho(c.digitado).RecusaOuNada(), p.RecusaOuNada());
            EXPECT_EQ(doc.QuantidadePaginas(), 0);
        } else {
            EXPECT_FALSE(p.Recusado());
            EXPECT_EQ(p.valor, c.posicao);
        }
    }
}

// The last document's ReferenciaItem is the Item record count + 1: the Item file ends where
// its lines would begin. It is shown with no lines; only a position further on is refused.
TEST_F(ConsultaNotaUso, UltimoDocumentoSemLinhas) {
    const ResultadoConsulta r = Consulta("8");
    EXPECT_FALSE(r.Recusado());
    EXPECT_EQ(r.valor.EdNotaFiscal, "000000008");
    EXPECT_TRUE(r.valor.Detalhe.empty());
    EXPECT_EQ(r.valor.EdEEmitente, Emitente(volume).emitente);

    const ResultadoEspelho e = Espelho("8");
    EXPECT_FALSE(e.Recusado());
    EXPECT_EQ(e.valor, "Nota Fiscal 000000008");
    ASSERT_EQ(doc.QuantidadePaginas(), 1);
    EXPECT_EQ(ContaTextos(doc, " SEQ."), 0);           // no table frame
    EXPECT_EQ(ContaTextos(doc, "Fiscora v 2.08"), 0);  // and no footer

    Referencia(1, "000000003");  // the Item file holds 1 record: one past its line after
    const std::string recusa =
        "O documento fiscal nº 000.000.008 aponta o registro 000000003 do "
        "arquivo Item " +
        gerado.item.filename().string() + ", que tem 1 registros.";
    EXPECT_EQ(Consulta("8").RecusaOuNada(), (Recusa{recusa, TipoCaixa::Erro}));
    EXPECT_EQ(Espelho("8").RecusaOuNada(), (Recusa{recusa, TipoCaixa::Erro}));
    EXPECT_EQ(doc.QuantidadePaginas(), 0);
}
