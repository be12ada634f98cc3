// The lookup and the mirror as use cases: values and refusals, no window and no dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "formats/Erros.h"
#include "formats/Registros.h"
#include "formats/Texto.h"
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

// A field of the document shown that is not a number stops the lookup and the mirror alike,
// naming the file, the record's position in it and the field's columns. The second document
// is Mestre record 2 and owns Item records 2 and 3.
TEST(ConsultaNotaLugar, CampoQueNaoENumeroNomeiaArquivoRegistroEColunas) {
    teste::PastaTemporaria pasta;
    gerador::OpcoesVolume o;
    o.pasta = pasta.Caminho();
    o.primeiroNumero = 7;
    std::vector<gerador::DocumentoGerado> docs(3);
    docs[1].itens.resize(2);
    const gerador::VolumeGerado gerado = gerador::GeraVolume(o, docs);
    const VolumeAberto volume = teste::VolumeDe(gerado, "v_02");

    struct Caso {
        TipoArquivo tipo;
        std::int64_t indice;  // 0-based record of the file
        CampoDef campo;
        int coluna;  // 1-based column of the planted byte
        char byte;
        const char* lugar;
    } const casos[] = {
        {TipoArquivo::Mestre, 1, Mestre::ValorTotal, 147, 'x',
         "registro 2, colunas 136-147"},  // ValorTotal
        {TipoArquivo::Mestre, 1, Mestre::BCICMS, 150, '-',
         "registro 2, colunas 148-159"},                                                  // BCICMS
        {TipoArquivo::Mestre, 1, Mestre::ICMS, 165, ' ', "registro 2, colunas 160-171"},  // ICMS
        {TipoArquivo::Mestre, 1, Mestre::Isentas, 180, '\t',
         "registro 2, colunas 172-183"},  // Isentas
        {TipoArquivo::Mestre, 1, Mestre::Outros, 195, 'O',
         "registro 2, colunas 184-195"},  // Outros
        {TipoArquivo::Mestre, 1, Mestre::ReferenciaItem, 209, 'A',
         "registro 2, colunas 201-209"},  // ReferenciaItem
        {TipoArquivo::Item, 1, Item::Valor, 140, 'x', "registro 2, colunas 132-142"},  // Valor
        {TipoArquivo::Item, 2, Item::Descontos, 150, '#',
         "registro 3, colunas 143-153"},  // Descontos
        {TipoArquivo::Item, 2, Item::Acrescimos, 154, '\0',
         "registro 3, colunas 154-164"},  // Acrescimos
        {TipoArquivo::Item, 1, Item::BCICMS, 170, 'Z', "registro 2, colunas 165-175"},  // BCICMS
        {TipoArquivo::Item, 2, Item::Aliquota, 212, '?',
         "registro 3, colunas 209-212"},  // Aliquota
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lugar);
        const bool mestre = c.tipo == TipoArquivo::Mestre;
        const std::filesystem::path arquivo = mestre ? gerado.mestre : gerado.item;
        const std::string versao = mestre ? "v_02" : "";
        const int tamanho = TamanhoLinha(c.tipo, versao);
        const std::string original = LeRegistro(ArquivoLeitura(arquivo), c.tipo, versao, c.indice);
        std::string plantado = original;
        plantado[static_cast<std::size_t>(c.coluna - 1)] = c.byte;
        teste::TrocaRegistro(arquivo, tamanho, c.indice, plantado);

        std::string inicio = "'";  // the whole field's text, quoted
        inicio.append(Cp1252ParaUtf8(Campo(plantado, c.campo))).append("' is not a valid ");
        const std::string fim = " (arquivo " + arquivo.filename().string() + ", " + c.lugar + ")";
        const auto confere = [&](const char* uso, const std::function<void()>& executa) {
            SCOPED_TRACE(uso);
            try {
                executa();
                ADD_FAILURE() << "sem exceção";
            } catch (const ErroConversao& e) {
                const std::string texto = e.what();
                EXPECT_EQ(texto.rfind(inicio, 0), 0u) << texto;
                EXPECT_TRUE(texto.ends_with(" value" + fim)) << texto;
            }
        };
        // Each gives the conversion error as its failure.
        confere("consulta", [&] {
            const ResultadoConsulta r =
                ConsultaNota(volume, Emitente(volume), "8", SeparadoresBrasileiros());
            if (const Falha* f = r.Falhou()) f->Relanca();
        });
        DocumentoPagina doc;
        confere("espelho", [&] {
            const ResultadoEspelho r =
                MontaEspelho(doc, volume, {"8", Emitente(volume)}, SeparadoresBrasileiros());
            if (const Falha* f = r.Falhou()) f->Relanca();
        });
        EXPECT_EQ(doc.QuantidadePaginas(), 0);
        teste::TrocaRegistro(arquivo, tamanho, c.indice, original);
    }
}
