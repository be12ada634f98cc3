/*
 * Tests the validation of a generated set from end to end. Each test builds a ConjuntoValidacao
 * from generated documents and opens it. Some tests then damage a file or the control record,
 * before or after opening. After the run, each test checks the findings, the red fields, the
 * per-file status words, the totals shown and the verdict with its text. Findings are compared as
 * whole ordered lists, so their order is checked too, while red fields are compared after sorting.
 * One test calls ValidaVolume directly to keep the partial result when a conversion error stops
 * the run; another feeds a scripted clock to check the times printed in the verdict.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>

#include "ConjuntoValidacao.h"
#include "formats/Erros.h"
#include "formats/Md5Arquivo.h"
#include "formats/RegistroControle.h"
#include "formats/Registros.h"

using namespace triador;
using namespace triador::teste;
using gerador::DocumentoGerado;
using gerador::ItemGerado;

namespace {

// Every verdict text is expected to begin with this prefix, followed at once by the start time of
// the run.
const std::string kInicioVeredicto = "Validação concluída!\r\rProcesso de validação iniciado às : ";

// Takes the vector by value and sorts that copy, so two lists of red fields compare equal whatever
// order they were produced in.
std::vector<std::string> Ordena(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

void AcrescentaBytes(const std::filesystem::path& caminho, const std::string& bytes) {
    // The temporary stream is opened in append mode and closed at the end of the statement, so the
    // bytes are flushed to disk before the file is read again.
    std::ofstream(caminho, std::ios::binary | std::ios::app) << bytes;
}

// Reads the record at index 0 as a kVersao02 record of the given type; appending its text back to
// the file duplicates that record.
std::string PrimeiroRegistro(const std::filesystem::path& caminho, TipoArquivo tipo) {
    ArquivoLeitura a(caminho);
    return LeRegistro(a, tipo, kVersao02, 0);
}

}  // namespace

TEST(ValidaVolume, ConjuntoConsistenteConfirma_AmbosLeiautes) {
    // Each layout gets a fresh set, and SCOPED_TRACE tags any failure with the layout name.
    for (const char* versao : {"v_01", "v_02"}) {
        SCOPED_TRACE(versao);
        std::vector<DocumentoGerado> documentos;
        // 700 Mestre lines: the records straddle the boundaries of the reads.
        for (int k = 0; k < 700; ++k) documentos.push_back(gerador::DocumentoVariado(k, 3));
        ConjuntoValidacao t(documentos, versao);
        ASSERT_NO_FATAL_FAILURE(t.Abre());
        const ResultadoValidacao r = t.Valida();

        EXPECT_TRUE(r.ocorrencias.empty()) << ::testing::PrintToString(r.ocorrencias);
        // Confirmed: the information box, Extract on, no report commands.
        EXPECT_EQ(r.veredicto, Veredicto::VeredictoConfirmado);
        const std::string texto = TextoVeredicto(r);
        // rfind with a start position of 0 can only match at the very beginning, so this is a
        // prefix check.
        EXPECT_EQ(texto.rfind(kInicioVeredicto, 0), 0u) << texto;
        const std::string controle = t.aberto.campos.EdControle.substr(10);
        EXPECT_TRUE(
            texto.ends_with("\r\rConfira o Número de controle do Recibo de Entrega: " + controle))
            << texto;
        // A consistent set leaves no field red.
        EXPECT_TRUE(Vermelhos(r.campos).empty());
        // Both status words are 14 characters: "consistente" carries three leading blanks and
        // "Inconsistente" one.
        EXPECT_EQ(r.mestre.situacao, "   consistente");
        EXPECT_EQ(r.item.situacao, "   consistente");
        EXPECT_EQ(r.cadastro.situacao, "   consistente");
        EXPECT_EQ(r.campos.EdMestreQtde.texto, "               700");
        EXPECT_EQ(r.campos.EdHashMestre.texto, "                    Ok");
        EXPECT_EQ(r.campos.EdHashCadastro.texto, "                    Ok");
        // The shown sums are the declared totals, "#,##0.00 " right-aligned in 20.
        const std::string total(TiraBrancosFinais(FormataValor(
            Campo(t.volume.registro, Controle::MestreValorTotal), SeparadoresBrasileiros())));
        // For example, a trimmed total "1.234,56" becomes "1.234,56 " (9 characters), and the
        // expected text pads it with 11 leading blanks to reach 20.
        const std::string vt = total.substr(total.find_first_not_of(' ')) + " ";
        EXPECT_EQ(r.campos.EdMestreVT.texto, std::string(20 - vt.size(), ' ') + vt);
    }
}

// The classic faults: findings in the order the run meets them (Mestre, Item, Cadastro, then
// across the files), red fields, status words, verdict.
TEST(ValidaVolume, FalhasClassicas_OcorrenciasPorArquivoEDepoisCruzadas) {
    // antesDeAbrir changes the control record before opening and depoisDeAbrir damages files after
    // it; either may be null. ocorrencias is a function because some expected texts need the MD5
    // of the file as damaged.
    struct Caso {
        const char* nome;
        std::function<void(ConjuntoValidacao&)> antesDeAbrir, depoisDeAbrir;
        std::function<std::vector<std::string>(ConjuntoValidacao&)> ocorrencias;
        std::vector<std::string> vermelhos;
        std::string situacoes[3];  // Mestre, Item, Cadastro
    };
    const std::string informado = " e o informado no arquivo controle: ";
    const std::vector<Caso> casos = {
        {"Mestre com um registro a mais",
         nullptr,
         [](ConjuntoValidacao& t) {
             // Appends a copy of the first record. The Mestre count, MD5 and three sums then no
             // longer match the control record, and the extra document leaves the Item and
             // Cadastro counts short.
             AcrescentaBytes(t.volume.mestre,
                             PrimeiroRegistro(t.volume.mestre, TipoArquivo::Mestre));
         },
         [&](ConjuntoValidacao& t) -> std::vector<std::string> {
             // The copied record adds 100,00 to value and base and 18,00 to ICMS: 297,00 becomes
             // 397,00, 300,00 becomes 400,00 and 54,00 becomes 72,00. Isentas and Outros stay
             // equal, so they have no finding.
             return {
                 "Erro: Mestre - Divergência entre a quantidade de registros existentes e o "
                 "informado no arquivo de controle.",
                 "Erro: Mestre - Chave de Codificação Digital do Arquivo: " +
                     MD5Arquivo(t.volume.mestre, nullptr) +
                     " divergente do informado no arquivo controle: " +
                     std::string(Campo(t.volume.registro, Controle::ChaveMestre)),
                 "Erro: Mestre - Divergência entre a somatória de Valor Total calculado: "
                 "397,00" +
                     informado + "297,00",
                 "Erro: Mestre - Divergência entre a somatória de Base de Cálculo do ICMS "
                 "calculado: 400,00" +
                     informado + "300,00",
                 "Erro: Mestre - Divergência entre a somatória do ICMS calculado: 72,00" +
                     informado + "54,00",
                 "Erro: Mestre/Item - Divergência entre a somatória de Valor calculados.",
                 "Erro: Mestre/Item - Divergência entre a somatória de Base de Cáluclo "
                 "calculados.",
                 "Erro: Mestre/Item - Divergência entre a somatória de ICMS calculados.",
                 "Erro: Mestre/Item - Quantidade de registros do Item menor que a quantidade "
                 "de registros Mestre.",
                 "Erro: Mestre/Cadastro - Quantidade de registros do Cadastro diferente que a "
                 "quantidade de registros Mestre."};
         },
         {"EdMestreQtde", "EdItemQtde", "EdCadastroQtde", "EdHashMestre", "EdMestreVT", "EdItemV",
          "EdMestreBC", "EdItemBC", "EdMestreICMS", "EdItemICMS"},
         {" Inconsistente", " Inconsistente", " Inconsistente"}},
        {"chave do Item informada errada",
         [](ConjuntoValidacao& t) { t.AlteraControle(Controle::ChaveItem, std::string(32, 'a')); },
         nullptr,
         [](ConjuntoValidacao& t) -> std::vector<std::string> {
             // Only the declared Item key changes, so this is the only finding; the MD5 is
             // computed from the untouched Item file.
             return {"Erro: Item - Chave de Codificação Digital do Arquivo: " +
                     MD5Arquivo(t.volume.item, nullptr) +
                     " divergente do informado no arquivo controle: " + std::string(32, 'a')};
         },
         {"EdHashItem"},
         {"   consistente", " Inconsistente", "   consistente"}},
        {"total de Descontos do Item informado errado",
         [](ConjuntoValidacao& t) { t.AlteraControle(Controle::ItemDescontos, "00000000000600"); },
         nullptr,
         [&](ConjuntoValidacao&) -> std::vector<std::string> {
             // The declared "00000000000600" reads as 6,00, against 5,00 calculated from the
             // lines.
             return {"Erro: Item - Divergência entre a somatória de Descontos calculado: 5,00" +
                     informado + "6,00"};
         },
         {"EdItemD"},
         {"   consistente", " Inconsistente", "   consistente"}},
        {"quantidade do Item informada errada",
         [](ConjuntoValidacao& t) { t.AlteraControle(Controle::QtdeItem, "000000003"); },
         nullptr,
         [](ConjuntoValidacao&) -> std::vector<std::string> {
             // Declaring 3 Item records where 2 exist gives this single finding, and the case
             // expects no field to turn red for it.
             return {
                 "Erro: Item - Divergência entre a quantidade de registros existentes e o "
                 "informado no arquivo de controle."};
         },
         {},
         {"   consistente", " Inconsistente", "   consistente"}},
        {"Item apagado depois de aberto",
         nullptr,
         [](ConjuntoValidacao& t) { std::filesystem::remove(t.volume.item); },
         [](ConjuntoValidacao&) -> std::vector<std::string> {
             // With Item gone, every Mestre/Item sum check fails, including Isentas and Outros;
             // the Cadastro stays consistent.
             return {"Erro: Item - Arquivo não localizado.",
                     "Erro: Mestre/Item - Divergência entre a somatória de Valor calculados.",
                     "Erro: Mestre/Item - Divergência entre a somatória de Base de Cáluclo "
                     "calculados.",
                     "Erro: Mestre/Item - Divergência entre a somatória de ICMS calculados.",
                     "Erro: Mestre/Item - Divergência entre a somatória de Isentas e Não "
                     "Tributadas calculados.",
                     "Erro: Mestre/Item - Divergência entre a somatória de Outros calculados.",
                     "Erro: Mestre/Item - Quantidade de registros do Item menor que a quantidade "
                     "de registros Mestre."};
         },
         {"EdItemQtde", "EdHashItem", "EdItemV", "EdItemD", "EdItemA", "EdItemBC", "EdItemICMS",
          "EdItemIsentas", "EdItemOutros", "EdMestreVT", "EdMestreBC", "EdMestreICMS",
          "EdMestreIsentas", "EdMestreOutros", "EdMestreQtde"},
         {" Inconsistente", " Inconsistente", "   consistente"}},
        {"Mestre apagado depois de aberto",
         nullptr,
         [](ConjuntoValidacao& t) { std::filesystem::remove(t.volume.mestre); },
         [](ConjuntoValidacao&) -> std::vector<std::string> {
             // A missing Mestre has no record count, so the Cadastro count check fails too, and
             // all three files end inconsistent.
             return {"Erro: Mestre - Arquivo não localizado.",
                     "Erro: Mestre/Item - Divergência entre a somatória de Valor calculados.",
                     "Erro: Mestre/Item - Divergência entre a somatória de Base de Cáluclo "
                     "calculados.",
                     "Erro: Mestre/Item - Divergência entre a somatória de ICMS calculados.",
                     "Erro: Mestre/Item - Divergência entre a somatória de Isentas e Não "
                     "Tributadas calculados.",
                     "Erro: Mestre/Item - Divergência entre a somatória de Outros calculados.",
                     "Erro: Mestre/Cadastro - Quantidade de registros do Cadastro diferente que a "
                     "quantidade de registros Mestre."};
         },
         {"EdMestreQtde", "EdHashMestre", "EdMestreVT", "EdMestreBC", "EdMestreICMS",
          "EdMestreIsentas", "EdMestreOutros", "EdItemV", "EdItemBC", "EdItemICMS", "EdItemIsentas",
          "EdItemOutros", "EdCadastroQtde"},
         {" Inconsistente", " Inconsistente", " Inconsistente"}},
        {"Cadastro apagado depois de aberto",
         nullptr,
         [](ConjuntoValidacao& t) { std::filesystem::remove(t.volume.cadastro); },
         [](ConjuntoValidacao&) -> std::vector<std::string> {
             return {"Erro: Cadastro - Arquivo não localizado.",
                     "Erro: Mestre/Cadastro - Quantidade de registros do Cadastro diferente que a "
                     "quantidade de registros Mestre."};
         },
         {"EdCadastroQtde", "EdHashCadastro", "EdMestreQtde"},
         {" Inconsistente", "   consistente", " Inconsistente"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ConjuntoValidacao t;
        // Runs before Abre, so the opened record already carries the change; depoisDeAbrir runs
        // after, when opening has already seen intact files.
        if (c.antesDeAbrir) c.antesDeAbrir(t);
        ASSERT_NO_FATAL_FAILURE(t.Abre());
        if (c.depoisDeAbrir) c.depoisDeAbrir(t);
        const ResultadoValidacao r = t.Valida();

        // ocorrencias is evaluated after the run, so the MD5 in the expected text is that of the
        // damaged file.
        EXPECT_EQ(r.ocorrencias, c.ocorrencias(t));
        EXPECT_EQ(Ordena(Vermelhos(r.campos)), Ordena(c.vermelhos));
        EXPECT_EQ(r.mestre.situacao, c.situacoes[0]);
        EXPECT_EQ(r.item.situacao, c.situacoes[1]);
        EXPECT_EQ(r.cadastro.situacao, c.situacoes[2]);
        // Inconsistent: the error box, the report commands on, Extract off.
        EXPECT_EQ(r.veredicto, Veredicto::VeredictoInconsistente);
        // Every inconsistent case, whatever its findings, ends with the same closing sentence.
        EXPECT_TRUE(TextoVeredicto(r).ends_with(
            "\r\r Arquivos inconsistentes, verifique as ocorrêncas..."));
    }
}

TEST(ValidaVolume, ArquivoNaoLocalizado_TextosNihil) {
    ConjuntoValidacao t;
    ASSERT_NO_FATAL_FAILURE(t.Abre());
    // Only the Mestre disappears. Its fields read Nihil, while the Item fields still show the
    // totals read from the Item file.
    std::filesystem::remove(t.volume.mestre);
    const ResultadoValidacao r = t.Valida();
    const CamposValidacao& c = r.campos;
    for (const CampoValidacao* campo : {&c.EdMestreQtde, &c.EdMestreVT, &c.EdMestreBC,
                                        &c.EdMestreICMS, &c.EdMestreIsentas, &c.EdMestreOutros})
        EXPECT_EQ(campo->texto, "      Nihil");
    // The hash field pads Nihil wider than the count and sum fields do.
    EXPECT_EQ(c.EdHashMestre.texto, "                  Nihil");
    EXPECT_EQ(c.EdItemQtde.texto, "                 2");
    // Sums are right-aligned with one trailing blank, as in the consistent test.
    EXPECT_EQ(c.EdItemV.texto, "             300,00 ");
    EXPECT_EQ(c.EdItemD.texto, "               5,00 ");
}

// Without a finding that makes the set inconsistent the receipt control number decides.
TEST(ValidaVolume, SemInconsistencia_ONumeroDeControleDecide) {
    struct Caso {
        const char* nome;
        std::function<void(ConjuntoValidacao&)> prepara;
        std::vector<std::string> ocorrencias;
    };
    const std::vector<Caso> casos = {
        {"código de controle diferente no registro aberto",
         [](ConjuntoValidacao& t) { t.aberto.volume.RegistroControle.replace(726, 6, "ABCDEF"); },
         {}},
        {"Item ausente sem Mestre para cruzar",
         [](ConjuntoValidacao& t) {
             // With mestreInformado false, no Mestre/Item cross-check is expected, so the missing
             // Item yields only its own finding and the set is not marked inconsistent.
             t.aberto.volume.mestreInformado = false;
             std::filesystem::remove(t.volume.item);
         },
         {"Erro: Item - Arquivo não localizado."}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ConjuntoValidacao t;
        ASSERT_NO_FATAL_FAILURE(t.Abre());
        c.prepara(t);
        const ResultadoValidacao r = t.Valida();
        EXPECT_EQ(r.ocorrencias, c.ocorrencias);
        EXPECT_FALSE(r.inconsistente);
        // The error box, no report commands, Extract off.
        EXPECT_EQ(r.veredicto, Veredicto::VeredictoControleDivergente);
        const std::string_view reg = t.aberto.volume.RegistroControle;
        const std::string texto = TextoVeredicto(r);
        // The informed number is rebuilt from the record's control code using the same three
        // characters that the calculation uses.
        EXPECT_TRUE(texto.ends_with(
            "\r\rO número do controle do Recibo de Entrega informado: " +
            NumeroControleRecibo(Campo(reg, Controle::CodigoControle), '2', '0', '9') +
            " é diferente do calculado: " + r.controleCalculado))
            << texto;
    }
}

TEST(ValidaVolume, ControleCalculadoUsaBrancosParaArquivoAusente) {
    ConjuntoValidacao t;
    ASSERT_NO_FATAL_FAILURE(t.Abre());
    std::filesystem::remove(t.volume.item);
    const ResultadoValidacao r = t.Valida();
    // A file missing at validation time contributes 32 blanks in place of its MD5 key.
    EXPECT_EQ(r.item.chave, std::string(32, ' '));
    const std::string codigo =
        CodigoControle('2', '0', '9', r.mestre.chave, std::string(32, ' '), r.cadastro.chave);
    // The expected number is recomputed from the three keys, with the blank key in the Item
    // position, and must come out 12 characters long.
    EXPECT_EQ(r.controleCalculado, NumeroControleRecibo(codigo, '2', '0', '9'));
    EXPECT_EQ(r.controleCalculado.size(), 12u);
}

TEST(ValidaVolume, CanceladosContadosENaoSomados) {
    // A cancelled line inside a document: counted, not summed; the set confirms.
    DocumentoGerado comCancelado;
    comCancelado.itens.push_back(ItemGerado{});
    // A second line worth 70,00 is added to the first document and marked cancelled.
    comCancelado.itens[1].valor = 7000;
    comCancelado.itens[1].cancelado = true;
    {
        ConjuntoValidacao t({comCancelado, DocumentoGerado{}});
        ASSERT_NO_FATAL_FAILURE(t.Abre());
        const ResultadoValidacao r = t.Valida();
        EXPECT_TRUE(r.ocorrencias.empty()) << ::testing::PrintToString(r.ocorrencias);
        // The count is 2k + 1 = 3 for one default line per document, so the cancelled line is
        // counted. The two remaining default lines give 200,00, and the 70,00 is left out.
        EXPECT_EQ(r.campos.EdItemQtde.texto, "                 3");
        EXPECT_EQ(r.campos.EdItemV.texto, "             200,00 ");
        EXPECT_EQ(r.veredicto, Veredicto::VeredictoConfirmado);  // Extract on
    }
    // A cancelled document whose Mestre line still carries its amounts: the Mestre sums leave
    // it out (no Mestre finding), its lines that are not cancelled reach the Item sums, so only
    // the cross-checks differ.
    DocumentoGerado cancelado;
    cancelado.cancelado = true;
    // The cancelled document's only line gets 500,00 of value and base and 90,00 of ICMS.
    cancelado.itens[0].valor = cancelado.itens[0].bcicms = 50000;
    cancelado.itens[0].icms = 9000;
    ConjuntoValidacao t({DocumentoGerado{}, cancelado});
    ASSERT_NO_FATAL_FAILURE(t.Abre());
    const ResultadoValidacao r = t.Valida();
    // Only value, base and ICMS were changed, so Isentas and Outros still agree between Mestre and
    // Item.
    EXPECT_EQ(r.ocorrencias,
              (std::vector<std::string>{
                  "Erro: Mestre/Item - Divergência entre a somatória de Valor calculados.",
                  "Erro: Mestre/Item - Divergência entre a somatória de Base de Cáluclo "
                  "calculados.",
                  "Erro: Mestre/Item - Divergência entre a somatória de ICMS calculados."}));
    // Both documents are counted, but only the first one's 100,00 reaches the Mestre sum, while
    // the Item sum gets 100,00 + 500,00 = 600,00.
    EXPECT_EQ(r.campos.EdMestreQtde.texto, "                 2");
    EXPECT_EQ(r.campos.EdMestreVT.texto, "             100,00 ");
    EXPECT_EQ(r.campos.EdItemV.texto, "             600,00 ");
}

TEST(ValidaVolume, ValorNegativoSomadoComoNegativo) {
    DocumentoGerado estorno;
    // A negative line with no base or ICMS; the Mestre field holds the sign and then zero-padded
    // digits.
    estorno.itens[0].valor = -500;
    estorno.itens[0].bcicms = 0;
    estorno.itens[0].icms = 0;
    ConjuntoValidacao t({estorno});
    ASSERT_NO_FATAL_FAILURE(t.Abre());
    ASSERT_EQ(Campo(PrimeiroRegistro(t.volume.mestre, TipoArquivo::Mestre), Mestre::ValorTotal),
              "-00000000500");
    const ResultadoValidacao r = t.Valida();
    EXPECT_TRUE(r.ocorrencias.empty()) << ::testing::PrintToString(r.ocorrencias);
    EXPECT_EQ(r.campos.EdMestreVT.texto, "              -5,00 ");
    EXPECT_EQ(r.campos.EdItemV.texto, "              -5,00 ");
    EXPECT_EQ(r.veredicto, Veredicto::VeredictoConfirmado);  // Extract on
}

// A field that is not a number stops the run with the conversion error, which says where the
// field was read; the findings made before it stay and there is no verdict.
TEST(ValidaVolume, CampoNaoNumerico_InterrompeMantendoAsOcorrencias) {
    struct Caso {
        const char* nome;
        bool noMestre;
        std::vector<std::string> ocorrenciasAntes;
    };
    for (const Caso& c :
         {Caso{"no Item", false, {"Erro: Item - Chave de Codificação Digital"}},
          Caso{"no Mestre", true, {"Erro: Mestre - Chave de Codificação Digital"}}}) {
        SCOPED_TRACE(c.nome);
        ConjuntoValidacao t;
        ASSERT_NO_FATAL_FAILURE(t.Abre());
        // Second record, amount field "00000ABC000".
        const std::int64_t linha = c.noMestre ? 260 : 256;
        const int coluna = c.noMestre ? Mestre::ValorTotal.coluna : Item::Valor.coluna;
        const auto& caminho = c.noMestre ? t.volume.mestre : t.volume.item;
        for (int k = 0; k < 3; ++k)
            gerador::AlteraByte(caminho, linha + coluna - 1 + 5 + k, static_cast<char>('A' + k));
        // The Mestre field spans 12 columns (136 to 147) and the Item field 11 (132 to 142), hence
        // the different expected texts.
        const std::string texto = c.noMestre ? "00000ABC9700" : "00000ABC000";
        const std::string onde = c.noMestre
                                     ? "(arquivo SP0011207NM.001, registro 2, colunas 136-147)"
                                     : "(arquivo SP0011207NI.001, registro 2, colunas 132-142)";
        ResultadoValidacao r;
        try {
            // Called directly with r passed by reference, so the findings added before the
            // exception stay in r.
            ValidaVolume(t.aberto.volume, SeparadoresBrasileiros(), r);
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            // The text of the error box.
            EXPECT_EQ(std::string(e.what()),
                      "'" + texto + "' is not a valid floating point value " + onde);
        }
        // Changing bytes changes that file's MD5, so its key finding is made before the amounts
        // are converted; only the prefix of each finding is compared.
        ASSERT_EQ(r.ocorrencias.size(), c.ocorrenciasAntes.size());
        for (std::size_t i = 0; i < c.ocorrenciasAntes.size(); ++i)
            EXPECT_EQ(r.ocorrencias[i].rfind(c.ocorrenciasAntes[i], 0), 0u) << r.ocorrencias[i];
        // The verdict is never set when the run stops with an exception.
        EXPECT_EQ(r.veredicto, Veredicto::Nenhum);  // Extract stays off
    }
}

// The verdict reports the times of the clock the run is given, here a run across midnight.
TEST(ValidaVolume, VeredictoComAsHorasDoRelogio) {
    const auto hora = [](int dia, int h, int m, int s) {
        std::tm t{};
        t.tm_year = 126, t.tm_mon = 2, t.tm_mday = dia, t.tm_hour = h, t.tm_min = m, t.tm_sec = s;
        // A negative tm_isdst lets mktime decide for itself whether daylight saving applies.
        t.tm_isdst = -1;
        return std::chrono::system_clock::from_time_t(std::mktime(&t));
    };
    ConjuntoValidacao t;
    ASSERT_NO_FATAL_FAILURE(t.Abre());
    std::vector<std::chrono::system_clock::time_point> horas = {hora(10, 23, 59, 50),
                                                                hora(11, 0, 0, 10)};
    AcompanhaValidacao acompanha;
    // Returns the first time on the first call and the second time on every later call, so the run
    // starts at 23:59:50 and any later reading is 00:00:10.
    acompanha.relogio = [&horas] {
        const auto h = horas.front();
        if (horas.size() > 1) horas.erase(horas.begin());
        return h;
    };
    const std::string texto = TextoVeredicto(t.Valida(acompanha));
    // The end time is earlier in the day than the start, yet the duration must read 00:00:20.
    EXPECT_TRUE(texto.starts_with(kInicioVeredicto +
                                  "23:59:50 e concluído às : 00:00:10 duração: 00:00:20\r\r"))
        << texto;
}

TEST(TextoHora, HorasEDuracaoPassandoAMeiaNoite) {
    EXPECT_EQ(TextoHora(0), "00:00:00");
    EXPECT_EQ(TextoHora(14 * 3600 + 5 * 60 + 9), "14:05:09");
    // 3675 - 3600 = 75 seconds, shown as one minute and 15 seconds.
    EXPECT_EQ(TextoDuracaoSegundos((3600 + 75) - 3600), "00:01:15");
    // 10 - 86390 = -86380, which must come out as 20 seconds, the same as adding a whole day of
    // 86400 seconds.
    EXPECT_EQ(TextoDuracaoSegundos(10 - (23 * 3600 + 59 * 60 + 50)), "00:00:20");
}
