/*
 * Converts between UTF-8 std::string and QString, turns Windows-1252 record bytes into QString
 * through Cp1252ParaUtf8, normalises message line breaks, and rewrites pipe-separated file filters
 * into Qt's ";;"-joined form.
 */
#include "common/PonteQt.h"

#include <QStringList>

#include "formats/Texto.h"

namespace triador {

QString ParaQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string DeQString(const QString& texto) { return texto.toUtf8().toStdString(); }

QString RegistroParaQString(std::string_view bytes) { return ParaQString(Cp1252ParaUtf8(bytes)); }

QString TextoCaixa(std::string_view utf8) {
    QString texto = ParaQString(utf8);
    // CR LF is replaced first; otherwise the lone-CR step below would turn it into two line
    // breaks.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QChar('\r'), QChar('\n'));
    return texto;
}

QString FiltroQt(std::string_view filtro) {
    const QStringList partes = ParaQString(filtro).split(QChar('|'));
    QStringList entradas;
    // Parts come in description/pattern pairs; a trailing description with no patterns gets "*".
    for (qsizetype i = 0; i < partes.size(); i += 2) {
        QString descricao = partes[i].trimmed();
        const QString padroes = i + 1 < partes.size() ? partes[i + 1] : QStringLiteral("*");
        // Qt reads the patterns from the parentheses at the end of the description.
        const qsizetype abre = descricao.lastIndexOf(QChar('('));
        // A parenthesised pattern list already in the description is dropped and rebuilt from the
        // patterns part: "Texto (*.txt)|*.txt;*.csv" gives "Texto (*.txt *.csv)". With abre at 0
        // the description is kept whole.
        if (abre > 0 && descricao.endsWith(QChar(')'))) descricao = descricao.left(abre).trimmed();
        QString lista = padroes;
        lista.replace(QChar(';'), QChar(' '));
        entradas << descricao + QStringLiteral(" (") + lista.simplified() + QChar(')');
    }
    return entradas.join(QStringLiteral(";;"));
}

}  // namespace triador
