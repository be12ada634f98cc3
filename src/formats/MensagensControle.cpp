#include "formats/MensagensControle.h"

#include "formats/Texto.h"

namespace triador {

std::string MensagemAutenticacaoInvalida(std::string_view calculado, std::string_view informado) {
    return "O código de Autenticação Digital do Registro do Arquivo de Controle e Identificação "
           "inválido\rcalculado: " +
           Cp1252ParaUtf8(calculado) + "\rinformado: " + Cp1252ParaUtf8(informado) +
           ", \rqueira verificar se os arquivos foram gerados com a versão 2.0 ou superior do "
           "validador...";
}

std::string MensagemControleInvalido(std::string_view calculado, std::string_view informado) {
    return "O arquivo de controle e identificação apresentado não foi gerado \rpelo programa de "
           "validação do arquivo...\rControle calculado: " +
           Cp1252ParaUtf8(calculado) + "\rControle informado: " + Cp1252ParaUtf8(informado);
}

}  // namespace triador
