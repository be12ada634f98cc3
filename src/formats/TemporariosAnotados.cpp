/*
 * Keeps a process-wide list of temporary file paths under one mutex. Each TemporarioAnotado adds
 * its path when built and drops a matching entry when destroyed. RemoveTemporariosAnotados unlinks
 * every path still listed.
 */
#include "formats/TemporariosAnotados.h"

#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace triador {
namespace {

std::mutex trava;
std::vector<std::string>& Anotados() {
    static std::vector<std::string> anotados;
    return anotados;
}

}  // namespace

TemporarioAnotado::TemporarioAnotado(std::filesystem::path caminho) : caminho_(std::move(caminho)) {
    const std::lock_guard<std::mutex> guarda(trava);
    Anotados().push_back(caminho_.string());
}

TemporarioAnotado::~TemporarioAnotado() {
    const std::lock_guard<std::mutex> guarda(trava);
    auto& anotados = Anotados();
    // Only the first equal entry is erased, so a path noted twice stays listed once.
    const auto it = std::find(anotados.begin(), anotados.end(), caminho_.string());
    if (it != anotados.end()) anotados.erase(it);
}

void RemoveTemporariosAnotados() {
    const std::lock_guard<std::mutex> guarda(trava);
    for (const std::string& caminho : Anotados()) ::unlink(caminho.c_str());
}

}  // namespace triador
