#include "lookup/ConfereConsulta.h"

#include "formats/Arquivo.h"

namespace triador {

ConferenciaConsulta ConfereConsulta(const VolumeAberto& volume) {
    ConferenciaConsulta c;
    if (!volume.mestreInformado) {
        c.avisos.push_back({"Arquivo Mestre de Documento Fiscal não apresentado!"});
        return c;
    }
    if (!ArquivoExiste(volume.Caminho(TipoArquivo::Mestre)))
        c.avisos.push_back({"Arquivo Mestre de Documento Fiscal não localizado!"});
    else if (volume.itemInformado && !ArquivoExiste(volume.Caminho(TipoArquivo::Item)))
        c.avisos.push_back({"Arquivo Item de Documento Fiscal não localizado!"});
    if (volume.cadastroInformado && !ArquivoExiste(volume.Caminho(TipoArquivo::Destinatario)))
        c.avisos.push_back({"Arquivo Cadastro de Documento Fiscal não localizado!"});
    c.abre = true;
    return c;
}

}  // namespace triador
