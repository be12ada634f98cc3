/*
 * Computes and checks the control record's seals. The first is an MD5 of columns 1-765, compared
 * upper-case with columns 766-797. The second is a six-character code taken from an MD5 of the
 * three version characters interleaved with the three file digests. The receipt number is
 * formatted from that code and the version characters.
 */
#include "formats/RegistroControle.h"

#include "formats/Md5.h"

namespace triador {

std::string Maiusculas(std::string_view texto) {
    std::string saida(texto);
    for (char& c : saida)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return saida;
}

std::string AutenticacaoRegistro(std::string_view registro) {
    return MD5HexTexto(Campo(registro, 1, Controle::kColunasAutenticadas));
}

ResultadoAutenticacao ConfereAutenticacao(std::string_view registro) {
    ResultadoAutenticacao r;
    r.calculado = AutenticacaoRegistro(registro);
    // A record shorter than 797 characters is reported as not authentic, yet calculado is still
    // filled in.
    r.autentico = registro.size() >= Controle::kTamanho &&
                  Maiusculas(Campo(registro, Controle::Autenticacao)) == r.calculado;
    return r;
}

std::string CodigoControle(char c724, char c725, char c726, std::string_view chaveMestre,
                           std::string_view chaveItem, std::string_view chaveCadastro) {
    std::string texto;
    texto.reserve(99);
    // Order is column 726, Mestre digest, 725, Item digest, 724, Cadastro digest. Upper-casing the
    // digests makes lower-case hex yield the same code.
    texto += c726;
    texto += Maiusculas(chaveMestre);
    texto += c725;
    texto += Maiusculas(chaveItem);
    texto += c724;
    texto += Maiusculas(chaveCadastro);
    const std::string h = MD5HexTexto(texto);
    // Picks the hex characters at 0-based positions 6, 10, 12, 16, 18 and 22 of the 32-digit
    // digest.
    return {h[6], h[10], h[12], h[16], h[18], h[22]};
}

std::string CodigoControleDoRegistro(std::string_view r) {
    const std::string_view v = Campo(r, Controle::Versao);
    // A version character beyond the field's text becomes '\0'.
    const auto c = [&](std::size_t i) { return i < v.size() ? v[i] : '\0'; };
    return CodigoControle(c(0), c(1), c(2), Campo(r, Controle::ChaveMestre),
                          Campo(r, Controle::ChaveItem), Campo(r, Controle::ChaveCadastro));
}

std::string NumeroControleRecibo(std::string_view codigo, char c724, char c725, char c726) {
    std::string n(Campo(codigo, 1, 3));
    n += '.';
    n += Campo(codigo, 4, 3);
    n += '-';
    n += c724;
    n += '.';
    n += c725;
    n += c726;
    return n;
}

bool NomeInformado(std::string_view nome) {
    // Empty text also counts as not informed.
    return nome.find_first_not_of(' ') != std::string_view::npos;
}

}  // namespace triador
