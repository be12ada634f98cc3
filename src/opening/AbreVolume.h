#pragma once

#include <optional>
#include <string>

#include "common/Resultado.h"
#include "common/VolumeAberto.h"
#include "formats/Campos.h"
#include "opening/CamposPrincipal.h"

namespace triador {

// What an Open gives: the new open set and the display fields as it left them. It is refused
// with the box that stopped it; an Open that found its Mestre file gone before reading it
// shows "não encontrado" in EdValMestre and a refusal in no box (TipoCaixa::Nenhuma); a file
// that cannot be read or a number that is not one is a failure.
struct Abertura {
    VolumeAberto volume;
    CamposPrincipal campos;  // the fields given, with those the Open filled before stopping
    std::string aviso;       // said once though the Open went through (a data file not found)
};
using ResultadoAbertura = Resultado<Abertura>;

// Opens the set of a control file: the control record and its seals, the summary fields, the
// data-file checks and layout, the model and series of the first invoice. `campos` are the
// fields shown before; a stopped Open leaves those it had not reached as they were.
ResultadoAbertura AbreVolume(const std::string& caminho, const Separadores& separadores,
                             CamposPrincipal campos);

// The three issuer lines of an open set as the main window shows them: name, address, IE
// and CNPJ (UTF-8). A set opened by its data files has no name, its UF and, where the files
// tell it, its CNPJ.
struct TextosEmitente {
    std::string emitente, endereco, inscricao;
};
TextosEmitente Emitente(const VolumeAberto& volume);

}  // namespace triador
