#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/Status.h"
#include "lookup/ConsultaNota.h"
#include "opening/AbreVolume.h"

namespace triador::cli {

// CR LF and lone CR as a terminal's line breaks; no break at the end.
std::string QuebrasDeLinha(const std::string& texto);

// A name (a file's, a folder's, a path) as text output shows it: bytes 0x00-0x1F and 0x7F,
// and the C1 controls U+0080-U+009F of UTF-8, become U+FFFD, so that a name never sets the
// terminal's title, moves the cursor or splits a line. Other bytes stay as they are.
std::string NomeNoTerminal(std::string_view nome);

// A message that may hold names, line by line through NomeNoTerminal; line breaks as
// QuebrasDeLinha leaves them.
std::string TextoNoTerminal(const std::string& texto);

// "DIGEST  name" and its line end as md5sum writes it, so that md5sum -c reads it back: a name
// with a newline, a carriage return or a backslash has them written "\n", "\r" and "\\", and
// the line starts with a backslash. Other control characters as NomeNoTerminal.
std::string LinhaMd5(std::string_view digest, std::string_view nome);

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

// Opens the set of a control file, or of a data file, as the Open command does. On a refusal
// prints it (also one the window shows in no box) and returns nothing; what the Open says of a
// missing data file goes to standard error. An unforeseen failure is raised.
std::optional<Abertura> AbreOuRecusa(const std::string& arquivo, bool json);
// The same for commands that need a control record: a data file is refused.
std::optional<Abertura> AbreControleOuRecusa(const std::string& controle, bool json);

// Looks a typed number up in an open set as the lookup window does: the document's fields, or
// nothing after printing the refusal (a missing data file, a number outside the set).
std::optional<CamposConsulta> ConsultaOuRecusa(const VolumeAberto& volume, const std::string& nota,
                                               bool json);

}  // namespace triador::cli
