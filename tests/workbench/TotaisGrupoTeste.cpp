#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>

#include "ConjuntoTotais.h"
#include "formats/Progresso.h"
#include "formats/RegistroControle.h"
#include "formats/Registros2017.h"
#include "formats/Totais.h"
#include "workbench/TotaisGrupoTexto.h"

namespace triador {
namespace {

using teste::ConjuntoTotais;
using teste::GruposDe;
using teste::GruposEsperados;

constexpr Agrupamento kTodos[] = {
    Agrupamento::UF,   Agrupamento::Modelo,        Agrupamento::Situacao,
    Agrupamento::CFOP, Agrupamento::Classificacao, Agrupamento::Aliquota};

// Every grouping of every layout, by the control file and by the data files: the groups, their
// counts and amounts as the documents hold them, the total of those that count, and the check.
TEST(TotalizaGrupos, CadaAgrupamentoEmCadaLeiaute) {
    struct Caso {
        const char* versao;
        bool porDados;
    };
    for (const Caso caso :
         {Caso{"v_01", false}, Caso{"v_02", false}, Caso{"v_02", true}, Caso{"2017", true}}) {
        ConjuntoTotais c(caso.versao, caso.porDados);
        for (const Agrupamento por : kTodos) {
            SCOPED_TRACE(std::string(caso.versao) + (caso.porDados ? " dados " : " controle ") +
                         Definicao(por).nome);
            const auto r = c.Totaliza(por);
            ASSERT_TRUE(r.Feito()) << r.Texto();
            const TotaisGrupos& t = r.valor;
            const auto esperados = GruposEsperados(c.documentos, por);
            EXPECT_EQ(GruposDe(t), esperados);
            std::array<std::int64_t, 7> soma{};
            for (const auto& g : esperados)
                for (std::size_t k = 0; k < soma.size() && !g.cancelados; ++k)
                    soma[k] += g.valores[k];
            EXPECT_EQ(t.total.valores, soma);
            const bool mestre = Definicao(por).arquivo == TipoArquivo::Mestre;
            // Documents 0, 1, 3, 4 and 5 count; 10 lines of theirs, 9 of them not cancelled.
            EXPECT_EQ(t.total.documentos, 5);
            EXPECT_EQ(t.total.itens, mestre ? 10 : 9);
            EXPECT_EQ(t.referencia, !caso.porDados ? Referencia::Controle
                                    : mestre       ? Referencia::Item
                                                   : Referencia::Mestre);
            EXPECT_TRUE(t.Confere()) << TextoConferencia(t, SeparadoresBrasileiros());
            EXPECT_EQ(t.conferencias.size(), caso.porDados || mestre ? 5u : 7u);
            EXPECT_EQ(t.conjunto, c.volume.NomeConjunto());
        }
    }
}

// The amounts a grouping totals are those the validation sums and the control record declares,
// in their order: the check pairs them one to one.
TEST(TotalizaGrupos, ValoresNaOrdemDosTotais) {
    const auto mestre = ValoresTotalizados(TipoArquivo::Mestre);
    ASSERT_EQ(mestre.size(), TotaisMestre<double>::kCampos.size());
    for (std::size_t k = 0; k < mestre.size(); ++k)
        EXPECT_STREQ(mestre[k].nome, TotaisMestre<double>::kCampos[k].nome);
    const auto item = ValoresTotalizados(TipoArquivo::Item);
    ASSERT_EQ(item.size(), TotaisItem<double>::kCampos.size());
    for (std::size_t k = 0; k < item.size(); ++k)
        EXPECT_STREQ(item[k].nome, TotaisItem<double>::kCampos[k].nome);
}

// A document counts once in each group it has lines in, and once in the total; its two lines
// of one group are two items there.
TEST(TotalizaGrupos, DocumentoComLinhasEmDoisGrupos) {
    for (const char* versao : {"v_02", "2017"}) {
        SCOPED_TRACE(versao);
        ConjuntoTotais c(versao);
        const auto r = c.Totaliza(Agrupamento::CFOP);
        ASSERT_TRUE(r.Feito()) << r.Texto();
        std::vector<std::tuple<std::string, std::int64_t, std::int64_t>> contagem;
        for (const GrupoApurado& g : r.valor.grupos)
            contagem.emplace_back(g.grupo, g.documentos, g.itens);
        EXPECT_EQ(contagem, (decltype(contagem){
                                {"5303", 1, 1}, {"5307", 2, 3}, {"6307", 2, 4}, {"7307", 1, 1}}));
        EXPECT_EQ(r.valor.total.documentos, 5);
    }
}

// Left out of every grouping but Situacao, where the cancelled documents are a group outside
// the total; a cancelled line of a document that counts is left out of the Item groups.
TEST(TotalizaGrupos, Cancelados) {
    ConjuntoTotais c("v_02");
    // The cancelled document's amounts, which the generator leaves at zero.
    c.Planta(TipoArquivo::Mestre, 3, Mestre::ValorTotal, "000000012345");
    const auto uf = c.Totaliza(Agrupamento::UF);
    ASSERT_TRUE(uf.Feito()) << uf.Texto();
    ASSERT_EQ(uf.valor.grupos.size(), 4u);
    EXPECT_EQ(uf.valor.grupos[3].grupo, "SP");
    EXPECT_EQ(uf.valor.grupos[3].documentos, 2);
    EXPECT_EQ(uf.valor.grupos[3].itens, 5) << "the Item records of its documents";
    EXPECT_EQ(uf.valor.grupos[3].valores[0], 17430);

    const auto situacao = c.Totaliza(Agrupamento::Situacao);
    ASSERT_TRUE(situacao.Feito()) << situacao.Texto();
    const TotaisGrupos& s = situacao.valor;
    ASSERT_EQ(s.grupos.size(), 2u);
    EXPECT_EQ(s.grupos[0].grupo, "N");
    EXPECT_FALSE(s.grupos[0].cancelados);
    EXPECT_EQ(s.grupos[1].grupo, "S");
    EXPECT_TRUE(s.grupos[1].cancelados);
    EXPECT_EQ(s.grupos[1].documentos, 1);
    EXPECT_EQ(s.grupos[1].itens, 1);
    EXPECT_EQ(s.grupos[1].valores[0], 12345);
    EXPECT_EQ(s.total.valores, s.grupos[0].valores);
    EXPECT_EQ(s.total.documentos, 5);
    EXPECT_TRUE(s.Confere()) << TextoConferencia(s, SeparadoresBrasileiros());

    const auto cfop = c.Totaliza(Agrupamento::CFOP);
    ASSERT_TRUE(cfop.Feito());
    for (const GrupoApurado& g : cfop.valor.grupos) EXPECT_NE(g.grupo, "5258");
}

// Slices of any size, on both cores, give what one slice gives: the documents cut between
// slices count once per group, and each document's items reach the next one's first.
TEST(ApuraArquivo, FatiasDeQualquerTamanho) {
    std::vector<gerador::DocumentoGerado> docs;
    for (int k = 0; k < 240; ++k) docs.push_back(gerador::DocumentoVariado(k, 4, true));
    ConjuntoTotais c("v_02", false, docs);
    for (const Agrupamento por : {Agrupamento::UF, Agrupamento::CFOP, Agrupamento::Aliquota}) {
        SCOPED_TRACE(Definicao(por).nome);
        CamposPassagem campos = PassagemDoAgrupamento(c.volume, por);
        const TipoArquivo tipo = Definicao(por).arquivo;
        const Apuracao inteira = ApuraArquivo(c.volume.Caminho(tipo), campos);
        const auto esperados = GruposEsperados(docs, por);
        ASSERT_EQ(inteira.grupos.size(), esperados.size());
        for (const std::int64_t porFatia : {1, 2, 3, 7, 50}) {
            SCOPED_TRACE(porFatia);
            campos.registrosPorFatia = porFatia;
            const Apuracao a = ApuraArquivo(c.volume.Caminho(tipo), campos);
            ASSERT_EQ(a.grupos.size(), esperados.size());
            for (std::size_t i = 0; i < esperados.size(); ++i) {
                EXPECT_EQ(a.grupos[i].grupo, esperados[i].grupo);
                EXPECT_EQ(a.grupos[i].documentos, esperados[i].documentos);
                EXPECT_EQ(a.grupos[i].itens, esperados[i].itens);
                EXPECT_EQ(a.grupos[i].valores, esperados[i].valores);
            }
            EXPECT_EQ(a.total.documentos, inteira.total.documentos);
            EXPECT_EQ(a.total.itens, inteira.total.itens);
            EXPECT_EQ(a.total.valores, inteira.total.valores);
        }
    }
}

// Many groups, met in no order: each still gets its own records.
TEST(TotalizaGrupos, MuitosGrupos) {
    std::vector<gerador::DocumentoGerado> docs(150);
    for (std::size_t k = 0; k < docs.size(); ++k) {
        docs[k].itens.resize(2);
        docs[k].itens[0].classificacao = ZerosEsquerda(static_cast<std::int64_t>(k), 4);
        docs[k].itens[1].classificacao = ZerosEsquerda(static_cast<std::int64_t>(k * 7 % 150), 4);
        docs[k].itens[1].valor = static_cast<std::int64_t>(k) * 100;
    }
    ConjuntoTotais c("v_02", false, docs);
    CamposPassagem campos = PassagemDoAgrupamento(c.volume, Agrupamento::Classificacao);
    for (const std::int64_t porFatia : {0, 1, 13}) {
        SCOPED_TRACE(porFatia);
        campos.registrosPorFatia = porFatia;
        const Apuracao a = ApuraArquivo(c.volume.Caminho(TipoArquivo::Item), campos);
        TotaisGrupos t;
        t.grupos = a.grupos;
        EXPECT_EQ(GruposDe(t), GruposEsperados(docs, Agrupamento::Classificacao));
    }
}

// With a control record the groups are checked against its totals, each file's against its
// own; without one, against the other data file. The text says which and by how much.
TEST(TotalizaGrupos, Conferencia) {
    const Separadores sep = SeparadoresBrasileiros();
    struct Caso {
        const char* descricao;
        bool porDados;
        std::function<void(ConjuntoTotais&)> altera;
        const char* mestre;  // what a Mestre grouping says, then an Item grouping
        const char* item;
    };
    const Caso casos[] = {
        {"controle consistente", false, nullptr, "Confere com o arquivo de controle.",
         "Confere com o arquivo de controle."},
        {"Valor Total informado a mais", false,
         [](ConjuntoTotais& c) {
             gerador::Escreve(c.gerado.registro, Controle::MestreValorTotal, "00000000030864");
             gerador::SelaRegistro(c.gerado.registro);
             gerador::GravaArquivo(c.gerado.controle, c.gerado.registro + "\r\n");
         },
         "Não confere com o arquivo de controle. Diferença: Valor Total -12,34.",
         "Confere com o arquivo de controle."},
        {"sem controle, consistente", true, nullptr, "Confere com os totais do arquivo Item.",
         "Confere com os totais do arquivo Mestre."},
        {"BC ICMS de um item a mais", true,
         [](ConjuntoTotais& c) { c.Planta(TipoArquivo::Item, 1, Item::BCICMS, "00000010100"); },
         "Não confere com os totais do arquivo Item. Diferença: BC ICMS -1,00.",
         "Não confere com os totais do arquivo Mestre. Diferença: BC ICMS 1,00."},
        {"Valor de um item e Outros do Mestre", true,
         [](ConjuntoTotais& c) {
             c.Planta(TipoArquivo::Item, 1, Item::Valor, "00000009900");
             c.Planta(TipoArquivo::Mestre, 4, Mestre::Outros, "000000003001");
         },
         "Não confere com os totais do arquivo Item. Diferença: Valor Total (contra Valor - "
         "Descontos + Acréscimos) 1,00; Outros 0,01.",
         "Não confere com os totais do arquivo Mestre. Diferença: Valor - Descontos + "
         "Acréscimos (contra Valor Total) -1,00; Outros -0,01."},
        {"sem controle e sem Item", true,
         [](ConjuntoTotais& c) { std::filesystem::remove(c.gerado.item); },
         "Sem arquivo de controle e sem o arquivo Item: não há com que conferir os totais.",
         "Arquivo Item de Documento Fiscal não localizado!"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        ConjuntoTotais c("v_02", caso.porDados);
        if (caso.altera) {
            caso.altera(c);
            c.Abre();
        }
        const auto mestre = c.Totaliza(Agrupamento::Modelo);
        ASSERT_TRUE(mestre.Feito()) << mestre.Texto();
        EXPECT_EQ(TextoConferencia(mestre.valor, sep), caso.mestre);
        EXPECT_EQ(mestre.valor.Confere(), std::string(caso.mestre).starts_with("Confere"));
        const auto item = c.Totaliza(Agrupamento::Classificacao);
        const std::string texto = item.Feito() ? TextoConferencia(item.valor, sep) : item.Texto();
        EXPECT_EQ(texto, caso.item);
        EXPECT_EQ(item.Feito() && item.valor.Confere(),
                  std::string(caso.item).starts_with("Confere"));
    }
}

// The file a grouping reads must be there; the other one is only for the check.
TEST(TotalizaGrupos, RecusaSemOArquivoAgrupado) {
    ConjuntoTotais c("2017");
    std::filesystem::remove(c.gerado.item);
    const auto item = c.Totaliza(Agrupamento::Aliquota);
    ASSERT_NE(item.Recusado(), nullptr);
    EXPECT_EQ(item.Texto(), "Arquivo Item de Documento Fiscal não localizado!");
    c.Abre();  // opened without its Item file
    EXPECT_EQ(c.Totaliza(Agrupamento::CFOP).Texto(),
              "Arquivo Item de Documento Fiscal não localizado!");
    std::filesystem::remove(c.gerado.mestre);
    EXPECT_EQ(c.Totaliza(Agrupamento::UF).Texto(),
              "Arquivo Mestre de Documento Fiscal não localizado!");
}

// An amount that is not a number fails naming the file, the first record that holds one and
// the field's columns in that layout, however the file is sliced; a "-" is a negative amount.
TEST(TotalizaGrupos, ValorQueNaoENumero) {
    struct Caso {
        const char* versao;
        CampoDef valor;
        const char* colunas;
    };
    for (const Caso& caso : {Caso{"v_02", Item::Valor, "colunas 132-142"},
                             Caso{"2017", Item2017::Valor, "colunas 134-144"}}) {
        SCOPED_TRACE(caso.versao);
        ConjuntoTotais c(caso.versao);
        c.Planta(TipoArquivo::Item, 7, caso.valor, "-0000000100");
        c.Planta(TipoArquivo::Item, 8, caso.valor, "0000001X000");
        c.Planta(TipoArquivo::Item, 3, caso.valor, "00000 01500");
        const auto r = c.Totaliza(Agrupamento::CFOP);
        ASSERT_NE(r.Falhou(), nullptr);
        const std::string nome = c.volume.Caminho(TipoArquivo::Item).filename().string();
        EXPECT_NE(r.Texto().find("(arquivo " + nome + ", registro 3, " + caso.colunas + ")"),
                  std::string::npos)
            << r.Texto();
        CamposPassagem campos = PassagemDoAgrupamento(c.volume, Agrupamento::CFOP);
        campos.registrosPorFatia = 1;
        try {
            ApuraArquivo(c.volume.Caminho(TipoArquivo::Item), campos);
            ADD_FAILURE() << "no failure";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find("registro 3, "), std::string::npos) << e.what();
        }
        c.Planta(TipoArquivo::Item, 3, caso.valor, "00000001500");
        c.Planta(TipoArquivo::Item, 8, caso.valor, "00000000000");
        const auto corrigido = c.Totaliza(Agrupamento::CFOP);
        ASSERT_TRUE(corrigido.Feito()) << corrigido.Texto();
        EXPECT_EQ(corrigido.valor.total.valores[0], 29700 - 3000 - 100 - 4000);
    }
}

class Gravador final : public Progresso {
  public:
    void Inicia(int barra, std::int64_t maximo) override { inicios.emplace_back(barra, maximo); }
    void Avanca(int, std::int64_t feito) override { ultimo = feito; }
    std::vector<std::pair<int, std::int64_t>> inicios;
    std::int64_t ultimo = -1;
};

// The bar counts the bytes of the files read; a stop request ends the run.
TEST(TotalizaGrupos, ProgressoEParada) {
    ConjuntoTotais c("2017");
    Gravador g;
    ASSERT_TRUE(TotalizaGrupos(c.volume, Agrupamento::UF, &g).Feito());
    const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(c.gerado.mestre) +
                                                 std::filesystem::file_size(c.gerado.item));
    EXPECT_EQ(g.inicios, (std::vector<std::pair<int, std::int64_t>>{{0, bytes}}));
    EXPECT_EQ(g.ultimo, bytes);

    std::stop_source parada;
    parada.request_stop();
    EXPECT_THROW(TotalizaGrupos(c.volume, Agrupamento::CFOP, nullptr, parada.get_token()),
                 ExecucaoCancelada);
}

}  // namespace
}  // namespace triador
