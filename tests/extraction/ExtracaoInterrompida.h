#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>

#include "common/VolumeAberto.h"
#include "extraction/ArquivoSaida.h"

namespace triador::teste {

// Where a run in a child process is killed (SIGKILL), as a kill or a power cut would stop it.
struct Morte {
    std::size_t naTroca = 0;  // just before this rename of the final step (0 for the first)
    bool naCopia = false;     // instead, at the first progress of the record copy
    ModoTemporario temporario = ModoTemporario::SemNome;
};

// Extracts `uf` into `destino` in a child process killed where `morte` says; true when the
// child died of that kill.
bool ExtraiEMorre(const VolumeAberto& volume, const std::string& uf,
                  const std::filesystem::path& destino, const Morte& morte);

// Every entry of a folder with its bytes; nothing for a folder that is not there.
std::map<std::string, std::string> Conteudo(const std::filesystem::path& pasta);

// The hidden entries of a folder: what a run of ours may have left there.
std::map<std::string, std::string> Ocultos(const std::filesystem::path& pasta);

}  // namespace triador::teste
