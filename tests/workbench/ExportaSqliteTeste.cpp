/*
 * Exports generated sets of the three layouts to SQLite and inspects the database with SQL.
 * ExportaPara wraps one call to Exporta and sets only the sets, the database path and the mode.
 * The tests plant odd values in chosen records and check each column's stored type and value and
 * the problemas table. They also check how sets of different layouts share tables, and that the
 * summed amounts match the validation's sums. Further tests cover a repeated set, which is refused
 * with the database left as it was, the descriptive tables, and bytes after the last whole record.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "ApoioExporta.h"
#include "formats/Md5Arquivo.h"
#include "support/Arquivos.h"
#include "support/PastaTemporaria.h"
#include "validation/ValidaVolume.h"
#include "workbench/ExportaConjuntos.h"

namespace triador {
namespace {

namespace fs = std::filesystem;
using teste::ConjuntoExporta;
using teste::Consulta;
using teste::Valor;

// pastaCsv stays empty, so only the database is written. The default mode is Novo, which refuses a
// path that already exists.
ResultadoExportacao ExportaPara(const fs::path& banco, std::vector<VolumeAberto> conjuntos,
                                ModoBanco modo = ModoBanco::Novo) {
    PedidoExportacao p;
    p.conjuntos = std::move(conjuntos);
    p.banco = banco;
    p.modo = modo;
    return Exporta(p);
}

// Each kind of field as the table gets it, in two layouts at once: a field that is not what its
// kind asks is NULL and keeps its text in "problemas"; the record is there all the same.
TEST(ExportaSqlite, CadaNaturezaComoATabelaPede) {
    struct Caso {
        const char* versao;
        TipoArquivo tipo;
        int registro;
        const char* campo;
        std::string escrito;
        const char* tipoSql;  // typeof() of the column
        std::string valor;
        // Whether the written text must appear in problemas for this table, record and field.
        bool problema;
    };
    // Each case plants one value into one record of the v_02 set or the 2017 set. Valid numbers
    // become integers with their implied decimals kept as digits: -00000001234 is stored as -1234.
    // Dates become text such as 2016-02-29, and an all-zero date becomes NULL. Text keeps its
    // leading spaces and loses its trailing ones. A value that does not fit its kind becomes NULL
    // and a problem, such as 20120231, a day that does not exist.
    const Caso casos[] = {
        {"v_02", TipoArquivo::Mestre, 2, "ValorTotal", "-00000001234", "integer", "-1234", false},
        {"v_02", TipoArquivo::Item, 5, "Valor", "-0000000012", "integer", "-12", false},
        {"v_02", TipoArquivo::Mestre, 4, "Numero", "000000123", "integer", "123", false},
        {"v_02", TipoArquivo::Item, 2, "Aliquota", "1800", "integer", "1800", false},
        {"2017", TipoArquivo::Item, 1, "TarifaAplicada", "00001234567", "integer", "1234567",
         false},
        {"v_02", TipoArquivo::Item, 3, "DataEmissao", "00000000", "null", "NULL", false},
        {"2017", TipoArquivo::Mestre, 2, "DataLeituraAtual", "20160229", "text", "2016-02-29",
         false},
        {"v_02", TipoArquivo::Mestre, 1, "CnpjCpf", "00012345678900", "text", "00012345678900",
         false},
        {"v_02", TipoArquivo::Destinatario, 3, "CEP", "01001000", "text", "01001000", false},
        {"v_02", TipoArquivo::Destinatario, 2, "RazaoSocial",
         "JOS\xC9 D'\xC1VILA \x80" + std::string(21, ' '), "text", "JOSÉ D'ÁVILA €", false},
        {"2017", TipoArquivo::Destinatario, 1, "Municipio", "  LAGOA" + std::string(23, ' '),
         "text", "  LAGOA", false},
        {"v_02", TipoArquivo::Item, 4, "Valor", "0000001A000", "null", "NULL", true},
        {"v_02", TipoArquivo::Item, 6, "ICMS", std::string(11, ' '), "null", "NULL", true},
        {"v_02", TipoArquivo::Mestre, 3, "DataEmissao", "20120231", "null", "NULL", true},
        {"2017", TipoArquivo::Item, 2, "QuantidadeMedida", "0000-0001500", "null", "NULL", true},
    };
    teste::PastaTemporaria pasta;
    const ConjuntoExporta v02(pasta / "v02", "v_02");
    const ConjuntoExporta v2017(pasta / "2017", "2017");
    // All the planting happens before either set is opened, so the opened sets see the changed
    // files.
    for (const Caso& c : casos)
        (std::string(c.versao) == "2017" ? v2017 : v02)
            .Planta(c.tipo, c.registro, c.campo, c.escrito);
    const fs::path banco = pasta / "banco.db";
    const ResultadoExportacao r = ExportaPara(banco, {v02.Abre(), v2017.Abre()});
    ASSERT_TRUE(r.Feito()) << r.Texto();
    // The four cases marked as problems add one row each.
    EXPECT_EQ(r.valor.problemas, 4);

    const char* tabelas[] = {"mestre", "item", "destinatario"};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.versao) + " " + c.campo);
        const std::string conjunto = (std::string(c.versao) == "2017" ? v2017 : v02).NomeMestre();
        // Relies on TipoArquivo's values 0, 1 and 2 being Mestre, Item and Destinatario, to match
        // the order of tabelas.
        const std::string tabela = tabelas[static_cast<int>(c.tipo)];
        // Rows are keyed by the set's name, which is its Mestre file's name, and by the 1-based
        // record number.
        const std::string onde =
            " WHERE conjunto = '" + conjunto + "' AND registro = " + std::to_string(c.registro);
        EXPECT_EQ(Consulta(banco, "SELECT typeof(\"" + std::string(c.campo) + "\"), \"" + c.campo +
                                      "\" FROM " + tabela + onde),
                  (std::vector<std::vector<std::string>>{{c.tipoSql, c.valor}}));
        // A case that is not a problem must have no row in problemas for its field. A problem case
        // must have exactly one row, holding the text as it was written.
        EXPECT_EQ(Consulta(banco, "SELECT texto FROM problemas" + onde + " AND tabela = '" +
                                      tabela + "' AND campo = '" + c.campo + "'"),
                  c.problema ? std::vector<std::vector<std::string>>{{c.escrito}}
                             : std::vector<std::vector<std::string>>{});
    }
    // Every record is a row.
    for (const ConjuntoExporta* c : {&v02, &v2017})
        for (const char* tabela : tabelas)
            EXPECT_EQ(Valor(banco, "SELECT count(*) FROM " + std::string(tabela) +
                                       " WHERE conjunto = '" + c->NomeMestre() + "'"),
                      Valor(banco, "SELECT registros FROM arquivos WHERE conjunto = '" +
                                       c->NomeMestre() + "' AND tabela = '" + tabela + "'"));
}

// Sets of the three layouts share each table: a column is NULL where a set's layout has no such
// field, and a field that moved (the item amounts in 2017) is read at each layout's place.
TEST(ExportaSqlite, LeiautesDiferentesNasMesmasTabelas) {
    teste::PastaTemporaria pasta;
    const ConjuntoExporta v01(pasta / "v01", "v_01"), v02(pasta / "v02", "v_02"),
        v2017(pasta / "2017", "2017");
    const fs::path banco = pasta / "banco.db";
    // One database, and the next set added to it later.
    ASSERT_TRUE(ExportaPara(banco, {v02.Abre(), v2017.Abre()}).Feito());
    // The v_01 set is appended later, so it must fit into tables the first run built from the
    // other two layouts.
    const ResultadoExportacao r = ExportaPara(banco, {v01.Abre()}, ModoBanco::Acrescenta);
    ASSERT_TRUE(r.Feito()) << r.Texto();

    struct Caso {
        const ConjuntoExporta* conjunto;
        const char* tabela;
        const char* coluna;
        const char* primeiro;  // its value in the first record
    };
    // NULL marks a column the set's layout lacks. An empty string is a field the layout has but
    // that holds nothing once its trailing spaces are dropped.
    const Caso casos[] = {
        {&v01, "mestre", "NumeroTerminal", "NULL"},
        {&v01, "mestre", "Reservado_210_222", ""},
        {&v02, "mestre", "NumeroTerminal", ""},
        {&v2017, "mestre", "NumeroTerminal", "1130000000"},
        {&v02, "mestre", "CnpjEmitente", "NULL"},
        {&v02, "mestre", "Reservado_210_222", "NULL"},
        {&v2017, "mestre", "Reservado_222_226", "NULL"},
        {&v2017, "mestre", "CnpjEmitente", "12345678000195"},
        {&v01, "item", "QuantidadeMedida", "NULL"},
        {&v2017, "item", "Reservado_110_120", "NULL"},
        {&v01, "destinatario", "UFTerminal", "NULL"},
        {&v2017, "destinatario", "CodigoMunicipio", "3550308"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.conjunto->versao + " " + c.coluna);
        EXPECT_EQ(Valor(banco, std::string("SELECT ") + c.coluna + " FROM " + c.tabela +
                                   " WHERE registro = 1 AND conjunto = '" +
                                   c.conjunto->NomeMestre() + "'"),
                  c.primeiro);
    }
    // The same documents in every layout: the same amounts, negative ones included.
    const auto somas = Consulta(banco,
                                "SELECT sum(Valor), sum(Descontos), sum(ICMS), min(Valor), "
                                "count(*) FROM item GROUP BY conjunto");
    ASSERT_EQ(somas.size(), 3u);
    EXPECT_EQ(somas[1], somas[0]);
    EXPECT_EQ(somas[2], somas[0]);
    // min(Valor) below zero shows that a negative amount was part of the sums being compared.
    EXPECT_LT(std::stoll(somas[0][3]), 0) << "no negative amount among the documents";
}

// The five Mestre and seven Item amounts summed with one SELECT are the validation's, for a set
// opened by its control file and for the same documents in a 2017 set opened by its data file.
TEST(ExportaSqlite, SomasDoBancoSaoAsDaValidacao) {
    teste::PastaTemporaria pasta;
    const ConjuntoExporta demo(pasta / "demo", "v_02", 60, 4), v2017(pasta / "2017", "2017", 60, 4);
    const fs::path banco = pasta / "banco.db";
    ASSERT_TRUE(ExportaPara(banco, {demo.Abre(), v2017.Abre()}).Feito());
    // Only the v_02 set is validated. Its sums are compared with the sums of both sets, so both
    // sets must hold the same documents.
    const ResultadoValidacao v = ValidaVolume(demo.Abre(), SeparadoresBrasileiros());
    ASSERT_EQ(v.veredicto, Veredicto::VeredictoConfirmado);

    std::string somaMestre = "SELECT conjunto", somaItem = "SELECT conjunto";
    std::vector<std::string> esperadoMestre, esperadoItem;
    // kCampos pairs each column name with a pointer to a member of the totals. The validation's
    // double totals are cast to long long so they print the way SQLite prints integer sums.
    for (const auto& c : TotaisMestre<double>::kCampos) {
        somaMestre += std::string(", sum(") + c.nome + ")";
        esperadoMestre.push_back(std::to_string(static_cast<long long>(v.somaMestre.*c.membro)));
    }
    for (const auto& c : TotaisItem<double>::kCampos) {
        somaItem += std::string(", sum(") + c.nome + ")";
        esperadoItem.push_back(std::to_string(static_cast<long long>(v.somaItem.*c.membro)));
    }
    const auto mestre = Consulta(
        banco, somaMestre + " FROM mestre WHERE Situacao <> 'S' GROUP BY conjunto ORDER BY 1");
    const auto item =
        Consulta(banco, somaItem + " FROM item WHERE Situacao <> 'S' GROUP BY conjunto ORDER BY 1");
    ASSERT_EQ(mestre.size(), 2u);
    ASSERT_EQ(item.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        // Column 0 is the set's name, which is dropped before comparing.
        EXPECT_EQ(std::vector<std::string>(mestre[i].begin() + 1, mestre[i].end()), esperadoMestre);
        EXPECT_EQ(std::vector<std::string>(item[i].begin() + 1, item[i].end()), esperadoItem);
    }
    // Over both sets, the grand total is twice one set's total.
    EXPECT_EQ(Valor(banco, "SELECT SUM(ValorTotal) FROM mestre WHERE Situacao <> 'S'"),
              std::to_string(2 * static_cast<long long>(v.somaMestre.ValorTotal)));
}

// A set already in the database is refused and the database stays as it was; the key of the
// rows refuses a record twice whoever writes it.
TEST(ExportaSqlite, ConjuntoRepetidoEhRecusado) {
    teste::PastaTemporaria pasta;
    const ConjuntoExporta a(pasta / "a", "v_02"), b(pasta / "b", "2017");
    const fs::path banco = pasta / "banco.db";
    ASSERT_TRUE(ExportaPara(banco, {a.Abre()}).Feito());
    const std::string antes = teste::LeArquivo(banco);

    // Set b is valid on its own, but set a is already stored, so the whole request is refused and
    // b is not written either.
    ResultadoExportacao r = ExportaPara(banco, {b.Abre(), a.Abre()}, ModoBanco::Acrescenta);
    ASSERT_NE(r.Recusado(), nullptr) << r.Texto();
    EXPECT_EQ(r.Texto(), "O conjunto SP0011207NM.001 já está no banco \"" + banco.string() +
                             "\": nada foi gravado.");
    EXPECT_EQ(teste::LeArquivo(banco), antes);
    // The same set given twice in one request is refused before the new database file is created.
    r = ExportaPara(pasta / "outro.db", {b.Abre(), b.Abre()});
    EXPECT_EQ(r.Texto(), "O conjunto " + b.NomeMestre() +
                             " foi dado duas vezes: cada conjunto entra uma só vez.");
    EXPECT_FALSE(fs::exists(pasta / "outro.db"));

    // Direct inserts bypass the exporter. They show that the tables themselves refuse record 2 of
    // a stored set through a unique constraint.
    for (const char* tabela : {"mestre", "item", "destinatario"}) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(banco.c_str(), &db), SQLITE_OK);
        // Extended result codes are needed to tell SQLITE_CONSTRAINT_UNIQUE apart from the plain
        // SQLITE_CONSTRAINT.
        sqlite3_extended_result_codes(db, 1);
        const std::string sql = std::string("INSERT INTO ") + tabela +
                                " (conjunto, registro) VALUES ('SP0011207NM.001', 2)";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr),
                  SQLITE_CONSTRAINT_UNIQUE)
            << tabela;
        sqlite3_close(db);
    }
    // After the refusal, set b appends normally, so the refused run left nothing behind that
    // blocks it.
    r = ExportaPara(banco, {b.Abre()}, ModoBanco::Acrescenta);
    ASSERT_TRUE(r.Feito()) << r.Texto();
    // Each set has eight Mestre rows.
    EXPECT_EQ(
        Consulta(banco, "SELECT conjunto, count(*) FROM mestre GROUP BY 1 ORDER BY 1"),
        (std::vector<std::vector<std::string>>{{"SP0011207NM.001", "8"}, {b.NomeMestre(), "8"}}));
}

// The database explains itself: the files read, each set's control record, every column's
// place in each layout, and each document beside its Destinatário record.
TEST(ExportaSqlite, ArquivosControleCamposEDocumentos) {
    teste::PastaTemporaria pasta;
    const ConjuntoExporta a(pasta / "a", "v_02"), b(pasta / "b", "2017");
    const fs::path banco = pasta / "banco.db";
    ASSERT_TRUE(ExportaPara(banco, {a.Abre(), b.Abre()}).Feito());

    for (const ConjuntoExporta* c : {&a, &b}) {
        const char* tabelas[] = {"mestre", "item", "destinatario"};
        for (int t = 0; t < 3; ++t) {
            // Relies on TipoArquivo values 0 to 2 being in the same order as tabelas.
            const fs::path arquivo = c->Caminho(static_cast<TipoArquivo>(t));
            const auto bytes = static_cast<std::int64_t>(fs::file_size(arquivo));
            // registros is the file's size divided by the layout's line length, and md5 is the
            // digest of the whole file. periodo is 1207 for the v_02 set and 1701 for the 2017
            // set.
            EXPECT_EQ(
                Consulta(banco,
                         "SELECT nome, leiaute, periodo, registros, bytes, md5 FROM "
                         "arquivos WHERE conjunto = '" +
                             c->NomeMestre() + "' AND tabela = '" + tabelas[t] + "'"),
                (std::vector<std::vector<std::string>>{
                    {arquivo.filename().string(), c->versao, c->versao == "2017" ? "1701" : "1207",
                     std::to_string(bytes / TamanhoLinha(static_cast<TipoArquivo>(t), c->versao)),
                     std::to_string(bytes), MD5Arquivo(arquivo, nullptr)}}));
        }
    }
    // Only the v_02 set has a row here, because the 2017 set has no control file. The Cnpj comes
    // out punctuated and the date as year-month-day text.
    EXPECT_EQ(Consulta(banco,
                       "SELECT conjunto, arquivo, Cnpj, QtdeMestre, DataPrimeira, "
                       "typeof(MestreValorTotal), RazaoSocial FROM controle"),
              (std::vector<std::vector<std::string>>{
                  {"SP0011207NM.001", "SP0011207NC.001", "12.345.678/0001-95", "8", "2012-07-01",
                   "integer", "EMPRESA DE TELECOMUNICAÇÕES SÃO PAULO S.A."}}));
    // The control record's Mestre total must equal the summed ValorTotal of that set's rows not
    // marked 'S'.
    EXPECT_EQ(Valor(banco, "SELECT MestreValorTotal FROM controle"),
              Valor(banco,
                    "SELECT sum(ValorTotal) FROM mestre WHERE Situacao <> 'S' AND "
                    "conjunto = 'SP0011207NM.001'"));
    // The Item amount sits two columns later in 2017 (134 to 144) than in v_01 and v_02 (132 to
    // 142). Each row gives the field's 1-based first and last column and its two implied decimals.
    EXPECT_EQ(
        Consulta(banco,
                 "SELECT leiaute, primeira, ultima, tipo, natureza, casas FROM "
                 "campos WHERE tabela = 'item' AND campo = 'Valor' ORDER BY leiaute"),
        (std::vector<std::vector<std::string>>{{"2017", "134", "144", "INTEGER", "Valor", "2"},
                                               {"v_01", "132", "142", "INTEGER", "Valor", "2"},
                                               {"v_02", "132", "142", "INTEGER", "Valor", "2"}}));
    // Every column of every table is described.
    for (const char* tabela : {"mestre", "item", "destinatario", "controle"})
        EXPECT_EQ(Valor(banco, std::string("SELECT count(*) FROM pragma_table_info('") + tabela +
                                   "') WHERE name NOT IN (SELECT campo FROM campos WHERE "
                                   "tabela = '" +
                                   tabela + "')"),
                  "0")
            << tabela;
    // Sixteen documents in all: eight from each set.
    EXPECT_EQ(Valor(banco, "SELECT count(*) FROM documentos"), "16");
    // Every document is matched to its Destinatario record by CnpjCpf.
    EXPECT_EQ(Valor(banco,
                    "SELECT count(*) FROM documentos WHERE DestinatarioCnpjCpf = CnpjCpf "
                    "AND Logradouro = 'RUA DAS FLORES'"),
              "16");
}

// Bytes after the last whole record (the file grew after the Open) are no row, and are kept in
// "problemas".
TEST(ExportaSqlite, BytesAlemDoUltimoRegistro) {
    teste::PastaTemporaria pasta;
    const ConjuntoExporta a(pasta / "a", "v_02");
    // The number of whole Item records before the bytes are appended, taking 256 as the v_02 Item
    // line length.
    const auto registros = static_cast<std::int64_t>(fs::file_size(a.gerado.item)) / 256;
    // The set is opened before the append, so the extra bytes arrive after the Open.
    VolumeAberto aberto = a.Abre();
    { std::ofstream(a.gerado.item, std::ios::binary | std::ios::app) << "ABC\x1A"; }
    const fs::path banco = pasta / "banco.db";
    const ResultadoExportacao r = ExportaPara(banco, {std::move(aberto)});
    ASSERT_TRUE(r.Feito()) << r.Texto();
    EXPECT_EQ(r.valor.problemas, 1);
    // linhas counts the rows written per table, indexed by TipoArquivo.
    EXPECT_EQ(r.valor.linhas[static_cast<int>(TipoArquivo::Item)], registros);
    EXPECT_EQ(Valor(banco, "SELECT count(*) FROM item"), std::to_string(registros));
    // The four trailing bytes become a single problem at the next record number, with campo NULL
    // and the text as shown.
    EXPECT_EQ(Consulta(banco, "SELECT tabela, registro, campo, texto FROM problemas"),
              (std::vector<std::vector<std::string>>{
                  {"item", std::to_string(registros + 1), "NULL", "ABC\xEF\xBF\xBD"}}));
}

}  // namespace
}  // namespace triador
