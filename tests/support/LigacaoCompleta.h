#pragma once

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QWidget>
#include <set>
#include <string>

#include "common/LigaCampos.h"

namespace triador::teste {

// A window's binding covers its fields both ways: every field of the model is bound to a
// QLineEdit of the window that carries its name, and every QLineEdit named for a field
// ("Ed...") is one of them.
template <class Campos, class Valor>
void ConfereLigacao(const QWidget& janela, const LigaCampos<Campos, Valor>& ligacao) {
    std::set<std::string> ligados;
    std::set<const QLineEdit*> widgets;
    for (const auto& l : ligacao.Ligados()) {
        ASSERT_NE(l.widget, nullptr) << l.nome;
        EXPECT_EQ(l.widget->objectName().toStdString(), l.nome);
        EXPECT_TRUE(janela.isAncestorOf(l.widget)) << l.nome;
        EXPECT_TRUE(ligados.insert(l.nome).second) << l.nome << " bound twice";
        widgets.insert(l.widget);
    }
    for (const auto& c : Campos::Nomeados())
        EXPECT_TRUE(ligados.contains(c.nome)) << c.nome << " is not bound";
    for (const QLineEdit* ed : janela.findChildren<QLineEdit*>()) {
        const std::string nome = ed->objectName().toStdString();
        if (nome.starts_with("Ed")) {
            EXPECT_TRUE(widgets.contains(ed)) << nome << " is not bound";
        }
    }
}

}  // namespace triador::teste
