#pragma once

#include <optional>
#include <string>

#include "common/Resultado.h"

namespace triador {

// Every dialog a window model may show. Texts are UTF-8 and exact: CR characters stand for
// line breaks as the messages quote them. The Qt implementation shows QMessageBox and
// QFileDialog; tests use a scripted fake that records every message.
class Dialogos {
  public:
    virtual ~Dialogos() = default;
    // Filters are given in the "Descrição (*.x)|*.x|..." form. The file dialogs start in
    // `pasta` (empty: wherever the platform starts them).
    virtual std::optional<std::string> EscolheArquivoAbrir(const std::string& titulo,
                                                           const std::string& filtro,
                                                           const std::string& pasta) = 0;
    virtual std::optional<std::string> EscolheArquivoSalvar(const std::string& titulo,
                                                            const std::string& filtro,
                                                            const std::string& nomeProposto,
                                                            const std::string& pasta) = 0;
    virtual std::optional<std::string> EscolhePasta(const std::string& inicial) = 0;
    virtual void Erro(const std::string& texto) = 0;        // error icon, OK
    virtual void Informacao(const std::string& texto) = 0;  // information icon, OK
    // An information box that also offers to open `pasta` (where files were written); a plain
    // information box where nothing can open a folder.
    virtual void InformacaoPasta(const std::string& texto, const std::string& pasta) {
        (void)pasta;
        Informacao(texto);
    }
    virtual void Mensagem(const std::string& texto) = 0;  // plain box, application title, OK
};

// A refusal in the box of its kind.
void MostraRecusa(Dialogos& dialogos, const Recusa& recusa);

// How a use case ended, shown the one way: a refusal in the box of its kind; a failure raised
// again, for the window's top-level handler (it restores the cursor and shows the error box).
template <class Valor>
void MostraFim(Dialogos& dialogos, const Resultado<Valor>& resultado) {
    if (const Recusa* recusa = resultado.Recusado()) MostraRecusa(dialogos, *recusa);
    if (const Falha* falha = resultado.Falhou()) falha->Relanca();
}

}  // namespace triador
