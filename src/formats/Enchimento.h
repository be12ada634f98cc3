#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/Registros.h"

namespace triador {

// The filler record that replaces, in the same position, a record of another UF. It keeps a
// few columns of the source record, carries zero amounts and the fixed recipient identity,
// and closes with its own digests. Built once per file kind and layout from a column table.
class Enchimento {
  public:
    Enchimento(TipoArquivo tipo, std::string_view versao);

    // Writes TamanhoLinha bytes to `saida` from the source record `origem` (same length).
    void Monta(const char* origem, char* saida) const;
    std::string Monta(std::string_view origem) const;
    // The same for many records at once; their digests are computed side by side.
    void MontaVarios(const char* const origens[], char* const saidas[], std::size_t n) const;
    int Tamanho() const { return static_cast<int>(modelo_.size()); }

  private:
    void CopiaColunas(const char* origem, char* saida) const;

    struct Copia {
        int coluna, largura;  // same columns in the source and in the filler
    };
    std::string modelo_;  // the constant columns, CR LF included
    std::vector<Copia> copias_;
    int colunaAutDocumento_ = 0;  // 0: none (Mestre only)
    int colunaAutRegistro_ = 0;   // 0: none (the Destinatário filler's digest is fixed text)
};

// The 63 columns that open the Mestre and Destinatário fillers.
inline constexpr std::string_view kIdentidadeEnchimento =
    "00000000000000ISENTO        CONVENIO ICMS 52/05                ";
// Closing text of every Destinatário filler, in both layouts. It is not the digest of the
// filler's columns; sets already delivered carry it, so it stays as it is.
inline constexpr std::string_view kAutenticacaoCadastroEnchimento =
    "4C35D149528B4ACADEC43CFBF667C247";

}  // namespace triador
