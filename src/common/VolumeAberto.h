#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/Arquivo.h"
#include "formats/Registros.h"
#include "formats/Totais.h"

namespace triador {

// The open volume set, owned by the main window's model and overwritten by each Open.
struct VolumeAberto {
    std::string PastaVolume;       // folder of the control file, with its trailing separator
    std::string NomeControle;      // empty for a set opened by its data files
    std::string RegistroControle;  // the first 797 bytes of the control file

    // A set opened by one of its data files, without a control record: the three names are
    // those found beside it (empty for a file that is not there), NomeEntrada the file given.
    bool porDados = false;
    std::string nomesDados[3];
    std::string NomeEntrada;
    // The issuer as the data files tell it: UF from the name, CNPJ from a 33-character name or
    // the 2017 Mestre record.
    std::string ufDados, cnpjDados;

    bool mestreInformado = false;  // the name field is not 15 blanks
    bool itemInformado = false;
    bool cadastroInformado = false;

    std::int64_t primeiraNota = 0;  // strict reads of columns 337-345 and 346-354
    std::int64_t ultimaNota = 0;

    // Lenient reads, in centavos as stored.
    TotaisMestre<double> totaisMestre;
    TotaisItem<double> totaisItem;
    std::int64_t qtdeMestre = 0, qtdeItem = 0, qtdeCadastro = 0;

    std::string PeriodoReferencia;  // characters 6-9 of the Mestre name
    std::string VersaoLayout;       // "v_01", "v_02", "2017" or empty
    // Characters of a line before CR LF: 254, 258, or under "2017" 425, 331 and 287; 0 unknown.
    int linhaMestre = 0, linhaCadastro = 0, linhaItem = 0;
    std::int64_t tamanhoMestre = 0, tamanhoCadastro = 0, tamanhoItem = 0;
    // The data files as the last confirmed validation read them, by TipoArquivo; not taken
    // before one. The extraction reads only files that still match.
    MarcaArquivo validado[3] = {};

    // The name from the control record (columns 425, 621, 676), or the data file found.
    std::string NomeArquivo(TipoArquivo tipo) const;
    // The name that labels the set: its control file, or the data file given.
    const std::string& NomeConjunto() const { return porDados ? NomeEntrada : NomeControle; }
    // Validation and extraction need a control record.
    bool TemControle() const { return !porDados && !NomeControle.empty(); }
    bool Informado(TipoArquivo tipo) const;
    // PastaVolume + name: where every command looks for the data files.
    std::filesystem::path Caminho(TipoArquivo tipo) const;
    std::filesystem::path CaminhoControle() const;
    // The control file and the three data files (those found, for a set opened by its data
    // files): what no output may replace. Empty when no set is open.
    std::vector<std::filesystem::path> Arquivos() const;
};

}  // namespace triador
