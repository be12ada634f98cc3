/*
 * Implements Dialogos with Qt's modal message boxes and file dialogs, each parented to Pai().
 * Boxes show their text as plain text after TextoCaixa converts it, and the pickers turn a
 * cancelled dialog into no value.
 */
#include "common/DialogosQt.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include "common/PonteQt.h"

namespace triador {
namespace {

// A modal box on the stack with one OK button; exec() blocks until it closes.
void Caixa(QWidget* pai, QMessageBox::Icon icone, const QString& titulo, const std::string& texto) {
    QMessageBox caixa(icone, titulo, TextoCaixa(texto), QMessageBox::Ok, pai);
    caixa.setTextFormat(Qt::PlainText);
    caixa.exec();
}

std::optional<std::string> Escolha(const QString& caminho) {
    // The Qt pickers return an empty path on cancel, so an empty path means no choice.
    if (caminho.isEmpty()) return std::nullopt;
    return DeQString(caminho);
}

}  // namespace

DialogosQt::DialogosQt(QWidget* pai) : pai_(pai) {}

// QPointer reads null once the given window is destroyed, so dialogs then fall back to the active
// window.
QWidget* DialogosQt::Pai() const { return pai_ ? pai_.data() : QApplication::activeWindow(); }

std::optional<std::string> DialogosQt::EscolheArquivoAbrir(const std::string& titulo,
                                                           const std::string& filtro,
                                                           const std::string& pasta) {
    return Escolha(QFileDialog::getOpenFileName(Pai(), ParaQString(titulo), ParaQString(pasta),
                                                FiltroQt(filtro)));
}

std::optional<std::string> DialogosQt::EscolheArquivoSalvar(const std::string& titulo,
                                                            const std::string& filtro,
                                                            const std::string& nomeProposto,
                                                            const std::string& pasta) {
    // With a folder, the proposed name is joined to it, e.g. "/tmp" and "a.txt" give "/tmp/a.txt";
    // without one, the bare name is proposed.
    const QString proposto = pasta.empty()
                                 ? ParaQString(nomeProposto)
                                 : QDir(ParaQString(pasta)).filePath(ParaQString(nomeProposto));
    return Escolha(
        QFileDialog::getSaveFileName(Pai(), ParaQString(titulo), proposto, FiltroQt(filtro)));
}

std::optional<std::string> DialogosQt::EscolhePasta(const std::string& inicial) {
    return Escolha(QFileDialog::getExistingDirectory(Pai(), QString(), ParaQString(inicial)));
}

void DialogosQt::Erro(const std::string& texto) {
    Caixa(Pai(), QMessageBox::Critical, QStringLiteral("Erro"), texto);
}

void DialogosQt::Informacao(const std::string& texto) {
    Caixa(Pai(), QMessageBox::Information, QStringLiteral("Informação"), texto);
}

void DialogosQt::InformacaoPasta(const std::string& texto, const std::string& pasta) {
    QMessageBox caixa(QMessageBox::Information, QStringLiteral("Informação"), TextoCaixa(texto),
                      QMessageBox::Ok, Pai());
    caixa.setTextFormat(Qt::PlainText);
    QPushButton* abrir = caixa.addButton(QStringLiteral("Abrir &pasta"), QMessageBox::ActionRole);
    // The object name lets tests find and press this button.
    abrir->setObjectName(QStringLiteral("BtAbrirPasta"));
    // OK stays the default, so Enter closes the box without opening the folder.
    caixa.setDefaultButton(QMessageBox::Ok);
    caixa.exec();
    // Only the folder button goes on; OK or closing the box ends here.
    if (caixa.clickedButton() != abrir) return;
    // The path is decoded as a local file name into a file URL; a false from abrePasta turns into
    // an error box naming the folder.
    if (!abrePasta(QUrl::fromLocalFile(QFile::decodeName(pasta.c_str()))))
        Erro("Não foi possível abrir a pasta \"" + pasta +
             "\": nenhum gerenciador de arquivos respondeu.");
}

void DialogosQt::Mensagem(const std::string& texto) {
    Caixa(Pai(), QMessageBox::NoIcon, QStringLiteral("Fiscora"), texto);
}

}  // namespace triador
