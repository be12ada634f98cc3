/*
 * Builds the yellow heading strips of windows: Faixa gives a single styled label, and FaixaColunas
 * lays one background label across a grid row with a caption label in each column of that row.
 * Both use the same background and caption style strings, and captions are always plain text.
 */
#include "common/FaixaColunas.h"

#include <QGridLayout>
#include <QLabel>

namespace triador {
namespace {

const char* const kFundo = "background-color: #FFFF00;";
const char* const kTitulo = "color: #000080; font-weight: bold;";

}  // namespace

QLabel* Faixa(const QString& texto) {
    auto* faixa = new QLabel(texto);
    faixa->setObjectName(QStringLiteral("faixa"));
    faixa->setTextFormat(Qt::PlainText);
    faixa->setStyleSheet(QString::fromLatin1(kFundo) + QString::fromLatin1(kTitulo) +
                         QStringLiteral(" padding: 1px;"));
    return faixa;
}

void FaixaColunas(QGridLayout* grade, int linha, const QStringList& titulos,
                  Qt::Alignment alinhamento) {
    // The strip behind the captions spans every column, the gaps between them included.
    auto* fundo = new QLabel;
    fundo->setObjectName(QStringLiteral("faixaColunas"));
    fundo->setStyleSheet(QString::fromLatin1(kFundo));
    // Starts at column 0 and spans as many columns as there are captions, e.g. three captions
    // cover columns 0 to 2.
    grade->addWidget(fundo, linha, 0, 1, static_cast<int>(titulos.size()));
    for (int c = 0; c < titulos.size(); ++c) {
        auto* titulo = new QLabel(titulos.at(c));
        titulo->setObjectName(QStringLiteral("tituloColuna"));
        titulo->setTextFormat(Qt::PlainText);
        titulo->setAlignment(alinhamento | Qt::AlignVCenter);
        titulo->setStyleSheet(QString::fromLatin1(kTitulo) + QStringLiteral(" padding: 1px 2px;"));
        grade->addWidget(titulo, linha, c);
    }
}

}  // namespace triador
