#pragma once

#include <optional>
#include <string>

#include "cli/Status.h"
#include "lookup/ConsultaNota.h"
#include "opening/AbreVolume.h"

namespace triador::cli {

// CR LF and lone CR as a terminal's line breaks; no break at the end.
std::string QuebrasDeLinha(const std::string& texto);

// A refusal: its text as the dialog shows it, or {"recusa": "..."}. Returns Recusado.
Termino ImprimeRecusa(const std::string& texto, bool json);

// A use case that did not go through: its failure raised again (status 4 at the top), its
// refusal printed as ImprimeRecusa does. Nothing when it went through.
template <class Valor>
std::optional<Termino> ImprimeFim(const triador::Resultado<Valor>& r, bool json) {
    if (const Falha* falha = r.Falhou()) falha->Relanca();
    if (const Recusa* recusa = r.Recusado()) return ImprimeRecusa(recusa->texto, json);
    return std::nullopt;
}

// Opens the set of a control file as the Open command does. On a refusal prints it (also one
// the window shows in no box) and returns nothing. An unforeseen failure is raised.
std::optional<Abertura> AbreOuRecusa(const std::string& controle, bool json);

// Looks a typed number up in an open set as the lookup window does: the document's fields, or
// nothing after printing the refusal (a missing data file, a number outside the set).
std::optional<CamposConsulta> ConsultaOuRecusa(const VolumeAberto& volume, const std::string& nota,
                                               bool json);

}  // namespace triador::cli
