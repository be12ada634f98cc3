#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "GeradorVolume.h"
#include "common/VolumeAberto.h"
#include "formats/Registros.h"

namespace triador::teste {

// A set of one layout in a folder of its own, of documents from DocumentoVariado.
struct ConjuntoExporta {
    ConjuntoExporta(const std::filesystem::path& pasta, std::string versao, int documentos = 8,
                    int itens = 3);

    // Opened as the Open does: by its control file, or by its Mestre file where there is none.
    VolumeAberto Abre() const;
    std::filesystem::path Caminho(TipoArquivo tipo) const;
    std::string NomeMestre() const { return gerado.mestre.filename().string(); }
    // Writes `valor` over the field of that name of a record (from 1); it has the field's width.
    void Planta(TipoArquivo tipo, std::int64_t registro, std::string_view campo,
                std::string_view valor) const;

    std::string versao;
    std::vector<gerador::DocumentoGerado> documentos;
    gerador::VolumeGerado gerado;
};

// The rows of a query on a database, each value as text and NULL as "NULL".
std::vector<std::vector<std::string>> Consulta(const std::filesystem::path& banco,
                                               const std::string& sql);
// The first value of the first row; "" when there is no row.
std::string Valor(const std::filesystem::path& banco, const std::string& sql);
// The names in a folder, sorted.
std::vector<std::string> Nomes(const std::filesystem::path& pasta);

}  // namespace triador::teste
