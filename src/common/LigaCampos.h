#pragma once

#include <QLineEdit>
#include <QWidget>
#include <concepts>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "common/CampoNomeado.h"

namespace triador {

// A display field's UTF-8 text into its widget, shown from its first character.
void EscreveCampo(QLineEdit& campo, const std::string& texto);

// The QLineEdit under `janela` that carries `nome`; nullptr when there is none.
QLineEdit* CampoDaJanela(const QWidget& janela, const char* nome);

// Raises std::logic_error naming the fields of `janela` that no widget carries; nothing when
// `faltam` is empty.
void ExigeCampos(const QWidget& janela, const std::vector<std::string>& faltam);

// A model's named fields bound once to the QLineEdits under a window that carry their names.
// A name no widget carries is a fault of the window: the binding raises std::logic_error
// naming every such field, so a misspelt name never leaves a field blank unnoticed.
template <class Campos, class Valor = std::string>
class LigaCampos {
  public:
    struct Ligado {
        const char* nome;
        Valor Campos::*membro;
        QLineEdit* widget;
    };

    explicit LigaCampos(const QWidget& janela) : LigaCampos(janela, Campos::Nomeados()) {}
    LigaCampos(const QWidget& janela, std::span<const CampoNomeado<Campos, Valor>> nomeados) {
        std::vector<std::string> faltam;
        for (const auto& c : nomeados) {
            if (QLineEdit* ed = CampoDaJanela(janela, c.nome))
                ligados_.push_back({c.nome, c.membro, ed});
            else
                faltam.emplace_back(c.nome);
        }
        ExigeCampos(janela, faltam);
    }

    const std::vector<Ligado>& Ligados() const { return ligados_; }

    // Every text field into its widget.
    void Mostra(const Campos& campos) const requires std::same_as<Valor, std::string> {
        for (const Ligado& l : ligados_) EscreveCampo(*l.widget, campos.*l.membro);
    }

  private:
    std::vector<Ligado> ligados_;
};

}  // namespace triador
