/*
 * Chooses where triador.ini lives and seeds it. A writable copy beside the program wins; otherwise
 * the file goes in the user's folder, where an existing file is kept and a missing one is copied
 * from the first default whose copy succeeds. Gravavel requires both a write permission bit and
 * write access for this process.
 */
#include "app/LocalConfiguracao.h"

#include <unistd.h>

#include <system_error>

namespace triador {
namespace fs = std::filesystem;

namespace {

bool Gravavel(const fs::path& caminho) {
    std::error_code erro;
    const fs::perms p = fs::status(caminho, erro).permissions();
    if (erro) return false;
    const fs::perms escrita =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    return (p & escrita) != fs::perms::none && ::access(caminho.c_str(), W_OK) == 0;
}

}  // namespace

fs::path PastaConfiguracaoUsuario(const char* xdgConfigHome, const char* home) {
    // A relative $XDG_CONFIG_HOME is ignored; a null HOME leaves the relative path
    // .config/triador.
    if (xdgConfigHome && fs::path(xdgConfigHome).is_absolute())
        return fs::path(xdgConfigHome) / "triador";
    return fs::path(home ? home : "") / ".config" / "triador";
}

bool PodeRegravar(const fs::path& arquivo) {
    std::error_code erro;
    if (!fs::is_regular_file(arquivo, erro)) return false;
    // A bare file name has the current folder as its folder.
    const fs::path pasta = arquivo.has_parent_path() ? arquivo.parent_path() : fs::path(".");
    return Gravavel(arquivo) && Gravavel(pasta);
}

fs::path ArquivoConfiguracao(const fs::path& pastaPrograma, const fs::path& pastaUsuario,
                             const std::vector<fs::path>& padroes) {
    const fs::path portatil = pastaPrograma / "triador.ini";
    if (PodeRegravar(portatil)) return portatil;

    const fs::path doUsuario = pastaUsuario / "triador.ini";
    std::error_code erro;
    if (fs::exists(doUsuario, erro)) return doUsuario;
    fs::create_directories(pastaUsuario, erro);
    for (const fs::path& padrao : padroes) {
        // A default that is missing, or whose copy fails, is passed over for the next one.
        if (!fs::is_regular_file(padrao, erro)) continue;
        // A copy that fails leaves no file: the defaults then apply, as without settings.
        fs::copy_file(padrao, doUsuario, fs::copy_options::skip_existing, erro);
        if (!erro) {
            // Owner read and write are added so that a read-only shipped file becomes editable in
            // the user's copy.
            fs::permissions(doUsuario, fs::perms::owner_read | fs::perms::owner_write,
                            fs::perm_options::add, erro);
            break;
        }
    }
    return doUsuario;
}

}  // namespace triador
