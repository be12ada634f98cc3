#include "workbench/ExportaEntradas.h"

#include <algorithm>
#include <filesystem>

#include "formats/Erros.h"
#include "formats/NomeArquivo.h"
#include "opening/AbreDados.h"

namespace fs = std::filesystem;

namespace triador {
namespace {

// A name of either naming with that type letter: the files the program writes beside a set
// ("Totais por UF SP0011207NC.001.pdf") carry the set's name and are none of its files.
bool NomeDoTipo(const std::string& caminho, char tipo) {
    const std::string nome = fs::path(caminho).filename().string();
    const std::size_t posicao = PosicaoTipo(nome);
    return posicao != std::string::npos && nome[posicao] == tipo && nome[posicao + 1] == '.';
}

// The files of a folder that can stand for a set: control files, then Mestre files, each group
// in the order of its names.
std::vector<std::string> Candidatos(const std::string& pasta) {
    std::vector<std::string> controles, mestres;
    std::error_code erro;
    fs::directory_iterator e(pasta, erro);
    for (; !erro && e != fs::directory_iterator(); e.increment(erro)) {
        std::error_code tipo;
        if (e->is_directory(tipo)) continue;
        const std::string caminho = e->path().string();
        if (NomeDoTipo(caminho, 'M'))
            mestres.push_back(caminho);
        else if (NomeDoTipo(caminho, 'C'))
            controles.push_back(caminho);
    }
    if (erro)
        throw ErroArquivo("Não foi possível ler a pasta \"" + pasta + "\": " + erro.message());
    std::sort(controles.begin(), controles.end());
    std::sort(mestres.begin(), mestres.end());
    controles.insert(controles.end(), mestres.begin(), mestres.end());
    return controles;
}

// The Mestre file a set reads, the same whichever of its files opened it.
fs::path MestreDe(const VolumeAberto& v) {
    std::error_code erro;
    const fs::path p = fs::weakly_canonical(v.Caminho(TipoArquivo::Mestre), erro);
    return erro ? v.Caminho(TipoArquivo::Mestre) : p;
}

}  // namespace

Resultado<EntradasExportacao> AbreEntradas(const std::vector<std::string>& entradas,
                                           const Separadores& separadores) {
    return ResultadoDe<EntradasExportacao>([&](Resultado<EntradasExportacao>& r) {
        std::vector<fs::path> mestres;
        const auto abre = [&](const std::string& caminho) {
            ResultadoAbertura a = AbreConjunto(caminho, separadores, {});
            if (const Falha* falha = a.Falhou()) falha->Relanca();
            if (const Recusa* recusa = a.Recusado()) {
                r.fim = Recusa{fs::path(caminho).filename().string() + ": " + recusa->texto,
                               recusa->caixa};
                return false;
            }
            const fs::path mestre = MestreDe(a.valor.volume);
            // A folder's Mestre file whose set came by its control file is that same set.
            if (std::find(mestres.begin(), mestres.end(), mestre) != mestres.end()) return true;
            mestres.push_back(mestre);
            if (!a.valor.aviso.empty()) r.valor.avisos.push_back(a.valor.aviso);
            r.valor.conjuntos.push_back(std::move(a.valor.volume));
            return true;
        };
        for (const std::string& entrada : entradas) {
            std::error_code erro;
            if (!fs::is_directory(entrada, erro)) {
                if (!abre(entrada)) return;
                continue;
            }
            const std::vector<std::string> candidatos = Candidatos(entrada);
            if (candidatos.empty()) {
                r.fim = Recusa{"Nenhum conjunto na pasta \"" + entrada +
                               "\": nem arquivo de controle (*C.*) nem arquivo Mestre."};
                return;
            }
            for (const std::string& c : candidatos)
                if (!abre(c)) return;
        }
    });
}

}  // namespace triador
