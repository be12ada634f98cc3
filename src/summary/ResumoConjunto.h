#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "common/VolumeAberto.h"
#include "formats/Progresso.h"
#include "formats/Registros.h"
#include "formats/Totais.h"

namespace triador {

// The bars of a summary run, one per data file: its digest, in bytes (tens of bytes for Item).
enum class BarraResumo { Mestre, Item, Destinatario };
inline constexpr int kBarrasResumo = 3;

// One data file: name, record count, size and digest.
struct ArquivoResumo {
    TipoArquivo tipo = TipoArquivo::Mestre;
    std::string nome;  // as on disk, or as the control record has it
    std::int64_t registros = 0;
    std::int64_t bytes = -1;  // -1 where unknown (the control record does not say)
    std::string md5;          // upper-case hexadecimal
};

// The number and the emission date (AAAAMMDD) of a document, as written.
struct PontaNumeracao {
    std::string numero, emissao;
};

// The figures of a set: read from its data files, or as its control record declares them.
struct FigurasConjunto {
    std::vector<ArquivoResumo> arquivos;  // Mestre, Item, Destinatário: those there
    std::int64_t documentos = 0, cancelados = 0;
    PontaNumeracao primeiro, ultimo;  // empty without documents
    TotaisMestre<double> mestre;      // centavos, records not cancelled
    TotaisItem<double> item;
    bool temItem = false;  // there are Item totals (an Item file)

    const ArquivoResumo* Arquivo(TipoArquivo tipo) const;
};

struct ResumoConjunto {
    std::string conjunto;  // the name of the file the set was opened by
    std::string leiaute;   // "v_01", "v_02" or "2017"
    std::string periodo;   // AAMM
    FigurasConjunto calculado;
    std::optional<FigurasConjunto> controle;  // a set opened by its control file
};

// Reads each data file of the open set once: its count, size and digest, and from the Mestre
// and Item files the sums of the records not cancelled, as the validation sums them (a "-" in
// an amount's first column makes it negative). The Item file is read on a second thread while
// the Mestre and Destinatário files are read on this one. An Item or Destinatário file that is
// not there is left out; a missing Mestre file, a file that cannot be read or an amount that is
// not a number raises its error; a stop request raises ExecucaoCancelada.
ResumoConjunto ResumeConjunto(const VolumeAberto& volume, Progresso* progresso = nullptr,
                              std::stop_token parar = {});

// What the control record of the open set declares.
FigurasConjunto FigurasDoControle(const VolumeAberto& volume);

// "AAAA-MM-DD" of eight digits AAAAMMDD; any other text as it is (UTF-8).
std::string DataIso(std::string_view aaaammdd);

// How the files are named in what the program shows: "Mestre", "Item", "Destinatário".
const char* NomeTipo(TipoArquivo tipo);

}  // namespace triador
