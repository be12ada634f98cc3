/*
 * Exercises DiagnosticaVolume end to end over sets built by ConjuntoDiagnostico. Each test builds
 * a consistent set, spoils bytes of its files through Planta, Grava or a direct rewrite, runs
 * Diagnostica and inspects the result per check: its count, its kept occurrences and its
 * observation. Findings are mostly compared as "CODIGO:arquivo:registro" strings from Achados. The
 * cases cover two layouts, line-structure breaks that stop the field checks, a missing file, the
 * cap on kept findings, a set rewritten by ExtraiUF, and cancellation through a stop token.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "ConjuntoDiagnostico.h"
#include "app/ModeloPrincipal.h"
#include "extraction/ExtraiUF.h"
#include "support/Arquivos.h"
#include "support/DialogosFalsos.h"

using namespace triador;
using namespace triador::teste;
namespace fs = std::filesystem;

namespace {

// Fails on any finding, printing the kept ones, and also on any observation. A check that did not
// run leaves a note instead of a count, and would otherwise pass with zero findings.
void ExpectSemAchados(const ResultadoDiagnostico& r) {
    EXPECT_EQ(r.Total(), 0) << ::testing::PrintToString(Achados(r));
    for (const ResultadoVerificacao& v : r.verificacoes) EXPECT_EQ(v.observacao, "");
}

TEST(DiagnosticaVolume, ConjuntoConsistenteNosDoisLeiautesNaoTemAchados) {
    // The same documents are written in each of the two layouts, and SCOPED_TRACE names the layout
    // in any failure.
    for (const char* versao : {"v_01", "v_02"}) {
        SCOPED_TRACE(versao);
        ConjuntoDiagnostico c(DocumentosDiagnostico(), versao);
        const ResultadoDiagnostico r = c.Diagnostica();
        // The result carries the control file's name, which the printed report uses as its
        // heading.
        EXPECT_EQ(r.nomeControle, c.gerado.controle.filename().string());
        ExpectSemAchados(r);
    }
}

// Documents: 1 SP (Item 1), 2 RJ (Item 2-3), 3 SP (Item 4-6, line 5 cancelled),
// 4 MG cancelled (Item 7), 5 SP (Item 8-9).
struct Falha {
    // Code of the check expected to report, the first part of the Achados string.
    const char* codigo;
    TipoArquivo tipo;
    // Record number, counted from 1, in the file given by tipo, where valor is written.
    std::int64_t registro;
    // Where valor goes: a named field, or a brace pair of first column and width, as in {223, 32}
    // for columns 223 to 254.
    CampoDef campo;
    const char* valor;
    // Passed to Planta as its last argument. It is false only in the two AUTENTICACAO_REGISTRO
    // rows, whose planted value is itself the record digest.
    bool sela;
    const char* arquivo;  // where the finding is expected
    // Record expected in the finding. It differs from registro where the sum check reports on the
    // Mestre record: Item 9 belongs to document 5, so the finding is on Mestre 5.
    std::int64_t esperado;
    // Field label of the occurrence: its name followed by its columns.
    const char* campoAchado;
};

TEST(DiagnosticaVolume, CadaVerificacaoApontaOFalhaPlantadaNoRegistroCerto) {
    // One fault per row. For example, the DATA row plants a day 30 in February, and the NUMERICO
    // row for Outros ends its digits in a blank.
    const Falha falhas[] = {
        {"LINHA", TipoArquivo::Item, 5, Item::Descricao, "SERVICO\nEXTRA", true, "Item", 5,
         "Registro (1-254)"},
        {"AUTENTICACAO_REGISTRO",
         TipoArquivo::Item,
         3,
         {223, 32},
         "0123456789ABCDEF0123456789ABCDEF",
         false,
         "Item",
         3,
         "AutenticacaoRegistro (223-254)"},
        {"AUTENTICACAO_REGISTRO",
         TipoArquivo::Destinatario,
         2,
         {227, 32},
         "0123456789ABCDEF0123456789ABCDEF",
         false,
         "Destinatario",
         2,
         "AutenticacaoRegistro (227-258)"},
        {"AUTENTICACAO_DOCUMENTO", TipoArquivo::Mestre, 2, Mestre::AutenticacaoDocumento,
         "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF", true, "Mestre", 2, "AutenticacaoDocumento (104-135)"},
        {"NUMERICO", TipoArquivo::Item, 8, Item::Aliquota, "18A0", true, "Item", 8,
         "Aliquota (209-212)"},
        {"NUMERICO", TipoArquivo::Mestre, 1, Mestre::Outros, "00000000000 ", true, "Mestre", 1,
         "Outros (184-195)"},
        {"DATA", TipoArquivo::Mestre, 3, Mestre::DataEmissao, "20120230", true, "Mestre", 3,
         "DataEmissao (82-89)"},
        {"SEQUENCIA_NOTAS", TipoArquivo::Mestre, 2, Mestre::Numero, "000000009", true, "Mestre", 2,
         "Numero (95-103)"},
        {"REFERENCIA_ITEM", TipoArquivo::Mestre, 3, Mestre::ReferenciaItem, "000000001", true,
         "Mestre", 3, "ReferenciaItem (201-209)"},
        {"ITENS", TipoArquivo::Item, 5, Item::Sequencia, "007", true, "Item", 5,
         "Sequencia (47-49)"},
        {"SOMA_NOTA", TipoArquivo::Item, 2, Item::Valor, "00000009999", true, "Mestre", 2,
         "ValorTotal (136-147)"},
        {"SOMA_NOTA", TipoArquivo::Item, 9, Item::Isentas, "00000000500", true, "Mestre", 5,
         "Isentas (172-183)"},
        {"CANCELAMENTO", TipoArquivo::Item, 7, Item::Situacao, "N", true, "Item", 7,
         "Situacao (213)"},
        {"DESTINATARIO", TipoArquivo::Destinatario, 4, Destinatario::RazaoSocial, "OUTRO NOME",
         true, "Destinatario", 4, "RazaoSocial (29-63)"},
        {"UF", TipoArquivo::Item, 9, Item::UF, "RJ", true, "Item", 9, "UF (15-16)"},
        {"UF", TipoArquivo::Destinatario, 2, Destinatario::UF, "SP", true, "Destinatario", 2,
         "UF (182-183)"},
    };
    for (const Falha& f : falhas) {
        SCOPED_TRACE(std::string(f.codigo) + " " + f.campoAchado);
        // Each row gets a fresh default set, so the faults never add up.
        ConjuntoDiagnostico c;
        c.Planta(f.tipo, f.registro, f.campo, f.valor, f.sela);
        const ResultadoDiagnostico r = c.Diagnostica();
        // There must be exactly one finding in total, in the file and record the row names.
        EXPECT_EQ(Achados(r), std::vector<std::string>{std::string(f.codigo) + ":" + f.arquivo +
                                                       ":" + std::to_string(f.esperado)});
        EXPECT_EQ(r.Total(), 1);
        // Only the check that reported has occurrences, and its first one must carry the expected
        // field label.
        for (const ResultadoVerificacao& v : r.verificacoes) {
            if (v.ocorrencias.empty()) continue;
            EXPECT_EQ(v.ocorrencias[0].campo, f.campoAchado);
        }
    }
}

// Three faults in different documents, used to read each occurrence's note number and its found
// and expected texts.
TEST(DiagnosticaVolume, AchadoNomeiaNotaEncontradoEEsperado) {
    ConjuntoDiagnostico c;
    c.Planta(TipoArquivo::Item, 2, Item::Valor, "00000009999");
    c.Planta(TipoArquivo::Mestre, 3, Mestre::ReferenciaItem, "000000001");
    c.Planta(TipoArquivo::Item, 9, Item::UF, "RJ");
    const ResultadoDiagnostico r = c.Diagnostica();

    // The found value is the total the Mestre record holds. The expected value is the sum
    // recomputed from the items, with a decimal comma.
    const Ocorrencia& soma = r[Verificacao::SomaNota].ocorrencias.at(0);
    EXPECT_EQ(soma.nota, "000000002");
    EXPECT_EQ(soma.encontrado, "21,71");                  // 1.100 + 1.101 − 30 centavos
    EXPECT_EQ(soma.esperado, "110,70 (soma dos itens)");  // 9.999 + 1.101 − 30

    const Ocorrencia& ref = r[Verificacao::ReferenciaItem].ocorrencias.at(0);
    EXPECT_EQ(ref.nota, "000000003");
    EXPECT_EQ(ref.encontrado, "000000001");
    // Document 3's first line is Item 4, following the document map above the Falha struct.
    EXPECT_EQ(ref.esperado, "000000004");

    const Ocorrencia& uf = r[Verificacao::UF].ocorrencias.at(0);
    EXPECT_EQ(uf.nota, "000000005");
    EXPECT_EQ(uf.encontrado, "RJ");
    // Item 9 is a line of document 5, so its UF is checked against that document's Mestre UF.
    EXPECT_EQ(uf.esperado, "SP (UF do Mestre)");
}

TEST(DiagnosticaVolume, ItensForaDeOrdemEOrfaos) {
    ConjuntoDiagnostico c;
    // The lines of document 2 swapped with the first line of document 3: 1 3 2 2 ...
    const std::string i2 = c.Registro(TipoArquivo::Item, 2), i3 = c.Registro(TipoArquivo::Item, 3),
                      i4 = c.Registro(TipoArquivo::Item, 4);
    // After these three writes, records 2 to 4 hold the lines of documents 3, 2 and 2.
    c.Grava(TipoArquivo::Item, 2, i4);
    c.Grava(TipoArquivo::Item, 3, i2);
    c.Grava(TipoArquivo::Item, 4, i3);
    // A line of a document the Mestre file does not have.
    c.Planta(TipoArquivo::Item, 9, Item::Numero, "000000077");
    const ResultadoDiagnostico r = c.Diagnostica();
    std::vector<std::int64_t> itens;
    // Collects the record of each ITENS occurrence, in the order they were kept.
    for (const Ocorrencia& o : r[Verificacao::Itens].ocorrencias) itens.push_back(o.registro);
    // Document 2's lines come after a line of document 3, whose other lines come after them;
    // the last line belongs to no document.
    EXPECT_EQ(itens, (std::vector<std::int64_t>{3, 4, 5, 6, 9}));
    // The first occurrence, at record 3, holds a line of document 2.
    EXPECT_EQ(r[Verificacao::Itens].ocorrencias.at(0).nota, "000000002");
    // The orphan line belongs to no document, so its note is empty and the expected text states
    // the range of Mestre numbers.
    EXPECT_EQ(r[Verificacao::Itens].ocorrencias.at(4).nota, "");
    EXPECT_EQ(r[Verificacao::Itens].ocorrencias.at(4).esperado,
              "número de nota do Mestre, de 000000001 a 000000005");
    // Both references now point at the other document's line.
    std::vector<std::int64_t> referencias;
    for (const Ocorrencia& o : r[Verificacao::ReferenciaItem].ocorrencias)
        referencias.push_back(o.registro);
    EXPECT_EQ(referencias, (std::vector<std::int64_t>{2, 3}));
}

TEST(DiagnosticaVolume, LinhasSoComLFSaoNomeadasEAsVerificacoesDoArquivoDizemPorQueNaoRodaram) {
    ConjuntoDiagnostico c;
    // Reads the whole Item file and drops every CR, so each 256-byte record becomes 255 bytes
    // ending in LF alone.
    std::string item = LeArquivo(c.Caminho(TipoArquivo::Item)), lf;
    for (char ch : item)
        if (ch != '\r') lf += ch;
    gerador::GravaArquivo(c.Caminho(TipoArquivo::Item), lf);
    const ResultadoDiagnostico r = c.Diagnostica();

    const ResultadoVerificacao& linha = r[Verificacao::Linha];
    ASSERT_FALSE(linha.ocorrencias.empty());
    EXPECT_EQ(linha.ocorrencias[0].arquivo, ArquivoDiagnostico::Item);
    // No byte before record 1 moved, so its fields are still in their columns and its note number
    // can be read.
    EXPECT_EQ(linha.ocorrencias[0].registro, 1);
    EXPECT_EQ(linha.ocorrencias[0].nota, "000000001");
    EXPECT_EQ(linha.ocorrencias[1].nota, "");  // its fields are no longer in their columns
    EXPECT_EQ(linha.ocorrencias[0].campo, "Fim de linha (255-256)");
    EXPECT_NE(linha.ocorrencias[0].encontrado.find("linhas terminadas só por LF"),
              std::string::npos);
    // The line check reports its findings but adds no observation.
    EXPECT_EQ(linha.observacao, "");
    // Each check that reads Item fields reports nothing and says why it did not run, instead of
    // reading fields from shifted columns.
    for (Verificacao v : {Verificacao::ReferenciaItem, Verificacao::Itens, Verificacao::SomaNota,
                          Verificacao::Cancelamento, Verificacao::UF,
                          Verificacao::AutenticacaoRegistro, Verificacao::Numerico}) {
        SCOPED_TRACE(Definicao(v).codigo);
        EXPECT_EQ(r[v].quantidade, 0);
        EXPECT_EQ(r[v].observacao,
                  "Não executada sobre o arquivo Item: o arquivo não tem a estrutura de linhas "
                  "terminadas em CR LF.");
    }
    // The Mestre file's own checks still ran.
    EXPECT_EQ(r[Verificacao::SequenciaNotas].observacao, "");
    EXPECT_EQ(r[Verificacao::Destinatario].observacao, "");
}

TEST(DiagnosticaVolume, TextoEmUtf8ENomeadoComoTal) {
    ConjuntoDiagnostico c;
    // Record 5 of the Item file: 256 bytes, including its CR LF.
    std::string linha = c.Registro(TipoArquivo::Item, 5);
    linha.replace(59, 7, "SERVI\xC3\x87O");  // one character written as two bytes
    std::string item = LeArquivo(c.Caminho(TipoArquivo::Item));
    // Record 5 starts at offset 4 * 256. Writing the 257-byte line there makes the file one byte
    // longer.
    item.replace(4 * 256, 256, linha);
    gerador::GravaArquivo(c.Caminho(TipoArquivo::Item), item);
    const ResultadoDiagnostico r = c.Diagnostica();

    const ResultadoVerificacao& l = r[Verificacao::Linha];
    ASSERT_FALSE(l.ocorrencias.empty());
    EXPECT_EQ(l.ocorrencias[0].registro, 5);
    // Seven bytes at offset 59 become eight: SERVI, the two bytes, then O. The two bytes start at
    // offset 59 + 5 = 64, which is column 65.
    EXPECT_NE(l.ocorrencias[0].encontrado.find("texto gravado em UTF-8 (bytes C3 87 na coluna 65)"),
              std::string::npos)
        << l.ocorrencias[0].encontrado;
    // Every record after it is one byte off, and the file ends in an incomplete line.
    EXPECT_EQ(l.quantidade, 6);
    EXPECT_EQ(l.ocorrencias.back().registro, 10);
    EXPECT_EQ(l.ocorrencias.back().encontrado, "última linha incompleta: 1 bytes");
}

// Item record 5 leaves its place (its line ends early, or holds one character more), so every
// record after it is off. The checks that read fields keep what they found before it and stop
// there; those over the other files go on. The same for a set opened by its data files, which
// opens with such a file.
TEST(DiagnosticaVolume, VerificacoesParamNoPrimeiroRegistroForaDoLugar) {
    // Leaves records 1 to 4 as written and strips every CR from the rest, so record 5 is the first
    // line of 255 bytes.
    const auto soLF = [](std::string& item) {
        std::string cedo = item.substr(0, 4 * 256), resto;
        for (char ch : item.substr(4 * 256))
            if (ch != '\r') resto += ch;
        item = cedo + resto;
    };
    // The same change as in the UTF-8 test: record 5 grows by one byte.
    const auto utf8 = [](std::string& item) { item.replace(4 * 256 + 59, 7, "SERVI\xC3\x87O"); };
    const std::string interrompida =
        "Interrompida no registro 5 do arquivo Item, o primeiro que não termina em CR LF: dali "
        "em diante os campos estão fora das suas colunas.";
    // Each cause is tried on a set opened by its control file and on one opened by a data file.
    for (const bool porDados : {false, true}) {
        for (const auto& [causa, estraga] :
             {std::pair<const char*, std::function<void(std::string&)>>{"LF", soLF},
              {"UTF-8", utf8}}) {
            SCOPED_TRACE(std::string(causa) + (porDados ? " pelos dados" : " pelo controle"));
            ConjuntoDiagnostico c(DocumentosDiagnostico(), "v_02", porDados);
            // Faults are planted before the break (Item 2), after it (Item 8) and in the other two
            // files (Mestre 4, Destinatario 5). Only Item 8 should go unreported.
            c.Planta(TipoArquivo::Item, 2, Item::Aliquota, "18A0");
            c.Planta(TipoArquivo::Item, 8, Item::Aliquota, "18B0");
            c.Planta(TipoArquivo::Mestre, 4, Mestre::DataEmissao, "20120230");
            c.Planta(TipoArquivo::Destinatario, 5, Destinatario::RazaoSocial, "OUTRO NOME");
            // The Item file is spoilt after planting, so the values planted in records 1 to 4 stay
            // at their bytes.
            std::string item = LeArquivo(c.Caminho(TipoArquivo::Item));
            estraga(item);
            gerador::GravaArquivo(c.Caminho(TipoArquivo::Item), item);
            // In the data-file case, the set is opened again from the rewritten Item file before
            // diagnosing.
            if (porDados) c.Abre(c.gerado.item);
            const ResultadoDiagnostico r = c.Diagnostica();

            std::vector<std::string> achados;
            // LINHA findings differ by cause, so they are left out here and checked only by their
            // first record.
            for (const std::string& a : Achados(r))
                if (!a.starts_with("LINHA:")) achados.push_back(a);
            EXPECT_EQ(achados, (std::vector<std::string>{"NUMERICO:Item:2", "DATA:Mestre:4",
                                                         "DESTINATARIO:Destinatario:5"}));
            EXPECT_EQ(r[Verificacao::Linha].ocorrencias.at(0).registro, 5);
            // Every check that reads Item fields gives the same stop note, which names record 5.
            for (Verificacao v :
                 {Verificacao::AutenticacaoRegistro, Verificacao::Numerico,
                  Verificacao::ReferenciaItem, Verificacao::Itens, Verificacao::SomaNota,
                  Verificacao::Cancelamento, Verificacao::UF})
                EXPECT_EQ(r[v].observacao, interrompida) << Definicao(v).codigo;
            // The line check and the checks over Mestre and Destinatario alone run to the end.
            for (Verificacao v : {Verificacao::Linha, Verificacao::AutenticacaoDocumento,
                                  Verificacao::Data, Verificacao::Destinatario})
                EXPECT_EQ(r[v].observacao, "") << Definicao(v).codigo;
        }
    }
}

TEST(DiagnosticaVolume, ArquivoAusenteDizUmaVezPorVerificacao) {
    ConjuntoDiagnostico c;
    // Only the Destinatario file is removed; Mestre and Item remain.
    fs::remove(c.Caminho(TipoArquivo::Destinatario));
    const ResultadoDiagnostico r = c.Diagnostica();
    // A missing file gives no findings, only notes.
    EXPECT_EQ(r.Total(), 0);
    const std::string nota = "Não executada sobre o arquivo Destinatário: arquivo não localizado.";
    // Each check that reads Destinatario carries the note once.
    for (Verificacao v : {Verificacao::Linha, Verificacao::AutenticacaoRegistro,
                          Verificacao::Destinatario, Verificacao::UF})
        EXPECT_EQ(r[v].observacao, nota) << Definicao(v).codigo;
    // SOMA_NOTA does not read Destinatario, so it still runs.
    EXPECT_EQ(r[Verificacao::SomaNota].observacao, "");
}

// Over several blocks of records, checked on both threads: the count is exact and the kept
// findings are the first ones, in record order.
TEST(DiagnosticaVolume, ContaTudoEGuardaOsPrimeirosMil) {
    constexpr std::size_t kDocumentos = 5000;
    // The loop below and the expected count of 5000 both take one Item record per default
    // document.
    std::vector<gerador::DocumentoGerado> docs(kDocumentos);
    ConjuntoDiagnostico c(docs);
    std::string item = LeArquivo(c.Caminho(TipoArquivo::Item));
    // Offset k * 256 + 222 is column 223 of record k + 1, the first column of AutenticacaoRegistro
    // (223-254).
    for (std::size_t k = 0; k < kDocumentos; ++k) item[k * 256 + 222] = 'Z';  // digests spoilt
    gerador::GravaArquivo(c.Caminho(TipoArquivo::Item), item);
    const ResultadoDiagnostico r = c.Diagnostica();
    const ResultadoVerificacao& a = r[Verificacao::AutenticacaoRegistro];
    EXPECT_EQ(a.quantidade, 5000);
    // Only the first 1000 occurrences are kept, though all 5000 are counted.
    ASSERT_EQ(a.ocorrencias.size(), 1000u);
    // They are kept in record order: occurrence k is record k + 1.
    for (std::size_t k = 0; k < 1000; ++k) ASSERT_EQ(a.ocorrencias[k].registro, k + 1);
    EXPECT_EQ(r.Total(), 5000);
}

TEST(DiagnosticaVolume, ConjuntoGravadoPelaExtracaoNaoTemAchados) {
    for (const char* versao : {"v_01", "v_02"}) {
        SCOPED_TRACE(versao);
        ConjuntoDiagnostico c(DocumentosDiagnostico(), versao);
        PastaTemporaria destino;
        // Writes the set's RJ documents into the temporary folder as a new set.
        const ResultadoExtracao e =
            ExtraiUF(c.volume, "RJ", "do RJ", destino.Caminho().string(), nullptr);
        // Both Feito and Gravada must hold; Texto explains the failure.
        ASSERT_TRUE(e.Feito() && e.valor.Gravada()) << e.Texto();
        DialogosFalsos dialogos;
        ModeloPrincipal principal(dialogos, SeparadoresBrasileiros());
        // The new set is opened through the main model and diagnosed from its volume.
        ASSERT_TRUE(principal.Abre(e.valor.controle.string()));
        ExpectSemAchados(DiagnosticaVolume(principal.volume, SeparadoresBrasileiros()));
    }
}

TEST(DiagnosticaVolume, ParadaPedidaLevantaExecucaoCancelada) {
    ConjuntoDiagnostico c;
    std::stop_source parada;
    // The stop is requested before the call, so the call must throw ExecucaoCancelada.
    parada.request_stop();
    EXPECT_THROW(DiagnosticaVolume(c.volume, SeparadoresBrasileiros(), nullptr, parada.get_token()),
                 ExecucaoCancelada);
}

}  // namespace
