/*
 * Builds the parts of an extracted set's control file: the origin line carrying the source
 * record's digests, control code and UF, the whole file joined with CR LF, and the names of the
 * extracted data and control files. Wherever the UF is used, only its first two characters are
 * taken.
 */
#include "formats/ControleExtracao.h"

#include "formats/RegistroControle.h"

namespace triador {

std::string LinhaOrigem(std::string_view r, std::string_view uf) {
    std::string linha = "208";
    linha += Campo(r, Controle::ChaveMestre);
    linha += Campo(r, Controle::ChaveItem);
    linha += Campo(r, Controle::ChaveCadastro);
    linha += Campo(r, Controle::CodigoControle);
    // A UF shorter than two characters makes the line shorter than the 107 characters the header
    // gives.
    linha += uf.substr(0, 2);
    return linha;
}

std::string MontaControleExtracao(std::string_view registroNovo, std::string_view linhaOrigem) {
    std::string arquivo(registroNovo);
    arquivo += "\r\n";
    arquivo += linhaOrigem;
    arquivo += "\r\n";
    return arquivo;
}

std::string NomeArquivoExtraido(std::string_view nomeOrigem, std::string_view uf) {
    return std::string(uf.substr(0, 2)) + std::string(Campo(nomeOrigem, 3, 13));
}

std::string NomeControleExtraido(std::string_view r, std::string_view uf) {
    // The control name takes source columns 427-434 and 437-439, skipping 435-436.
    return std::string(uf.substr(0, 2)) + std::string(Campo(r, 427, 8)) + "C." +
           std::string(Campo(r, 437, 3));
}

}  // namespace triador
