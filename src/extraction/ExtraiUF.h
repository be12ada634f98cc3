#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/VolumeAberto.h"
#include "formats/Md5Arquivo.h"

namespace triador {

// The progress display of a run (BarradeProgresso): the title Label1, Gauge2 for the record
// passes and, through the channels of ProgressoArquivo, Gauge3 to Gauge5 for the digests of
// the new Mestre, Item and Destinatário files. Called on the caller's thread only.
class PainelExtracao : public ProgressoArquivo {
  public:
    // Busy cursor, panel visible, Label1 := titulo, Gauge2 := 0.
    virtual void Mostra(const std::string& titulo) = 0;
    virtual void Geracao(std::int64_t maximo, std::int64_t feito) = 0;
    // Gauges to 0, panel hidden, normal cursor.
    virtual void Esconde() = 0;
};

struct ResultadoExtracao {
    enum class Situacao { Extraida, Recusada, SemMestre };
    Situacao situacao = Situacao::SemMestre;
    std::string mensagem;            // the refusal, for an error box
    std::filesystem::path controle;  // the new control file, when extracted
    std::string registro;            // its 797-character record
};

inline constexpr std::string_view kRecusaEmitente =
    "Não é possível gerar os arquivos do Convênio ICMS 52/05 para a UF de localização do "
    "emissor!";

// Writes the extracted set of one UF into the destination folder: new Mestre, Destinatário
// and Item files with the UF's records copied and fillers elsewhere, and the 908-byte
// extraction control file. The four files appear under their final names only when all are
// complete, the control file last. Refusals come back as results; failures are raised.
ResultadoExtracao ExtraiUF(const VolumeAberto& volume, std::string_view uf, std::string_view rotulo,
                           std::string_view destino, PainelExtracao* painel);

}  // namespace triador
