#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "diagnosis/Coletor.h"
#include "diagnosis/LeiauteDiagnostico.h"
#include "formats/Registros.h"

namespace triador {

// What a 2017 file name says that its records repeat; empty before 2017.
struct DadosDoNome {
    std::string cnpjEmitente;  // characters 3-16
    std::string periodo;       // AAMM, characters 22-25
};

// What the checks of single records need to know about their file.
struct ContextoRegistros {
    ContextoRegistros(TipoArquivo tipo, std::string_view versao, std::int64_t primeiraNota,
                      std::int64_t ultimaNota, DadosDoNome nome = {});

    TipoArquivo tipo;
    ArquivoDiagnostico arquivo;
    const LeiauteDiagnostico& leiaute;
    int tamanho;             // bytes per record, CR LF included
    CampoDef autenticacao;   // AutenticacaoRegistro
    std::string enchimento;  // Destinatário filler columns before its fixed digest text
    std::int64_t primeiraNota, ultimaNota;
    DadosDoNome nome;

    // A Destinatário filler as the extraction writes it (recognised by its fixed columns).
    bool EnchimentoCadastro(const char* registro) const;
    // The document number a finding in this record names; empty when there is none.
    std::string Nota(const char* registro, std::int64_t indice) const;
};

// The checks that look at one record at a time: line ends, record and document digests (eight
// at a time), digit fields, DataEmissao, and in 2017 the issuer and period against the name. `n`
// whole records of the file from 0-based `primeiro`; only their line ends are checked past the
// first `noLugar` of them, where the fields are no longer in their columns.
void ChecaRegistros(const ContextoRegistros& c, const char* dados, std::int64_t primeiro,
                    std::int64_t n, std::int64_t noLugar, Coletor& saida);

// The record ends in CR LF at its last two bytes: the next one starts where the layout says.
inline bool FimNoLugar(const ContextoRegistros& c, const char* registro) {
    return registro[c.tamanho - 2] == '\r' && registro[c.tamanho - 1] == '\n';
}

// The incomplete last line of a file: `resto` bytes after its `quantidade` whole records.
void ChecaLinhaIncompleta(const ContextoRegistros& c, std::int64_t quantidade, std::int64_t resto,
                          Coletor& saida);

}  // namespace triador
