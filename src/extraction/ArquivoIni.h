#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace triador {

// A settings file with the rules of Windows profile files: sections and keys matched without
// regard to case, values as text, Windows-1252 on disk. Names and values cross this class as
// UTF-8. Every write goes to the file at once; lines the program does not know stay as they
// are, and a new key goes to the end of its section (a new section to the end of the file).
class ArquivoIni {
  public:
    // Reads the file when it exists; a missing file is an empty one.
    explicit ArquivoIni(std::filesystem::path caminho);

    std::optional<std::string> Le(std::string_view secao, std::string_view chave) const;
    std::string LeTexto(std::string_view secao, std::string_view chave,
                        std::string_view padrao) const;
    // Any whole number other than 0 is true ("0x" marks hexadecimal); missing, empty or not a
    // number gives the default.
    bool LeBooleano(std::string_view secao, std::string_view chave, bool padrao) const;

    // Raises ErroArquivo "Unable to write to <path>" when the file cannot be written.
    void Escreve(std::string_view secao, std::string_view chave, std::string_view valor);
    void EscreveBooleano(std::string_view secao, std::string_view chave, bool valor);

    const std::filesystem::path& Caminho() const { return caminho_; }

  private:
    std::filesystem::path caminho_;
    std::vector<std::string> linhas_;  // Windows-1252, without line endings

    void Grava() const;
};

// The whole-number reading of profile booleans: decimal or "0x" hexadecimal, optional sign.
std::optional<long long> InteiroDePerfil(std::string_view texto);

}  // namespace triador
