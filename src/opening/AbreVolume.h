#pragma once

#include <exception>
#include <optional>
#include <string>

#include "opening/CamposPrincipal.h"
#include "common/Recusa.h"
#include "common/VolumeAberto.h"
#include "formats/Campos.h"

namespace triador {

// What an Open gives: the new open set and the display fields as it left them, whether it
// went through and, when it stopped, why.
struct ResultadoAbertura {
    VolumeAberto volume;
    CamposPrincipal campos;        // the fields given, with those the Open filled before stopping
    bool aberto = false;           // every check passed: the commands of an open set come on
    std::optional<Recusa> recusa;  // the box that stopped it
    std::exception_ptr falha;      // an unforeseen failure: unreadable file, bad number
};

// Opens the set of a control file: the control record and its seals, the summary fields, the
// data-file checks and layout, the model and series of the first invoice. `campos` are the
// fields shown before; a stopped Open leaves those it had not reached as they were. A Mestre
// file gone before its first record is read stops the Open with "não encontrado" in
// EdValMestre and no box.
ResultadoAbertura AbreVolume(const std::string& caminho, const Separadores& separadores,
                             CamposPrincipal campos);

// The three issuer lines of an open set as the main window shows them: name, address, IE
// and CNPJ (UTF-8).
struct TextosEmitente {
    std::string emitente, endereco, inscricao;
};
TextosEmitente Emitente(const VolumeAberto& volume);

}  // namespace triador
