/*
 * Concatenates seven Mestre2017 fields of the line, each exactly as written, into an 81-character
 * text and returns MD5HexTexto of it.
 */
#include "formats/Registros2017.h"

#include "formats/Md5.h"

namespace triador {

std::string CalculaAutenticacaoDocumento2017(std::string_view m) {
    std::string texto;
    for (const CampoDef& c :
         {Mestre2017::CnpjCpf, Mestre2017::Numero, Mestre2017::ValorTotal, Mestre2017::BCICMS,
          Mestre2017::ICMS, Mestre2017::DataEmissao, Mestre2017::CnpjEmitente})
        texto += Campo(m, c);
    return MD5HexTexto(texto);
}

}  // namespace triador
