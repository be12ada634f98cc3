#pragma once

#include <QDesktopServices>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>

#include "common/Dialogos.h"

namespace triador {

// The dialogs of every window model over QMessageBox and QFileDialog. Error and information
// boxes carry the caption of their kind; plain boxes the application title "Fiscora".
class DialogosQt final : public Dialogos {
  public:
    explicit DialogosQt(QWidget* pai = nullptr);
    // The window the dialogs are centred on; the active window when none was given.
    void DefinePai(QWidget* pai) { pai_ = pai; }

    std::optional<std::string> EscolheArquivoAbrir(const std::string& titulo,
                                                   const std::string& filtro,
                                                   const std::string& pasta) override;
    std::optional<std::string> EscolheArquivoSalvar(const std::string& titulo,
                                                    const std::string& filtro,
                                                    const std::string& nomeProposto,
                                                    const std::string& pasta) override;
    std::optional<std::string> EscolhePasta(const std::string& inicial) override;
    void Erro(const std::string& texto) override;
    void Informacao(const std::string& texto) override;
    void InformacaoPasta(const std::string& texto, const std::string& pasta) override;
    void Mensagem(const std::string& texto) override;

    // Opens a folder in the desktop's file manager; false when none answers. Tests replace it.
    std::function<bool(const QUrl&)> abrePasta = [](const QUrl& url) {
        return QDesktopServices::openUrl(url);
    };

  private:
    QWidget* Pai() const;
    QPointer<QWidget> pai_;
};

}  // namespace triador
