#pragma once

#include <string>
#include <vector>

#include "GeradorVolume.h"
#include "common/VolumeAberto.h"
#include "diagnosis/DiagnosticaVolume.h"
#include "support/PastaTemporaria.h"

namespace triador::teste {

// Five documents in SP, RJ and MG with one to three lines; the fourth is cancelled.
std::vector<gerador::DocumentoGerado> DocumentosDiagnostico();

// A consistent set, opened as the Open command opens it, whose records a test can rewrite.
// `porDados` opens it by its Mestre file, as a 2017 set always is.
struct ConjuntoDiagnostico {
    explicit ConjuntoDiagnostico(
        std::vector<gerador::DocumentoGerado> documentos = DocumentosDiagnostico(),
        std::string versao = "v_02", bool porDados = false);
    // The same from the generator's options; the set goes to its own folder.
    ConjuntoDiagnostico(gerador::OpcoesVolume opcoes,
                        std::vector<gerador::DocumentoGerado> documentos, bool porDados);

    std::filesystem::path Caminho(TipoArquivo tipo) const { return volume.Caminho(tipo); }
    // Record `registro` (1-based) with its CR LF.
    std::string Registro(TipoArquivo tipo, std::int64_t registro) const;
    void Grava(TipoArquivo tipo, std::int64_t registro, const std::string& linha);
    // Writes a field of a record; `sela` recomputes the record's other digests so that only
    // the planted fault remains.
    void Planta(TipoArquivo tipo, std::int64_t registro, CampoDef campo, std::string_view valor,
                bool sela = true);
    ResultadoDiagnostico Diagnostica() const;
    // Opens the set again, by this file, as the Open command does.
    void Abre(const std::filesystem::path& arquivo);

    PastaTemporaria pasta;
    gerador::VolumeGerado gerado;
    VolumeAberto volume;
};

// "CODIGO:arquivo:registro" of every kept finding, check by check.
std::vector<std::string> Achados(const ResultadoDiagnostico& r);

// The digests of a line recomputed by its layout's rules (AutenticacaoDocumento too for
// Mestre), all but `mantido`.
void SelaLinha(std::string& linha, TipoArquivo tipo, std::string_view versao,
               CampoDef mantido = {0, 0});

}  // namespace triador::teste
