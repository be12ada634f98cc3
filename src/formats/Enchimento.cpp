/*
 * Builds a filler record from a column table. The constructor walks the segments for the file
 * kind, writing constant text into a template and recording the spans to copy from the source and
 * the columns of up to two MD5 digests. It then checks the template's length against TamanhoLinha.
 * Monta copies the template, overlays the copied spans and writes the digests as uppercase hex.
 * MontaVarios does the same in groups of 64 with MD5Lote.
 */
#include "formats/Enchimento.h"

#include <cstring>
#include <initializer_list>

#include "formats/Erros.h"
#include "formats/Md5.h"
#include "formats/Md5Lote.h"

namespace triador {
namespace {

// Texto is fixed text, Repete a run of one character, Copia a span taken from the source, and the
// two Aut kinds are 32-column digest places.
enum class Tipo { Texto, Repete, Copia, AutDocumento, AutRegistro };

struct Segmento {
    Tipo tipo;
    int largura;
    char caractere = ' ';
    std::string_view texto = {};
};

Segmento Texto(std::string_view t) { return {Tipo::Texto, static_cast<int>(t.size()), ' ', t}; }
Segmento Repete(char c, int n) { return {Tipo::Repete, n, c}; }
Segmento Copia(int n) { return {Tipo::Copia, n}; }  // from the same columns of the source
Segmento AutDocumento() { return {Tipo::AutDocumento, 32}; }
Segmento AutRegistro() { return {Tipo::AutRegistro, 32}; }

// Column by column, before CR LF.
std::vector<Segmento> Colunas(TipoArquivo tipo, bool v02) {
    // Item falls out of the switch to the table after it. v02 widens the blank and zero runs of
    // each layout.
    switch (tipo) {
        case TipoArquivo::Mestre:
            return {Texto(kIdentidadeEnchimento),
                    Copia(6),         // 64-69: UF and the four after it
                    Repete('0', 12),  // 70-81: NumeroReferencia
                    Copia(22),        // 82-103: data, modelo, serie, numero
                    AutDocumento(),   // 104-135
                    Repete('0', 60),  // 136-195: the five amounts
                    Copia(14),        // 196-209: Situacao .. ReferenciaItem
                    Repete(' ', v02 ? 17 : 13),
                    AutRegistro()};
        case TipoArquivo::Destinatario:
            return {Texto(kIdentidadeEnchimento),
                    Repete('_', 45),                        // Logradouro
                    Texto("00000_______________00000000"),  // numero, complemento, CEP
                    Repete('_', 47),                        // Bairro, Municipio, UF
                    Repete('0', v02 ? 12 : 10),
                    Repete('_', v02 ? 31 : 29),
                    Texto(kAutenticacaoCadastroEnchimento)};
        case TipoArquivo::Item:
            break;
    }
    return {Repete('0', 14),  // 1-14: CnpjCpf
            Copia(28),        // 15-42: UF .. Numero
            Texto("0000"),    // 43-46
            Copia(3),         // 47-49: Sequencia
            Repete('_', 50),  Texto("0999______"),
            Repete('0', 103),  // 110-212: the seven amounts and Aliquota
            Copia(10),         // 213-222: Situacao and the nine after it
            AutRegistro()};
}

void EscreveHex(const MD5Digesto& d, char* saida) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < d.size(); ++i) {
        // The high nibble comes first, so the byte 0x3A is written as "3A".
        saida[2 * i] = kHex[d[i] >> 4];
        saida[2 * i + 1] = kHex[d[i] & 0xF];
    }
}

}  // namespace

Enchimento::Enchimento(TipoArquivo tipo, std::string_view versao) {
    // Only an exact match with kVersao02 selects its widths; any other version text takes the
    // other layout.
    const bool v02 = versao == kVersao02;
    for (const Segmento& s : Colunas(tipo, v02)) {
        // This is the 1-based column where the segment starts, recorded for copies and digest
        // places.
        const int coluna = static_cast<int>(modelo_.size()) + 1;
        switch (s.tipo) {
            case Tipo::Texto:
                modelo_ += s.texto;
                break;
            case Tipo::Repete:
                modelo_.append(static_cast<std::size_t>(s.largura), s.caractere);
                break;
            case Tipo::Copia:
                copias_.push_back({coluna, s.largura});
                modelo_.append(static_cast<std::size_t>(s.largura), ' ');
                break;
            case Tipo::AutDocumento:
                colunaAutDocumento_ = coluna;
                modelo_.append(32, ' ');
                break;
            case Tipo::AutRegistro:
                colunaAutRegistro_ = coluna;
                modelo_.append(32, ' ');
                break;
        }
    }
    modelo_ += "\r\n";
    // A table whose widths do not add up to the record length fails here, before any record is
    // written.
    if (Tamanho() != TamanhoLinha(tipo, versao))
        throw ErroTriador("Tabela de colunas do registro de enchimento com tamanho errado");
}

void Enchimento::CopiaColunas(const char* origem, char* saida) const {
    // The whole template, CR LF included, is copied first, and then the copied spans are overlaid
    // on it.
    std::memcpy(saida, modelo_.data(), modelo_.size());
    for (const auto& c : copias_)
        std::memcpy(saida + c.coluna - 1, origem + c.coluna - 1,
                    static_cast<std::size_t>(c.largura));
}

void Enchimento::MontaVarios(const char* const origens[], char* const saidas[],
                             std::size_t n) const {
    // Records go in groups of 64, matching the stack arrays. With n = 130 the groups hold 64, 64
    // and 2.
    constexpr std::size_t kGrupo = 64;
    char textosDoc[kGrupo][59];
    const char* ponteiros[kGrupo];
    MD5Digesto digestos[kGrupo];
    for (std::size_t inicio = 0; inicio < n; inicio += kGrupo) {
        const std::size_t m = std::min(kGrupo, n - inicio);
        char* const* saida = saidas + inicio;
        for (std::size_t i = 0; i < m; ++i) CopiaColunas(origens[inicio + i], saida[i]);
        if (colunaAutDocumento_) {
            for (std::size_t i = 0; i < m; ++i) {
                std::memset(textosDoc[i], '0', 59);
                // This builds the same 59-character text as Monta. Numero is read from the output
                // after the copy, so it comes from the source's copied columns.
                std::memcpy(textosDoc[i] + 14, saida[i] + Mestre::Numero.coluna - 1, 9);
                ponteiros[i] = textosDoc[i];
            }
            MD5Lote(ponteiros, 59, m, digestos);
            for (std::size_t i = 0; i < m; ++i)
                EscreveHex(digestos[i], saida[i] + colunaAutDocumento_ - 1);
        }
        if (colunaAutRegistro_) {
            for (std::size_t i = 0; i < m; ++i) ponteiros[i] = saida[i];
            // The record digest covers every output column before it, the document digest
            // included, so it must be computed after that digest is written.
            MD5Lote(ponteiros, static_cast<std::size_t>(colunaAutRegistro_ - 1), m, digestos);
            for (std::size_t i = 0; i < m; ++i)
                EscreveHex(digestos[i], saida[i] + colunaAutRegistro_ - 1);
        }
    }
}

void Enchimento::Monta(const char* origem, char* saida) const {
    CopiaColunas(origem, saida);
    if (colunaAutDocumento_) {
        // Fourteen zeros (CnpjCpf), Numero (95-103), thirty-six zeros (the first three amounts).
        char texto[59];
        std::memset(texto, '0', sizeof texto);
        std::memcpy(texto + 14, saida + Mestre::Numero.coluna - 1, 9);
        EscreveHex(MD5Texto({texto, sizeof texto}), saida + colunaAutDocumento_ - 1);
    }
    if (colunaAutRegistro_) {
        EscreveHex(MD5Texto({saida, static_cast<std::size_t>(colunaAutRegistro_ - 1)}),
                   saida + colunaAutRegistro_ - 1);
    }
}

std::string Enchimento::Monta(std::string_view origem) const {
    std::string fonte(origem);
    // A short source is padded with blanks to the template's length so the copies never read past
    // it.
    fonte.resize(modelo_.size(), ' ');
    std::string saida(modelo_.size(), ' ');
    Monta(fonte.data(), saida.data());
    return saida;
}

}  // namespace triador
