#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "diagnosis/Coletor.h"
#include "formats/Registros.h"

namespace triador {

// What the checks of single records need to know about their file.
struct ContextoRegistros {
    ContextoRegistros(TipoArquivo tipo, std::string_view versao, std::int64_t primeiraNota,
                      std::int64_t ultimaNota);

    TipoArquivo tipo;
    ArquivoDiagnostico arquivo;
    int tamanho;             // bytes per record, CR LF included
    CampoDef autenticacao;   // AutenticacaoRegistro
    std::string enchimento;  // Destinatário filler columns before its fixed digest text
    std::int64_t primeiraNota, ultimaNota;

    // A Destinatário filler as the extraction writes it (recognised by its fixed columns).
    bool EnchimentoCadastro(const char* registro) const;
    // The document number a finding in this record names; empty when there is none.
    std::string Nota(const char* registro, std::int64_t indice) const;
};

// The checks that look at one record at a time: line ends, record and document digests (eight
// at a time), digit fields and issue dates. `n` whole records of the file from 0-based
// `primeiro`. Returns how many of them do not end in CR LF at their last two bytes.
std::int64_t ChecaRegistros(const ContextoRegistros& c, const char* dados, std::int64_t primeiro,
                            std::int64_t n, Coletor& saida);

// The incomplete last line of a file: `resto` bytes after its `quantidade` whole records.
void ChecaLinhaIncompleta(const ContextoRegistros& c, std::int64_t quantidade, std::int64_t resto,
                          Coletor& saida);

}  // namespace triador
