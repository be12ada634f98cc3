/*
 * Describes the export database's schema in code and turns it into SQL. The data tables come from
 * TabelasExportadas, with conjunto and registro before their fields, followed by arquivos,
 * controle, problemas and campos. CriaEsquema runs the CREATE statements, the documentos view and
 * the per-record indexes, then fills campos once. FaltaNoEsquema checks an existing database
 * against the same definitions. SqlIndices and the insert builders give BancoExportacao its UF
 * indexes and prepared statements.
 */
#include "workbench/ExportaSqliteEsquema.h"

#include <algorithm>
#include <utility>

namespace triador {
namespace {

// A table's columns, each with its type and constraints, and what follows them.
struct DefinicaoTabela {
    std::string nome;
    std::vector<std::pair<std::string, std::string>> colunas;
    std::string fim;
};

std::vector<DefinicaoTabela> Tabelas() {
    std::vector<DefinicaoTabela> t;
    for (const TabelaExportada& dados : TabelasExportadas()) {
        DefinicaoTabela d{
            dados.nome, {{"conjunto", "TEXT NOT NULL"}, {"registro", "INTEGER NOT NULL"}}, ""};
        for (const ColunaExportada& c : dados.colunas)
            d.colunas.emplace_back(c.nome, TipoSql(c.tipo));
        t.push_back(std::move(d));
    }
    // The key (conjunto, tabela) allows one file row per set and table, so recording a set's file
    // a second time fails on the key.
    t.push_back({"arquivos",
                 {{"conjunto", "TEXT NOT NULL"},
                  {"tabela", "TEXT NOT NULL"},
                  {"nome", "TEXT NOT NULL"},
                  {"leiaute", "TEXT NOT NULL"},
                  {"periodo", "TEXT"},
                  {"registros", "INTEGER NOT NULL"},
                  {"bytes", "INTEGER NOT NULL"},
                  {"md5", "TEXT NOT NULL"}},
                 "PRIMARY KEY (conjunto, tabela)"});
    DefinicaoTabela controle{
        "controle", {{"conjunto", "TEXT PRIMARY KEY"}, {"arquivo", "TEXT NOT NULL"}}, ""};
    for (const CampoControleExportado& c : CamposControleExportados())
        controle.colunas.emplace_back(c.nome, TipoSql(c.tipo));
    t.push_back(std::move(controle));
    t.push_back({"problemas",
                 {{"conjunto", "TEXT NOT NULL"},
                  {"tabela", "TEXT NOT NULL"},
                  {"registro", "INTEGER NOT NULL"},
                  {"campo", "TEXT"},
                  {"texto", "TEXT NOT NULL"}},
                 ""});
    t.push_back({"campos",
                 {{"tabela", "TEXT NOT NULL"},
                  {"ordem", "INTEGER NOT NULL"},
                  {"campo", "TEXT NOT NULL"},
                  {"tipo", "TEXT NOT NULL"},
                  {"natureza", "TEXT"},
                  {"casas", "INTEGER"},
                  {"leiaute", "TEXT"},
                  {"primeira", "INTEGER"},
                  {"ultima", "INTEGER"}},
                 ""});
    return t;
}

std::string SqlCriaTabela(const DefinicaoTabela& d) {
    // IF NOT EXISTS lets a copied database keep its tables and data, while any table it lacks is
    // added.
    std::string sql = "CREATE TABLE IF NOT EXISTS " + Identificador(d.nome) + " (";
    for (std::size_t i = 0; i < d.colunas.size(); ++i) {
        if (i > 0) sql += ", ";
        sql += Identificador(d.colunas[i].first) + " " + d.colunas[i].second;
    }
    if (!d.fim.empty()) sql += ", " + d.fim;
    return sql + ")";
}

// Destinatário columns whose name is also one of Mestre's take "Destinatario" before it.
std::string SqlVisaoDocumentos() {
    const TabelaExportada& mestre = TabelaDoArquivo(TipoArquivo::Mestre);
    const auto deMestre = [&mestre](const std::string& nome) {
        return std::any_of(mestre.colunas.begin(), mestre.colunas.end(),
                           [&nome](const ColunaExportada& c) { return c.nome == nome; });
    };
    std::string sql = "CREATE VIEW IF NOT EXISTS documentos AS SELECT m.*";
    for (const ColunaExportada& c : TabelaDoArquivo(TipoArquivo::Destinatario).colunas)
        sql += ", d." + Identificador(c.nome) + " AS " +
               Identificador(deMestre(c.nome) ? "Destinatario" + c.nome : c.nome);
    // LEFT JOIN keeps Mestre rows that have no Destinatário record, with NULL in those columns.
    return sql +
           " FROM mestre AS m LEFT JOIN destinatario AS d"
           " ON d.conjunto = m.conjunto AND d.registro = m.registro";
}

// Records come in the order of these keys, so each entry goes at the end of its index as the
// rows go in: cheaper than sorting them all after the load.
std::vector<std::string> SqlIndicesEmOrdem() {
    std::vector<std::string> sql;
    for (const TabelaExportada& t : TabelasExportadas()) {
        const std::string tabela = Identificador(t.nome);
        // Unique per set and record number, so a set's record number can go into a table only
        // once.
        sql.push_back("CREATE UNIQUE INDEX IF NOT EXISTS " + Identificador(t.nome + "_registro") +
                      " ON " + tabela + " (conjunto, registro)");
        // Destinatário gets only the record index, not the one on Numero.
        if (t.tipo == TipoArquivo::Destinatario) continue;
        sql.push_back("CREATE INDEX IF NOT EXISTS " + Identificador(t.nome + "_numero") + " ON " +
                      tabela + " (conjunto, \"Numero\")");
    }
    return sql;
}

void InsereCampo(ComandoSqlite& insere, const std::string& tabela, int ordem,
                 const std::string& campo, TipoCampo tipo, int casas, const char* leiaute,
                 int primeira, int ultima) {
    insere.Texto(1, tabela);
    insere.Inteiro(2, ordem);
    insere.Texto(3, campo);
    insere.Texto(4, TipoSql(tipo));
    insere.Texto(5, NomeTipoCampo(tipo));
    // casas is kept only for numeric kinds, NULL otherwise.
    if (CampoNumerico(tipo))
        insere.Inteiro(6, casas);
    else
        insere.Nulo(6);
    // Control fields pass a null layout, stored as NULL, since they belong to no layout.
    if (leiaute)
        insere.Texto(7, leiaute);
    else
        insere.Nulo(7);
    insere.Inteiro(8, primeira);
    insere.Inteiro(9, ultima);
    insere.Passo();
}

// The two columns before the fields: no kind, no place in a record.
void InsereChaves(ComandoSqlite& insere, const std::string& tabela, const char* segunda,
                  const char* tipoSegunda) {
    const std::pair<const char*, const char*> chaves[] = {{"conjunto", "TEXT"},
                                                          {segunda, tipoSegunda}};
    int ordem = 0;
    for (const auto& [nome, tipo] : chaves) {
        // Bindings survive a reset, so clearing them keeps the previous field's natureza, casas,
        // leiaute and positions out of the key rows.
        insere.LimpaValores();
        insere.Texto(1, tabela);
        insere.Inteiro(2, ordem++);
        insere.Texto(3, nome);
        insere.Texto(4, tipo);
        insere.Passo();
    }
    insere.LimpaValores();
}

void PreencheCampos(BancoSqlite& banco) {
    ComandoSqlite insere(banco, "INSERT INTO campos VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const TabelaExportada& t : TabelasExportadas()) {
        InsereChaves(insere, t.nome, "registro", "INTEGER");
        for (std::size_t i = 0; i < t.colunas.size(); ++i) {
            const ColunaExportada& c = t.colunas[i];
            // One campos row per layout that has the field, so a column in three layouts gets
            // three rows with the same ordem and their own positions.
            for (std::size_t l = 0; l < kLeiautesExportados.size(); ++l) {
                if (c.campo[l] < 0) continue;
                const std::string leiaute(kLeiautesExportados[l]);
                const CampoLeiaute& f =
                    CamposDoLeiaute(t.tipo, leiaute)[static_cast<std::size_t>(c.campo[l])];
                // ordem starts at 2 because the two key columns take 0 and 1.
                InsereCampo(insere, t.nome, static_cast<int>(i) + 2, c.nome, c.tipo, c.casas,
                            leiaute.c_str(), f.primeira, f.ultima);
            }
        }
    }
    InsereChaves(insere, "controle", "arquivo", "TEXT");
    int ordem = 2;
    for (const CampoControleExportado& c : CamposControleExportados())
        InsereCampo(insere, "controle", ordem++, c.nome, c.tipo, c.casas, nullptr, c.def.coluna,
                    c.def.coluna + c.def.largura - 1);
}

}  // namespace

// Wraps the name in double quotes, doubling any inner quote: a"b becomes "a""b".
std::string Identificador(const std::string& nome) {
    std::string q = "\"";
    for (char c : nome) {
        if (c == '"') q += '"';
        q += c;
    }
    return q + "\"";
}

void CriaEsquema(BancoSqlite& banco) {
    for (const DefinicaoTabela& d : Tabelas()) banco.Executa(SqlCriaTabela(d));
    banco.Executa(SqlVisaoDocumentos());
    for (const std::string& indice : SqlIndicesEmOrdem()) banco.Executa(indice);
    ComandoSqlite vazia(banco, "SELECT NOT EXISTS (SELECT 1 FROM campos)");
    // campos is filled only while empty, so a copied database keeps its rows without duplicates.
    const bool preenche = vazia.Passo() && vazia.InteiroDa(0) != 0;
    vazia.Reinicia();
    if (preenche) PreencheCampos(banco);
}

std::string FaltaNoEsquema(BancoSqlite& banco) {
    ComandoSqlite colunas(banco, "SELECT name FROM pragma_table_info(?)");
    for (const DefinicaoTabela& d : Tabelas()) {
        colunas.Texto(1, d.nome);
        std::vector<std::string> tem;
        while (colunas.Passo()) tem.push_back(colunas.TextoDa(0));
        if (tem.empty()) return "a tabela " + d.nome;
        // Only column names are checked, not their types or constraints.
        for (const auto& [nome, tipo] : d.colunas)
            if (std::find(tem.begin(), tem.end(), nome) == tem.end())
                return "a coluna " + d.nome + "." + nome;
    }
    return {};
}

// These UF indexes are not built with the schema; CriaIndices builds them after the load.
std::vector<std::string> SqlIndices() {
    std::vector<std::string> sql;
    for (const TabelaExportada& t : TabelasExportadas()) {
        if (t.tipo == TipoArquivo::Destinatario) continue;
        sql.push_back("CREATE INDEX IF NOT EXISTS " + Identificador(t.nome + "_uf") + " ON " +
                      Identificador(t.nome) + " (\"UF\")");
    }
    return sql;
}

namespace {

std::string SqlInsere(const std::string& tabela, const std::vector<std::string>& colunas,
                      int linhas = 1) {
    std::string nomes, valores;
    for (const std::string& c : colunas) {
        if (!nomes.empty()) {
            nomes += ", ";
            valores += ", ";
        }
        nomes += Identificador(c);
        valores += "?";
    }
    std::string sql = "INSERT INTO " + Identificador(tabela) + " (" + nomes + ") VALUES ";
    // With 2 columns and linhas = 3 this gives "VALUES (?, ?), (?, ?), (?, ?)".
    for (int i = 0; i < linhas; ++i) sql += (i > 0 ? ", (" : "(") + valores + ")";
    return sql;
}

}  // namespace

std::string SqlInsereRegistros(const TabelaExportada& tabela, int registros) {
    std::vector<std::string> colunas = {"conjunto", "registro"};
    for (const ColunaExportada& c : tabela.colunas) colunas.push_back(c.nome);
    return SqlInsere(tabela.nome, colunas, registros);
}

std::string SqlInsereControle() {
    std::vector<std::string> colunas = {"conjunto", "arquivo"};
    for (const CampoControleExportado& c : CamposControleExportados()) colunas.push_back(c.nome);
    return SqlInsere("controle", colunas);
}

}  // namespace triador
