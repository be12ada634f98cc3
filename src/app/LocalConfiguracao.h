#pragma once

#include <filesystem>
#include <vector>

namespace triador {

// The user's configuration folder: $XDG_CONFIG_HOME/triador, or ~/.config/triador when the
// variable is unset or not absolute. Either argument may be null.
std::filesystem::path PastaConfiguracaoUsuario(const char* xdgConfigHome, const char* home);

// Where triador.ini lives. Beside the program when that folder holds a triador.ini that can
// be written (portable use); otherwise in the user's configuration folder, created and seeded
// there from the first of the shipped defaults that exists when it is missing. A file the
// user already has is never replaced.
std::filesystem::path ArquivoConfiguracao(const std::filesystem::path& pastaPrograma,
                                          const std::filesystem::path& pastaUsuario,
                                          const std::vector<std::filesystem::path>& padroes);

// A file that this user may rewrite in place or replace: both it and its folder writable.
// Permission bits count even for a user the system lets write anyway.
bool PodeRegravar(const std::filesystem::path& arquivo);

}  // namespace triador
