#pragma once

#include <QString>
#include <filesystem>

class QCoreApplication;

namespace triador {

// Qt's own dialogs (open, save, print, page set-up, box buttons) in Brazilian Portuguese,
// whatever the system's language: every text of this program is Portuguese.
void InstalaTraducoesQt(QCoreApplication& app);

// Where this run keeps what it remembers.
struct LocaisPrograma {
    std::filesystem::path arquivoIni;  // triador.ini
    std::filesystem::path recentes;    // the last sets opened
};
LocaisPrograma LocalizaConfiguracao();

// Answers --version and --help on standard output; true when the program should end there.
bool RespondeLinhaDeComando(int argc, char** argv, int& status);

}  // namespace triador
