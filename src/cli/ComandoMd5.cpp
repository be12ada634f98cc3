#include <iostream>

#include "Comandos.h"
#include "formats/Md5Arquivo.h"

namespace triador::cli {

void RegistraMd5(CLI::App& app, int& status) {
    auto* cmd = app.add_subcommand("md5", "Chave de Codificação Digital (MD5) de arquivos");
    auto arquivos = std::make_shared<std::vector<std::string>>();
    cmd->add_option("arquivos", *arquivos, "Arquivos")->required();
    cmd->callback([arquivos, &status] {
        for (const std::string& a : *arquivos) {
            try {
                std::cout << MD5Arquivo(a, nullptr) << "  " << a << "\n";
            } catch (const std::exception& e) {
                std::cout.flush();
                std::cerr << e.what() << "\n";
                status = 4;
            }
        }
    });
}

}  // namespace triador::cli
