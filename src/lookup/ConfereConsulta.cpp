#include "lookup/ConfereConsulta.h"

#include "formats/Arquivo.h"

namespace triador {
namespace {

// A file the set names (or, opened by its data files, expects beside them) that is not there.
bool Ausente(const VolumeAberto& volume, TipoArquivo tipo) {
    if (!volume.Informado(tipo)) return volume.porDados;
    return !ArquivoExiste(volume.Caminho(tipo));
}

}  // namespace

ConferenciaConsulta ConfereConsulta(const VolumeAberto& volume) {
    ConferenciaConsulta c;
    if (!volume.mestreInformado) {
        c.avisos.push_back({"Arquivo Mestre de Documento Fiscal não apresentado!"});
        return c;
    }
    if (Ausente(volume, TipoArquivo::Mestre))
        c.avisos.push_back({"Arquivo Mestre de Documento Fiscal não localizado!"});
    else if (Ausente(volume, TipoArquivo::Item))
        c.avisos.push_back({"Arquivo Item de Documento Fiscal não localizado!"});
    if (Ausente(volume, TipoArquivo::Destinatario))
        c.avisos.push_back({"Arquivo Cadastro de Documento Fiscal não localizado!"});
    c.abre = true;
    return c;
}

}  // namespace triador
