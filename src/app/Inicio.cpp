/*
 * Startup helpers: a Portuguese translation of Qt's own texts, the paths of the settings file and
 * the recent list, and the answers to --version and --help. LocalizaConfiguracao hands
 * ArquivoConfiguracao the program's folder, the user's folder taken from the environment, and the
 * shipped defaults in order of preference.
 */
#include "app/Inicio.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/LocalConfiguracao.h"
#include "common/Versao.h"

namespace triador {

void InstalaTraducoesQt(QCoreApplication& app) {
    const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* traducao = new QTranslator(&app);
    // When the translation is not found, no translator is installed and Qt's texts keep their
    // default language; the translator belongs to app either way.
    if (traducao->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
                       QStringLiteral("_"), pasta))
        app.installTranslator(traducao);
}

LocaisPrograma LocalizaConfiguracao() {
    namespace fs = std::filesystem;
    const fs::path programa =
        QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
    const fs::path usuario =
        PastaConfiguracaoUsuario(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    // The shipped defaults: installed, then those of the source tree when run from the build.
    const std::vector<fs::path> padroes = {programa / "triador.ini",
                                           programa / ".." / "share" / "triador" / "triador.ini",
                                           fs::path(TRIADOR_PADROES_FONTE)};
    // The recent list always lives in the user's folder, even when triador.ini is the portable
    // one.
    return {ArquivoConfiguracao(programa, usuario, padroes), usuario / "recentes"};
}

bool RespondeLinhaDeComando(int argc, char** argv, int& status) {
    // The first of these options found decides; status is set only when true is returned.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("triador %s\n", TRIADOR_VERSAO);
            status = 0;
            return true;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf(
                "Uso: triador [CONTROLE]\n"
                "Triador de Operações do Convênio ICMS 52/05.\n"
                "Abre o volume do arquivo de controle CONTROLE (*C.*), quando informado.\n\n"
                "  --version  mostra a versão do programa e sai\n"
                "  --help     mostra esta ajuda e sai\n");
            status = 0;
            return true;
        }
    }
    return false;
}

}  // namespace triador
