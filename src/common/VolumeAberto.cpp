/*
 * Derives the open set's file names and paths: from the control record's name fields, or, for a
 * set opened by a data file, from the names found beside it. Arquivos gives the files that no
 * output may replace.
 */
#include "common/VolumeAberto.h"

#include "formats/RegistroControle.h"

namespace triador {

std::string VolumeAberto::NomeArquivo(TipoArquivo tipo) const {
    // nomesDados is indexed by the TipoArquivo value.
    if (porDados) return nomesDados[static_cast<int>(tipo)];
    switch (tipo) {
        case TipoArquivo::Mestre:
            return std::string(Campo(RegistroControle, Controle::NomeMestre));
        case TipoArquivo::Item:
            return std::string(Campo(RegistroControle, Controle::NomeItem));
        case TipoArquivo::Destinatario:
            return std::string(Campo(RegistroControle, Controle::NomeCadastro));
    }
    // Reached only for a value outside the enum's cases.
    return {};
}

bool VolumeAberto::Informado(TipoArquivo tipo) const {
    switch (tipo) {
        case TipoArquivo::Mestre:
            return mestreInformado;
        case TipoArquivo::Item:
            return itemInformado;
        case TipoArquivo::Destinatario:
            return cadastroInformado;
    }
    return false;
}

std::filesystem::path VolumeAberto::Caminho(TipoArquivo tipo) const {
    // PastaVolume already ends in a separator, and operator/ adds none on top of it.
    return std::filesystem::path(PastaVolume) / NomeArquivo(tipo);
}

std::filesystem::path VolumeAberto::CaminhoControle() const {
    return std::filesystem::path(PastaVolume) / NomeControle;
}

std::vector<std::filesystem::path> VolumeAberto::Arquivos() const {
    if (porDados) {
        std::vector<std::filesystem::path> arquivos;
        // A set opened by data lists only the files marked as informed.
        for (TipoArquivo t : {TipoArquivo::Mestre, TipoArquivo::Item, TipoArquivo::Destinatario})
            if (Informado(t)) arquivos.push_back(Caminho(t));
        return arquivos;
    }
    // Neither opened by data nor by a control file: no set is open.
    if (NomeControle.empty()) return {};
    // With a control file, the control and all three data paths are listed, whether or not each
    // one was informed.
    return {CaminhoControle(), Caminho(TipoArquivo::Mestre), Caminho(TipoArquivo::Item),
            Caminho(TipoArquivo::Destinatario)};
}

}  // namespace triador
