/*
 * Gives each test a fresh folder made by mkdtemp and removes it, with everything inside, when the
 * object is destroyed.
 */
#include "support/PastaTemporaria.h"

#include <cstdlib>
#include <string>

namespace triador::teste {

PastaTemporaria::PastaTemporaria() {
    std::string modelo = (std::filesystem::temp_directory_path() / "triador-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, so the template must be a writable string.
    if (!::mkdtemp(modelo.data()))
        throw std::filesystem::filesystem_error("mkdtemp",
                                                std::error_code(errno, std::generic_category()));
    caminho_ = modelo;
}

PastaTemporaria::~PastaTemporaria() {
    std::error_code erro;
    std::filesystem::remove_all(caminho_, erro);
}

}  // namespace triador::teste
