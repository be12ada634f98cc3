/*
 * Builds sets for the diagnosis tests. It generates documents into a temporary folder and opens
 * the set through ModeloPrincipal, as the Open command does. Records are fixed-length, so Registro
 * and Grava find one at (registro - 1) times the layout's line length. Planta reads a record,
 * writes a field, reseals the record and writes it back. Diagnostica runs the diagnosis on the
 * opened volume.
 */
#include "ConjuntoDiagnostico.h"

#include <gtest/gtest.h>

#include "app/ModeloPrincipal.h"
#include "formats/Registros2017.h"
#include "support/Arquivos.h"
#include "support/DialogosFalsos.h"

namespace triador::teste {

std::vector<gerador::DocumentoGerado> DocumentosDiagnostico() {
    std::vector<gerador::DocumentoGerado> docs(5);
    const char* ufs[] = {"SP", "RJ", "SP", "MG", "SP"};
    for (std::size_t k = 0; k < docs.size(); ++k) {
        docs[k].uf = ufs[k];
        docs[k].razaoSocial = "CLIENTE " + std::to_string(k);
        // Line counts are 1, 2, 3, 1, 2 for documents 0 to 4.
        docs[k].itens.resize(1 + k % 3);
        for (std::size_t j = 0; j < docs[k].itens.size(); ++j) {
            gerador::ItemGerado& it = docs[k].itens[j];
            it.valor = 1000 + static_cast<std::int64_t>(k * 100 + j);
            it.descontos = j == 1 ? 30 : 0;
            it.acrescimos = j == 2 ? 12 : 0;
            it.bcicms = it.valor;
            // Integer division truncates: 1201 * 18 / 100 = 216.
            it.icms = it.valor * 18 / 100;
            it.isentas = static_cast<std::int64_t>(j);
            it.outros = static_cast<std::int64_t>(k);
        }
    }
    // Document 3, the fourth, is cancelled together with all its lines.
    docs[3].cancelado = true;
    for (auto& it : docs[3].itens) it.cancelado = true;
    // Document 2 has three lines, and only the second is cancelled.
    docs[2].itens[1].cancelado = true;  // a cancelled line of a document that counts
    return docs;
}

namespace {

gerador::OpcoesVolume Versao(std::string versao) {
    gerador::OpcoesVolume o;
    o.versao = std::move(versao);
    return o;
}

}  // namespace

ConjuntoDiagnostico::ConjuntoDiagnostico(std::vector<gerador::DocumentoGerado> documentos,
                                         std::string versao, bool porDados)
    : ConjuntoDiagnostico(Versao(std::move(versao)), std::move(documentos), porDados) {}

ConjuntoDiagnostico::ConjuntoDiagnostico(gerador::OpcoesVolume o,
                                         std::vector<gerador::DocumentoGerado> documentos,
                                         bool porDados) {
    // The generator writes into this test's own temporary folder, so sets never share files.
    o.pasta = pasta.Caminho();
    gerado = gerador::GeraVolume(o, std::move(documentos));
    // A 2017 set, or one asked to open by data, is opened by its Mestre file; any other set is
    // opened by its control file.
    Abre(porDados || o.versao == kVersao2017 ? gerado.mestre : gerado.controle);
}

void ConjuntoDiagnostico::Abre(const std::filesystem::path& arquivo) {
    // The fake dialogs let the model open the set without showing a window.
    DialogosFalsos dialogos;
    ModeloPrincipal principal(dialogos, SeparadoresBrasileiros());
    EXPECT_TRUE(principal.Abre(arquivo.string()));
    // The opened volume is copied out before the model is destroyed.
    volume = principal.volume;
}

std::string ConjuntoDiagnostico::Registro(TipoArquivo tipo, std::int64_t registro) const {
    const auto t = static_cast<std::size_t>(TamanhoLinha(tipo, volume.VersaoLayout));
    // For example, with a line length of 100, record 3 is the 100 bytes starting at offset 200.
    return LeArquivo(Caminho(tipo)).substr(static_cast<std::size_t>(registro - 1) * t, t);
}

void ConjuntoDiagnostico::Grava(TipoArquivo tipo, std::int64_t registro, const std::string& linha) {
    std::string tudo = LeArquivo(Caminho(tipo));
    const auto t = static_cast<std::size_t>(TamanhoLinha(tipo, volume.VersaoLayout));
    // linha must have the line length, or every later record would shift.
    tudo.replace(static_cast<std::size_t>(registro - 1) * t, t, linha);
    gerador::GravaArquivo(Caminho(tipo), tudo);
}

void ConjuntoDiagnostico::Planta(TipoArquivo tipo, std::int64_t registro, CampoDef campo,
                                 std::string_view valor, bool sela) {
    std::string linha = Registro(tipo, registro);
    gerador::Escreve(linha, campo, valor);
    // Without sealing, the changed field would also break the record's digests and add findings of
    // its own.
    if (sela) SelaLinha(linha, tipo, volume.VersaoLayout, campo);
    Grava(tipo, registro, linha);
}

ResultadoDiagnostico ConjuntoDiagnostico::Diagnostica() const {
    return DiagnosticaVolume(volume, SeparadoresBrasileiros());
}

std::vector<std::string> Achados(const ResultadoDiagnostico& r) {
    std::vector<std::string> a;
    for (const ResultadoVerificacao& v : r.verificacoes)
        for (const Ocorrencia& o : v.ocorrencias)
            a.push_back(std::string(Definicao(v.verificacao).codigo) + ":" +
                        NomeArquivo(o.arquivo) + ":" + std::to_string(o.registro));
    return a;
}

void SelaLinha(std::string& linha, TipoArquivo tipo, std::string_view versao, CampoDef mantido) {
    // The Mestre document digest is written first, so the record digest computed below covers its
    // new value. It is skipped when it is the field being planted.
    if (tipo == TipoArquivo::Mestre && mantido.coluna != Mestre::AutenticacaoDocumento.coluna)
        gerador::Escreve(linha, Mestre::AutenticacaoDocumento,
                         versao == kVersao2017 ? CalculaAutenticacaoDocumento2017(linha)
                                               : CalculaAutenticacaoDocumento(linha));
    const CampoDef aut = CampoAutenticacaoRegistro(tipo, versao);
    // When the planted field is the record digest itself, it is left as written.
    if (mantido.coluna == aut.coluna) return;
    // The record digest covers the bytes before its own field; columns are 1-based, hence coluna -
    // 1.
    gerador::Escreve(linha, aut,
                     CalculaAutenticacaoRegistro(std::string_view(linha).substr(
                         0, static_cast<std::size_t>(aut.coluna - 1))));
}

}  // namespace triador::teste
