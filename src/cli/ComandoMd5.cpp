#include <iostream>

#include "cli/Comandos.h"
#include "cli/Terminal.h"
#include "formats/Md5Arquivo.h"

namespace triador::cli {

// A file that cannot be read is named on stderr; the others are still digested.
void RegistraMd5(LinhaDeComando& linha) {
    auto arquivos = std::make_shared<std::vector<std::string>>();
    auto* cmd = linha.Registra("md5", "Chave de Codificação Digital (MD5) de arquivos", [arquivos] {
        Termino r = Termino::Feito;
        for (const std::string& a : *arquivos) {
            try {
                std::cout << LinhaMd5(MD5Arquivo(a, nullptr), a);
            } catch (const std::exception& e) {
                std::cout.flush();
                std::cerr << TextoNoTerminal(e.what()) << "\n";
                r = Termino::Falha;
            }
        }
        return r;
    });
    cmd->add_option("arquivos", *arquivos, "Arquivos")->required();
}

}  // namespace triador::cli
