/*
 * Builds the header row of a grid: first a yellow label spanning every column, then one plain-text
 * caption per title in its own column of that row, each with the given horizontal alignment and
 * centred vertically.
 */
#include "app/FaixaColunas.h"

#include <QGridLayout>
#include <QLabel>

namespace triador {

void FaixaColunas(QGridLayout* grade, int linha, const QStringList& titulos,
                  Qt::Alignment alinhamento) {
    // The strip behind the captions spans every column, the gaps between them included.
    auto* fundo = new QLabel;
    fundo->setObjectName(QStringLiteral("faixaColunas"));
    fundo->setStyleSheet(QStringLiteral("background-color: #FFFF00;"));
    // With three titles, the strip covers columns 0 to 2 of row linha.
    grade->addWidget(fundo, linha, 0, 1, static_cast<int>(titulos.size()));
    for (int c = 0; c < titulos.size(); ++c) {
        auto* titulo = new QLabel(titulos.at(c));
        titulo->setObjectName(QStringLiteral("tituloColuna"));
        titulo->setTextFormat(Qt::PlainText);
        titulo->setAlignment(alinhamento | Qt::AlignVCenter);
        titulo->setStyleSheet(
            QStringLiteral("color: #000080; font-weight: bold; padding: 1px 2px;"));
        grade->addWidget(titulo, linha, c);
    }
}

}  // namespace triador
