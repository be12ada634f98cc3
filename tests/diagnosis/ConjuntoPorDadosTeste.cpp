/*
 * Diagnoses sets opened by a data file instead of a control record. Without a control record,
 * numbering starts from the first Mestre record and the sequence check carries a fixed note. The
 * tests check three things: a consistent set gives no findings in any layout, a broken number is
 * still found, and a missing data file is reported in the observation of each check that needed
 * it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ConjuntoDiagnostico.h"

using namespace triador;
using namespace triador::teste;
namespace fs = std::filesystem;

namespace {

const std::string kSemControle =
    "Sem arquivo de controle: a numeração parte do primeiro registro Mestre, e a última nota não "
    "é conferida com a do controle.";

// The note on the missing control record, once, and no other.
void ExpectSoNotaSemControle(const ResultadoDiagnostico& r) {
    // Every check must have an empty observation, except SequenciaNotas, which must carry exactly
    // the no-control note.
    for (const ResultadoVerificacao& v : r.verificacoes)
        EXPECT_EQ(v.observacao, v.verificacao == Verificacao::SequenciaNotas ? kSemControle : "")
            << Definicao(v.verificacao).codigo;
}

TEST(ConjuntoPorDados, ConsistenteEmCadaLeiauteNaoTemAchados) {
    for (const char* versao : {"v_01", "v_02", "2017"}) {
        ConjuntoDiagnostico c(DocumentosDiagnostico(), versao, true);
        // Each of the three data files must open the same set, and the opened file's name is
        // reported as nomeControle.
        for (const fs::path& dado : {c.gerado.mestre, c.gerado.item, c.gerado.cadastro}) {
            SCOPED_TRACE(std::string(versao) + " " + dado.filename().string());
            c.Abre(dado);
            const ResultadoDiagnostico r = c.Diagnostica();
            EXPECT_EQ(r.nomeControle, dado.filename().string());
            // PrintToString lists the findings when the count is not zero.
            EXPECT_EQ(r.Total(), 0) << ::testing::PrintToString(Achados(r));
            ExpectSoNotaSemControle(r);
        }
    }
}

// Documents 501 to 505. A wrong number in the last Mestre record breaks the sequence; only a
// control record also says it is not the last document.
TEST(ConjuntoPorDados, NumeracaoParteDoPrimeiroRegistroMestre) {
    struct Caso {
        bool porDados;
        std::vector<std::string> achados;
        std::vector<std::string> esperados;  // of SEQUENCIA_NOTAS
    };
    // Opened by data, record 5 breaks only the sequence. Opened by control, a second
    // SEQUENCIA_NOTAS finding compares it with the control's last note.
    const Caso casos[] = {
        {true, {"SEQUENCIA_NOTAS:Mestre:5", "DESTINATARIO:Destinatario:2"}, {"000000505"}},
        {false,
         {"SEQUENCIA_NOTAS:Mestre:5", "SEQUENCIA_NOTAS:Mestre:5", "DESTINATARIO:Destinatario:2"},
         {"000000505", "000000505 (última nota do controle)"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.porDados ? "pelos dados" : "pelo controle");
        gerador::OpcoesVolume o;
        o.primeiroNumero = 501;
        ConjuntoDiagnostico c(o, DocumentosDiagnostico(), k.porDados);
        // The untouched set must have no findings, so the findings after planting come only from
        // the two changes.
        EXPECT_EQ(c.Diagnostica().Total(), 0);
        // Record 5 should hold 000000505; 509 breaks the sequence 501 to 505.
        c.Planta(TipoArquivo::Mestre, 5, Mestre::Numero, "000000509");
        // The changed name in the second Destinatário record produces the DESTINATARIO finding.
        c.Planta(TipoArquivo::Destinatario, 2, Destinatario::RazaoSocial, "OUTRO NOME");
        const ResultadoDiagnostico r = c.Diagnostica();
        EXPECT_EQ(Achados(r), k.achados);
        std::vector<std::string> esperados;
        for (const Ocorrencia& s : r[Verificacao::SequenciaNotas].ocorrencias)
            esperados.push_back(s.esperado);
        EXPECT_EQ(esperados, k.esperados);
        // The Destinatário record is named by the document at its position.
        EXPECT_EQ(r[Verificacao::Destinatario].ocorrencias.at(0).nota, "000000502");
    }
}

TEST(ConjuntoPorDados, ArquivoAusenteDizUmaVezPorVerificacao) {
    struct Caso {
        TipoArquivo ausente;
        const char* nota;
        std::vector<Verificacao> semArquivo;
        std::vector<Verificacao> inteiras;
    };
    // For each removed file, the checks that read it get the not-found note, while the other
    // listed checks run in full with an empty note.
    const Caso casos[] = {
        {TipoArquivo::Item,
         "Não executada sobre o arquivo Item: arquivo não localizado.",
         {Verificacao::Linha, Verificacao::AutenticacaoRegistro, Verificacao::Numerico,
          Verificacao::ReferenciaItem, Verificacao::Itens, Verificacao::SomaNota,
          Verificacao::Cancelamento, Verificacao::UF},
         {Verificacao::AutenticacaoDocumento, Verificacao::Data, Verificacao::Destinatario}},
        {TipoArquivo::Destinatario,
         "Não executada sobre o arquivo Destinatário: arquivo não localizado.",
         {Verificacao::Linha, Verificacao::AutenticacaoRegistro, Verificacao::Destinatario,
          Verificacao::UF},
         {Verificacao::Numerico, Verificacao::Itens, Verificacao::SomaNota}},
    };
    for (const Caso& k : casos) {
        ConjuntoDiagnostico c(DocumentosDiagnostico(), "v_02", true);
        const fs::path ausente = c.Caminho(k.ausente);
        SCOPED_TRACE(ausente.filename().string());
        fs::remove(ausente);
        c.Abre(c.gerado.mestre);
        // The reopened volume must mark the removed file as not informed, or the case would test
        // nothing.
        ASSERT_FALSE(c.volume.Informado(k.ausente));
        const ResultadoDiagnostico r = c.Diagnostica();
        // A missing file is noted in observations and is never counted as a finding.
        EXPECT_EQ(r.Total(), 0) << ::testing::PrintToString(Achados(r));
        for (Verificacao v : k.semArquivo)
            EXPECT_EQ(r[v].observacao, k.nota) << Definicao(v).codigo;
        for (Verificacao v : k.inteiras) EXPECT_EQ(r[v].observacao, "") << Definicao(v).codigo;
        // The sequence check keeps the no-control note, not the missing-file one.
        EXPECT_EQ(r[Verificacao::SequenciaNotas].observacao, kSemControle);
    }
}

}  // namespace
