#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace triador::cli {

// A UTF-8 text as a quoted JSON string: quotes, backslashes and control characters escaped;
// bytes that are not valid UTF-8 become U+FFFD so that the output stays valid.
std::string JsonTexto(std::string_view utf8);

// Whether every byte belongs to a valid UTF-8 sequence (no overlong form, no surrogate).
bool Utf8Valido(std::string_view texto);

// The bytes in lower-case hexadecimal, two digits each: "41e9" for "A" and Latin-1 "é".
std::string Hexadecimal(std::string_view bytes);

// Writes one JSON value to a stream, placing the commas itself:
//   EscritorJson j(std::cout);
//   j.AbreObjeto().Chave("recusa").Valor(texto).FechaObjeto();
class EscritorJson {
  public:
    explicit EscritorJson(std::ostream& saida);

    EscritorJson& AbreObjeto();
    EscritorJson& FechaObjeto();
    EscritorJson& AbreLista();
    EscritorJson& FechaLista();
    EscritorJson& Chave(std::string_view nome);

    EscritorJson& Valor(std::string_view texto);
    EscritorJson& Valor(const char* texto) { return Valor(std::string_view(texto)); }
    EscritorJson& Valor(const std::string& texto) { return Valor(std::string_view(texto)); }
    EscritorJson& Valor(std::int64_t numero);
    EscritorJson& Valor(int numero) { return Valor(static_cast<std::int64_t>(numero)); }
    EscritorJson& Valor(double numero);
    EscritorJson& Valor(bool logico);
    EscritorJson& Nulo();

    // Chave(nome).Valor(valor).
    template <typename T>
    EscritorJson& Par(std::string_view nome, const T& valor) {
        return Chave(nome).Valor(valor);
    }

  private:
    void AntesDeValor();
    std::ostream& saida_;
    std::vector<bool> primeiro_;  // one entry per open object or list
    bool depoisDeChave_ = false;
};

}  // namespace triador::cli
