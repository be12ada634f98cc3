/*
 * Gives each file type's record length per layout and derives from it the record count,
 * single-record reads and the digests. A line is its characters plus CR LF. The record seal
 * occupies the last 32 characters.
 */
#include "formats/Registros.h"

#include "formats/Md5.h"

namespace triador {

int CaracteresLinha(TipoArquivo tipo, std::string_view versao) {
    if (versao == kVersao2017) {
        switch (tipo) {
            case TipoArquivo::Mestre:
                return 425;
            case TipoArquivo::Item:
                return 331;
            case TipoArquivo::Destinatario:
                return 287;
        }
    }
    // Outside 2017, Item is 254 characters; Mestre and Destinatário are 258 in v_02 and 254
    // otherwise.
    return tipo != TipoArquivo::Item && versao == kVersao02 ? 258 : 254;
}

int TamanhoLinha(TipoArquivo tipo, std::string_view versao) {
    return CaracteresLinha(tipo, versao) + 2;
}

CampoDef CampoAutenticacaoRegistro(TipoArquivo tipo, std::string_view versao) {
    // The seal sits in the last 32 columns. For a 2017 Mestre of 425 characters it starts at 425 -
    // 31 = 394.
    return CampoDef{CaracteresLinha(tipo, versao) - 31, 32};
}

std::int64_t QuantidadeRegistros(std::int64_t tamanhoArquivo, TipoArquivo tipo,
                                 std::string_view versao) {
    // Integer division drops a trailing partial record: a 2017 Item file of 333*10+5 bytes counts
    // 10.
    return tamanhoArquivo / TamanhoLinha(tipo, versao);
}

std::int64_t QuantidadeRegistros(const ArquivoLeitura& arquivo, TipoArquivo tipo,
                                 std::string_view versao) {
    return QuantidadeRegistros(arquivo.Tamanho(), tipo, versao);
}

std::string LeRegistro(const ArquivoLeitura& arquivo, TipoArquivo tipo, std::string_view versao,
                       std::int64_t indice) {
    const int tamanho = TamanhoLinha(tipo, versao);
    std::string linha(static_cast<std::size_t>(tamanho), '\0');
    // A negative index yields an empty string. Otherwise the buffer is resized to the byte count
    // LeEm returns.
    if (indice < 0) return {};
    linha.resize(arquivo.LeEm(indice * tamanho, linha.data(), linha.size()));
    return linha;
}

// Digest of CnpjCpf, Numero, ValorTotal, BCICMS and ICMS, concatenated in that order as stored.
std::string CalculaAutenticacaoDocumento(std::string_view m) {
    std::string texto(Campo(m, Mestre::CnpjCpf));
    texto += Campo(m, Mestre::Numero);
    texto += Campo(m, Mestre::ValorTotal);
    texto += Campo(m, Mestre::BCICMS);
    texto += Campo(m, Mestre::ICMS);
    return MD5HexTexto(texto);
}

std::string CalculaAutenticacaoRegistro(std::string_view conteudo) { return MD5HexTexto(conteudo); }

std::string CalculaAutenticacaoRegistroDaLinha(std::string_view linha, TipoArquivo tipo,
                                               std::string_view versao) {
    const CampoDef aut = CampoAutenticacaoRegistro(tipo, versao);
    // The digest covers column 1 up to the column before the seal, e.g. 1-393 for a 2017 Mestre.
    return CalculaAutenticacaoRegistro(Campo(linha, 1, aut.coluna - 1));
}

}  // namespace triador
