/*
 * Builds reference data for the grouping-totals tests. DocumentosTotais yields documents with
 * discounts, additions, exempt and other amounts, a cancelled document, a cancelled line and a
 * negative line. ConjuntoTotais generates them in a temporary folder and opens the set through its
 * control file or its Mestre file. GruposEsperados computes from the documents what each grouping
 * should report, and GruposDe reshapes the application's TotaisGrupos so the two lists compare
 * directly. Planta overwrites a field in the opened set's files without reopening it.
 */
#include "ConjuntoTotais.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "formats/Registros.h"
#include "opening/AbreDados.h"
#include "support/Arquivos.h"

namespace triador::teste {
namespace {

// Value and base are set equal, and ICMS is value times aliquota over 10000, truncated; for
// example, 10000 at 2500 gives 2500.
gerador::ItemGerado Linha(const char* cfop, const char* classe, int aliquota, std::int64_t valor) {
    gerador::ItemGerado it;
    it.cfop = cfop;
    it.classificacao = classe;
    it.aliquota = aliquota;
    it.valor = it.bcicms = valor;
    it.icms = valor * aliquota / 10000;
    return it;
}

gerador::DocumentoGerado Documento(const char* uf, const char* modelo,
                                   std::vector<gerador::ItemGerado> itens) {
    gerador::DocumentoGerado d;
    d.uf = uf;
    d.modelo = modelo;
    d.itens = std::move(itens);
    return d;
}

}  // namespace

std::vector<gerador::DocumentoGerado> DocumentosTotais() {
    std::vector<gerador::DocumentoGerado> docs;
    // A line of 2000 with 100 of discount; the Mestre groupings count it as 2000 - 100 = 1900.
    gerador::ItemGerado desconto = Linha("5303", "0201", 2500, 2000);
    desconto.descontos = 100;
    gerador::ItemGerado acrescimo = Linha("5307", "0104", 2500, 1500);
    acrescimo.acrescimos = 30;
    docs.push_back(
        Documento("SP", "22", {Linha("5307", "0101", 2500, 10000), desconto, acrescimo}));
    gerador::ItemGerado isenta = Linha("6307", "0101", 1800, 700);
    // An exempt line: its base and ICMS are zeroed and the whole 700 is moved to isentas.
    isenta.bcicms = isenta.icms = 0;
    isenta.isentas = 700;
    docs.push_back(Documento("RJ", "21", {Linha("6307", "0101", 1800, 5000), isenta}));
    gerador::DocumentoGerado cancelado = Documento("SP", "06", {Linha("5258", "0601", 1200, 8000)});
    // Both the document and its only line are cancelled, so it drops out of the Item groupings,
    // and of every Mestre grouping except Situacao.
    cancelado.cancelado = cancelado.itens[0].cancelado = true;
    docs.push_back(cancelado);
    gerador::ItemGerado exterior = Linha("7307", "0101", 0, 3000);
    exterior.bcicms = 0;
    exterior.outros = 3000;
    docs.push_back(Documento("EX", "22", {exterior}));
    gerador::ItemGerado linhaCancelada = Linha("5307", "0101", 2500, 900);
    linhaCancelada.cancelado = true;
    docs.push_back(Documento("SP", "22", {Linha("5307", "0101", 2500, 4000), linhaCancelada}));
    docs.push_back(Documento(
        "MG", "21", {Linha("6307", "0101", 1800, 6000), Linha("6307", "0901", 1800, -2500)}));
    return docs;
}

ConjuntoTotais::ConjuntoTotais(std::string versao_, bool porDados_,
                               std::vector<gerador::DocumentoGerado> documentos_)
    : versao(std::move(versao_)),
      porDados(porDados_ || versao == kVersao2017),
      documentos(std::move(documentos_)) {
    gerador::OpcoesVolume o;
    o.pasta = pasta.Caminho();
    o.versao = versao;
    gerado = gerador::GeraVolume(o, documentos);
    // The constructor opens the set at once. ASSERT_TRUE inside Abre returns only from Abre, so a
    // refused opening leaves volume unassigned while the test is already failed.
    Abre();
}

void ConjuntoTotais::Abre() {
    const auto r = AbreConjunto((porDados ? gerado.mestre : gerado.controle).string(),
                                SeparadoresBrasileiros(), {});
    ASSERT_TRUE(r.Feito()) << r.Texto();
    volume = r.valor.volume;
}

Resultado<TotaisGrupos> ConjuntoTotais::Totaliza(Agrupamento por) const {
    return TotalizaGrupos(volume, por);
}

void ConjuntoTotais::Planta(TipoArquivo tipo, std::int64_t registro, CampoDef campo,
                            std::string_view valor) {
    const std::filesystem::path caminho = volume.Caminho(tipo);
    std::string bytes = LeArquivo(caminho);
    const auto linha = static_cast<std::size_t>(TamanhoLinha(tipo, volume.VersaoLayout));
    // The offset is (registro - 1) times the line size plus coluna - 1. The whole file is read,
    // patched and written back.
    bytes.replace((static_cast<std::size_t>(registro) - 1) * linha + campo.coluna - 1,
                  static_cast<std::size_t>(campo.largura), valor);
    gerador::GravaArquivo(caminho, bytes);
}

std::vector<GrupoEsperado> GruposEsperados(const std::vector<gerador::DocumentoGerado>& documentos,
                                           Agrupamento por) {
    std::map<std::pair<std::string, bool>, GrupoEsperado> grupos;
    std::map<std::string, std::set<std::size_t>> notas;
    for (std::size_t k = 0; k < documentos.size(); ++k) {
        const gerador::DocumentoGerado& d = documentos[k];
        // Groupings defined on the Mestre file sum per document; the others sum per Item line.
        if (Definicao(por).arquivo == TipoArquivo::Mestre) {
            // Cancelled documents appear only in the Situacao grouping, where their key is "S".
            if (d.cancelado && por != Agrupamento::Situacao) continue;
            const std::string chave = por == Agrupamento::UF       ? d.uf
                                      : por == Agrupamento::Modelo ? d.modelo
                                      : d.cancelado                ? "S"
                                                                   : "N";
            // The map key pairs the group with the cancelled flag, so cancelled and active
            // documents never share a group.
            GrupoEsperado& g = grupos[{chave, d.cancelado}];
            g.grupo = chave;
            g.cancelados = d.cancelado;
            ++g.documentos;
            // Every line is counted, cancelled ones included, but only lines that are not
            // cancelled add to the five sums, and the value is net of discounts and additions.
            g.itens += static_cast<std::int64_t>(d.itens.size());
            for (const gerador::ItemGerado& it : d.itens) {
                if (it.cancelado) continue;
                const std::int64_t v[] = {it.valor - it.descontos + it.acrescimos, it.bcicms,
                                          it.icms, it.isentas, it.outros};
                for (std::size_t i = 0; i < std::size(v); ++i) g.valores[i] += v[i];
            }
            continue;
        }
        for (const gerador::ItemGerado& it : d.itens) {
            if (it.cancelado) continue;
            const std::string chave = por == Agrupamento::CFOP ? it.cfop
                                      : por == Agrupamento::Classificacao
                                          ? it.classificacao
                                          : ZerosEsquerda(it.aliquota, 4);
            GrupoEsperado& g = grupos[{chave, false}];
            g.grupo = chave;
            ++g.itens;
            // notas keeps the document indices for each key in a set, so a document counts once
            // per key however many of its lines fall in that key.
            notas[chave].insert(k);
            g.documentos = static_cast<std::int64_t>(notas[chave].size());
            // Here the seven amounts stay separate; value, discounts and additions are not netted
            // as they are in the Mestre groupings.
            const std::int64_t v[] = {it.valor, it.descontos, it.acrescimos, it.bcicms,
                                      it.icms,  it.isentas,   it.outros};
            for (std::size_t i = 0; i < std::size(v); ++i) g.valores[i] += v[i];
        }
    }
    std::vector<GrupoEsperado> lista;
    // The map orders the groups by key and then by the cancelled flag.
    for (auto& [chave, g] : grupos) lista.push_back(g);
    return lista;
}

// gtest uses this to print a group readably when a comparison fails.
void PrintTo(const GrupoEsperado& g, std::ostream* os) {
    *os << "{" << g.grupo << (g.cancelados ? " cancelados" : "") << ": " << g.documentos
        << " documentos, " << g.itens << " itens;";
    for (std::int64_t v : g.valores) *os << " " << v;
    *os << "}";
}

std::vector<GrupoEsperado> GruposDe(const TotaisGrupos& t) {
    std::vector<GrupoEsperado> lista;
    for (const GrupoApurado& g : t.grupos)
        lista.push_back({g.grupo, g.cancelados, g.documentos, g.itens, g.valores});
    return lista;
}

}  // namespace triador::teste
