/*
 * Keeps the list in memory and rewrites the whole file after each change. Reading tolerates CRLF
 * line ends, blank lines and repeated paths.
 */
#include "app/ListaRecentes.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace triador {

ListaRecentes::ListaRecentes(std::filesystem::path arquivo) : arquivo_(std::move(arquivo)) {
    std::ifstream entrada(arquivo_, std::ios::binary);
    std::string linha;
    // Reading stops at kMaximo distinct paths; a trailing '\r' is dropped, and blank or repeated
    // lines are skipped.
    while (caminhos_.size() < kMaximo && std::getline(entrada, linha)) {
        if (!linha.empty() && linha.back() == '\r') linha.pop_back();
        if (!linha.empty() &&
            std::find(caminhos_.begin(), caminhos_.end(), linha) == caminhos_.end())
            caminhos_.push_back(linha);
    }
}

void ListaRecentes::Acrescenta(const std::string& caminho) {
    // A line break inside a name would split it into two entries on reading.
    if (caminho.empty() || caminho.find_first_of("\r\n") != std::string::npos) return;
    // Erasing first means that a path opened again moves to the front instead of appearing twice.
    std::erase(caminhos_, caminho);
    caminhos_.insert(caminhos_.begin(), caminho);
    if (caminhos_.size() > kMaximo) caminhos_.resize(kMaximo);
    Grava();
}

bool ListaRecentes::ConfereEscolha(const std::string& caminho, Dialogos& dialogos) {
    std::error_code erro;
    // A status error counts as a missing file.
    if (std::filesystem::is_regular_file(caminho, erro)) return true;
    std::erase(caminhos_, caminho);
    Grava();
    dialogos.Informacao("O volume " + caminho +
                        " não existe mais e foi retirado da lista de recentes.");
    return false;
}

void ListaRecentes::Grava() const {
    std::error_code erro;
    // Errors are ignored here: if the folder cannot be created, the stream fails and nothing is
    // written.
    std::filesystem::create_directories(arquivo_.parent_path(), erro);
    std::ofstream saida(arquivo_, std::ios::binary | std::ios::trunc);
    for (const std::string& c : caminhos_) saida << c << '\n';
}

std::string ListaRecentes::PastaMaisRecente() const {
    if (caminhos_.empty()) return {};
    return std::filesystem::path(caminhos_.front()).parent_path().string();
}

}  // namespace triador
