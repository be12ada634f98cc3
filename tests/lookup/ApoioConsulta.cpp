/*
 * Helpers that give lookup tests the state an Open would produce, without the main window.
 * VolumeDe builds the open-set state from a generated set's control record, and PrincipalDe feeds
 * it to Emitente for the issuer lines. AbrePorDados runs the real open-by-data-file path and turns
 * a refusal into an exception. TrocaRegistro overwrites one fixed-length record in place.
 */
#include "lookup/ApoioConsulta.h"

#include <fstream>

#include "formats/Conversao.h"
#include "formats/RegistroControle.h"
#include "formats/Texto.h"
#include "opening/AbreDados.h"
#include "opening/AbreVolume.h"

namespace triador::teste {

VolumeAberto VolumeDe(const gerador::VolumeGerado& g, const std::string& versao) {
    VolumeAberto v;
    // The trailing '/' lets PastaVolume be joined directly to file names.
    v.PastaVolume = g.controle.parent_path().string() + "/";
    v.NomeControle = g.controle.filename().string();
    v.RegistroControle = g.registro;
    v.mestreInformado = NomeInformado(Campo(g.registro, Controle::NomeMestre));
    v.itemInformado = NomeInformado(Campo(g.registro, Controle::NomeItem));
    v.cadastroInformado = NomeInformado(Campo(g.registro, Controle::NomeCadastro));
    // The first and last document numbers come from the control record's text fields.
    v.primeiraNota = TextoParaInteiro(Campo(g.registro, Controle::NumeroPrimeira));
    v.ultimaNota = TextoParaInteiro(Campo(g.registro, Controle::NumeroUltima));
    v.VersaoLayout = versao;
    return v;
}

VolumeAberto AbrePorDados(const std::filesystem::path& arquivo) {
    ResultadoAbertura r = AbreConjunto(arquivo.string(), SeparadoresBrasileiros(), {});
    if (!r.Feito()) throw std::runtime_error("AbrePorDados " + arquivo.string() + ": " + r.Texto());
    return std::move(r.valor.volume);
}

CamposPrincipal PrincipalDe(const gerador::VolumeGerado& g) {
    const std::string& r = g.registro;
    CamposPrincipal c;
    const TextosEmitente e = Emitente(VolumeDe(g, ""));  // tested with the Open
    c.EdEEmitente = e.emitente;
    c.EdEIE = e.inscricao;
    c.EdEEndereco = e.endereco;
    c.EdFileMestre = Cp1252ParaUtf8(Campo(r, Controle::NomeMestre));
    c.EdHashMestre = Cp1252ParaUtf8(Campo(r, Controle::ChaveMestre));
    return c;
}

void TrocaRegistro(const std::filesystem::path& arquivo, int tamanhoLinha, std::int64_t indice,
                   const std::string& linha) {
    // Opening with both in and out keeps the existing contents; out alone would truncate the file.
    std::fstream f(arquivo, std::ios::binary | std::ios::in | std::ios::out);
    // Offset = index × line length, e.g. record 3 of a 256-byte file starts at byte 768.
    f.seekp(indice * tamanhoLinha);
    f.write(linha.data(), static_cast<std::streamsize>(linha.size()));
    // A failed seek or write leaves the stream in a failed state, so one check after both covers
    // either.
    if (!f) throw std::runtime_error("TrocaRegistro " + arquivo.string());
}

}  // namespace triador::teste
