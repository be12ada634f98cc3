/*
 * Builds the modal About dialog: an information icon on the left, and on the right a sunken frame
 * of centred text lines, two more lines below it and a centred default OK button that accepts.
 * Linha makes each line a centred plain-text label, enlarged by aumento points and, when destaque
 * is set, bold and italic.
 */
#include "app/TfrmSobre.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace triador {
namespace {

QLabel* Linha(const QString& texto, int aumento = 0, bool destaque = false) {
    auto* rotulo = new QLabel(texto);
    rotulo->setAlignment(Qt::AlignHCenter);
    rotulo->setTextFormat(Qt::PlainText);
    // Labels with neither option keep the style's font untouched.
    if (aumento || destaque) {
        QFont f = rotulo->font();
        f.setPointSize(f.pointSize() + aumento);
        f.setBold(destaque);
        f.setItalic(destaque);
        rotulo->setFont(f);
    }
    return rotulo;
}

}  // namespace

TfrmSobre::TfrmSobre(QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("frmSobre"));
    setWindowTitle(QStringLiteral("Sobre o aplicativo"));
    setModal(true);

    auto* figura = new QLabel;
    figura->setObjectName(QStringLiteral("figura"));
    figura->setPixmap(style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(64, 64));
    figura->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto* quadro = new QFrame;
    quadro->setFrameShape(QFrame::StyledPanel);
    quadro->setFrameShadow(QFrame::Sunken);
    auto* textos = new QVBoxLayout(quadro);
    // The title is six points larger than the default font, bold and italic.
    textos->addWidget(Linha(QStringLiteral("Triador Fiscora"), 6, true));
    textos->addWidget(Linha(QStringLiteral("Triador de operações do Convênio ICMS 52/05")));
    textos->addWidget(Linha(QStringLiteral("versão 2.09 14/12/2015")));
    textos->addWidget(Linha(QStringLiteral("Convênio ICMS 52/05")));
    textos->addWidget(Linha(QStringLiteral("Convênio ICMS 115/03 - atual.133/05")));

    auto* colunaDireita = new QVBoxLayout;
    colunaDireita->addWidget(quadro);
    colunaDireita->addWidget(
        Linha(QStringLiteral("Administração Tributária - Fiscalização de Comunicação e Energia")));
    colunaDireita->addWidget(
        Linha(QStringLiteral("Algoritmo MD5 conforme RFC 1321 (RSA Data Security, Inc.)")));

    auto* ok = new QPushButton(QStringLiteral("&OK"));
    ok->setObjectName(QStringLiteral("BtnOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addStretch();
    colunaDireita->addLayout(botoes);

    auto* principal = new QHBoxLayout(this);
    principal->addWidget(figura);
    // Stretch factor 1 gives the right column all extra width, while the icon keeps its own.
    principal->addLayout(colunaDireita, 1);

    ok->setFocus();
    // The size is set before centring because the move uses rect(); without a primary screen, the
    // dialog is not moved.
    resize(493, 262);
    if (const QScreen* tela = QApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
}

}  // namespace triador
