#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Status.h"
#include "app/AbreVolume.h"
#include "app/Dialogos.h"
#include "lookup/ConsultaNota.h"

namespace triador {
class ModeloPrincipal;
}

namespace triador::cli {

// Dialogs with no one to answer: file and folder choices are cancelled; every message box is
// kept in order, and printed on standard output as it comes when imprimeNaHora is set.
class DialogosTerminal : public Dialogos {
  public:
    std::vector<std::string> textos;
    bool imprimeNaHora = false;

    std::optional<std::string> EscolheArquivoAbrir(const std::string&, const std::string&,
                                                   const std::string&) override;
    std::optional<std::string> EscolheArquivoSalvar(const std::string&, const std::string&,
                                                    const std::string&,
                                                    const std::string&) override;
    std::optional<std::string> EscolhePasta(const std::string&) override;
    void Erro(const std::string& texto) override { Mostra(texto); }
    void Informacao(const std::string& texto) override { Mostra(texto); }
    void Mensagem(const std::string& texto) override { Mostra(texto); }

    // The first message shown, or empty.
    std::string Primeira() const { return textos.empty() ? std::string() : textos.front(); }

  private:
    void Mostra(const std::string& texto);
};

// CR LF and lone CR as a terminal's line breaks; no break at the end.
std::string QuebrasDeLinha(const std::string& texto);

// A refusal: its text as the dialog shows it, or {"recusa": "..."}. Returns Recusado.
Resultado ImprimeRecusa(const std::string& texto, bool json);

// Opens the set of a control file as the Open command does. On a refusal prints it and returns
// nothing; an Open that stopped without a message (the Mestre file vanished meanwhile) names
// the Mestre file. An unforeseen failure is raised.
std::optional<ResultadoAbertura> AbreOuRecusa(const std::string& controle, bool json);

// Looks a typed number up in an open set as the lookup window does: the document's fields, or
// nothing after printing the refusal (a missing data file, a number outside the set).
std::optional<CamposConsulta> ConsultaOuRecusa(const VolumeAberto& volume, const std::string& nota,
                                               bool json);

// The same through the main window's model, for the commands that still drive it.
bool AbreOuRecusa(ModeloPrincipal& principal, DialogosTerminal& dialogos,
                  const std::string& controle, bool json);

}  // namespace triador::cli
