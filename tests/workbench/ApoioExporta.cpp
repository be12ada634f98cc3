/*
 * Provides helpers for export tests. ConjuntoExporta generates a set of varied documents in a
 * given folder, opens it and overwrites single fields in its files by their layout name. Consulta
 * and Valor read an SQLite database opened read-only, and Nomes lists a folder in sorted order.
 */
#include "ApoioExporta.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "formats/TabelasLeiaute.h"
#include "opening/AbreDados.h"

namespace fs = std::filesystem;

namespace triador::teste {

ConjuntoExporta::ConjuntoExporta(const fs::path& pasta, std::string v, int n, int itens)
    : versao(std::move(v)) {
    for (int k = 0; k < n; ++k) documentos.push_back(gerador::DocumentoVariado(k, itens, true));
    gerador::OpcoesVolume o;
    o.pasta = pasta;
    o.versao = versao;
    gerado = gerador::GeraVolume(o, documentos);
}

VolumeAberto ConjuntoExporta::Abre() const {
    // A generated set may have no control file; then the Mestre file is the entry point.
    const fs::path entrada = gerado.controle.empty() ? gerado.mestre : gerado.controle;
    ResultadoAbertura r = AbreConjunto(entrada.string(), SeparadoresBrasileiros(), {});
    // A refused opening becomes an exception carrying the opening's text, so a test stops at once.
    if (!r.Feito()) throw std::runtime_error("the set does not open: " + r.Texto());
    return r.valor.volume;
}

fs::path ConjuntoExporta::Caminho(TipoArquivo tipo) const {
    switch (tipo) {
        case TipoArquivo::Mestre:
            return gerado.mestre;
        case TipoArquivo::Item:
            return gerado.item;
        case TipoArquivo::Destinatario:
            return gerado.cadastro;
    }
    // Reached only for a TipoArquivo value outside the three handled cases.
    return {};
}

void ConjuntoExporta::Planta(TipoArquivo tipo, std::int64_t registro, std::string_view campo,
                             std::string_view valor) const {
    for (const CampoLeiaute& f : CamposDoLeiaute(tipo, versao)) {
        if (campo != f.nome) continue;
        // Field positions are inclusive on both ends: a field from 5 to 10 takes exactly 6
        // characters, and any other width is refused.
        if (static_cast<int>(valor.size()) != f.ultima - f.primeira + 1)
            throw std::logic_error("a value of another width for " + std::string(campo));
        std::fstream arquivo(Caminho(tipo), std::ios::in | std::ios::out | std::ios::binary);
        // The offset is (registro - 1) times the line size plus primeira - 1; for example, record
        // 3 with lines of 100 and a field at 5 starts at byte 204.
        arquivo.seekp((registro - 1) * TamanhoLinha(tipo, versao) + f.primeira - 1);
        arquivo.write(valor.data(), static_cast<std::streamsize>(valor.size()));
        return;
    }
    // Reached when the layout of this type and version has no field of that name.
    throw std::logic_error("no field " + std::string(campo));
}

std::vector<std::vector<std::string>> Consulta(const fs::path& banco, const std::string& sql) {
    sqlite3* db = nullptr;
    std::vector<std::vector<std::string>> linhas;
    // sqlite3_open_v2 normally returns a handle even on failure, so the error message can be read
    // and the handle closed.
    if (sqlite3_open_v2(banco.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << banco << ": " << sqlite3_errmsg(db);
        sqlite3_close(db);
        return linhas;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
    } else {
        // The loop ends at the first step that does not return a row.
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::vector<std::string> linha;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const auto* t = sqlite3_column_text(st, c);
                linha.push_back(t ? reinterpret_cast<const char*>(t) : "NULL");
            }
            linhas.push_back(std::move(linha));
        }
    }
    // sqlite3_finalize accepts a null statement, so this also holds on the path where prepare
    // failed.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return linhas;
}

std::string Valor(const fs::path& banco, const std::string& sql) {
    const auto linhas = Consulta(banco, sql);
    // An empty string is returned both when there are no rows and when the first row has no
    // columns.
    return linhas.empty() || linhas.front().empty() ? "" : linhas.front().front();
}

std::vector<std::string> Nomes(const fs::path& pasta) {
    std::vector<std::string> nomes;
    // Only the file name is kept, so the result does not depend on where the folder is.
    for (const auto& e : fs::directory_iterator(pasta)) nomes.push_back(e.path().filename());
    std::sort(nomes.begin(), nomes.end());
    return nomes;
}

}  // namespace triador::teste
