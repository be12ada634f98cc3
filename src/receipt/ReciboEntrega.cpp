/*
 * Turns an extraction control file into the texts of the delivery receipt. LeReciboEntrega reads
 * the file inside ResultadoDe, refuses a wrong size before reading, and passes the bytes to
 * MontaTextosRecibo. That function fills the taxpayer and file blocks first, then checks the
 * version, the control code and the authentication digest in that order, stopping at the first
 * refusal. Only a file that passes every check gets the control number, the origin digests, the
 * set name and the header lines. Every stored text is converted from CP1252 to UTF-8.
 */
#include "receipt/ReciboEntrega.h"

#include "formats/Arquivo.h"
#include "formats/ControleExtracao.h"
#include "formats/MensagensControle.h"
#include "formats/OrigemCampo.h"
#include "formats/RegistroControle.h"
#include "formats/Texto.h"
#include "formats/Totais.h"

namespace triador {

namespace {

std::string Armazenado(std::string_view arquivo, CampoDef c) {
    return Cp1252ParaUtf8(Campo(arquivo, c));
}

std::string ChaveAgrupada(std::string_view arquivo, CampoDef c) {
    return Cp1252ParaUtf8(TextoChaveAgrupada(Campo(arquivo, c)));
}

// Column 1 of the file name field is not a blank.
bool Presente(std::string_view arquivo, CampoDef nome) {
    // Only the first column is tested: a name whose first character is a blank counts as absent,
    // whatever follows.
    return Campo(arquivo, nome.coluna, 1) != " ";
}

void BlocoArquivo(BlocoRecibo& b, const RegistroLocalizado& r, CampoDef qtde, CampoDef nome,
                  CampoDef status, CampoDef chave, const Separadores& sep) {
    const std::string_view a = r.Linha();
    b.presente = true;
    // Quantidade parses the count with the separators; a non-number raises from here.
    b.quantidade = r.Quantidade(qtde, sep);
    b.nome = Armazenado(a, nome);
    b.status = Armazenado(a, status);
    b.chave = ChaveAgrupada(a, chave);
}

struct CamposNotas {
    CampoDef canceladas, dataPrimeira, dataUltima, numeroPrimeira, numeroUltima;
};

// Totais: TotaisMestre or TotaisItem, whose control record totals become the sum rows.
template <class Totais>
void BlocoNotas(BlocoRecibo& b, const RegistroLocalizado& r, const CamposNotas& c,
                const Separadores& sep) {
    const std::string_view a = r.Linha();
    b.canceladas = r.Quantidade(c.canceladas, sep);
    b.dataPrimeira = Cp1252ParaUtf8(TextoData(Campo(a, c.dataPrimeira)));
    b.dataUltima = Cp1252ParaUtf8(TextoData(Campo(a, c.dataUltima)));
    b.numeroPrimeira = Cp1252ParaUtf8(TextoNumeroNota(Campo(a, c.numeroPrimeira)));
    b.numeroUltima = Cp1252ParaUtf8(TextoNumeroNota(Campo(a, c.numeroUltima)));
    // One sum per total field of Totais, in kCampos order, each formatted by Valor with the
    // separators.
    for (const auto& t : Totais::kCampos) b.somas.push_back(r.Valor(t.controle, sep));
}

void Contribuinte(TextosRecibo& t, std::string_view a) {
    using namespace Controle;
    t.razaoSocial = Armazenado(a, RazaoSocial);
    t.inscricaoEstadual = Armazenado(a, IE);
    t.endereco = Armazenado(a, Endereco);
    t.cnpj = Armazenado(a, Cnpj);
    t.bairro = Armazenado(a, Bairro);
    t.municipio = Armazenado(a, Municipio);
    t.cep = Armazenado(a, Cep);
    t.uf = Armazenado(a, UF);
    t.nome = Armazenado(a, Responsavel);
    t.cargo = Armazenado(a, Cargo);
    t.telefone = Armazenado(a, Telefone);
    t.email = Armazenado(a, Email);
}

void Blocos(TextosRecibo& t, const RegistroLocalizado& a, const Separadores& sep) {
    using namespace Controle;
    // Each block is filled only when its file name is present; an absent block keeps presente
    // false and empty texts.
    if (Presente(a.Linha(), NomeMestre)) {
        BlocoArquivo(t.mestre, a, QtdeMestre, NomeMestre, StatusMestre, ChaveMestre, sep);
        BlocoNotas<TotaisMestre<std::string>>(
            t.mestre, a, {CanceladasMestre, DataPrimeira, DataUltima, NumeroPrimeira, NumeroUltima},
            sep);
    }
    if (Presente(a.Linha(), NomeItem)) {
        BlocoArquivo(t.item, a, QtdeItem, NomeItem, StatusItem, ChaveItem, sep);
        BlocoNotas<TotaisItem<std::string>>(t.item, a,
                                            {CanceladasItem, ItemDataPrimeira, ItemDataUltima,
                                             ItemNumeroPrimeira, ItemNumeroUltima},
                                            sep);
    }
    // The Destinatário block gets only the file fields, with no notes or sums.
    if (Presente(a.Linha(), NomeCadastro)) {
        BlocoArquivo(t.cadastro, a, QtdeCadastro, NomeCadastro, StatusCadastro, ChaveCadastro, sep);
    }
}

}  // namespace

std::string MensagemTamanhoRecibo() {
    return "Atenção\r\rO arquivo de controle não foi gerado pelo programa:\r\r Triador de "
           "Operações do Convênio ICMS 52/05 - versão 2.09...";
}

std::string MensagemVersaoRecibo(std::string_view versao) {
    // The first character of the version and the rest become the two parts; "208" reads as (2.08).
    return "O arquivo de controle e identificação foi gerado por um validador versão (" +
           Cp1252ParaUtf8(versao.substr(0, 1)) + "." + Cp1252ParaUtf8(versao.substr(1)) +
           ")...\r\n\r\nUtilize o validador versão 2.09 para validar e gerar o arquivo de "
           "controle.";
}

LeituraRecibo MontaTextosRecibo(std::string_view a, std::string_view nome, const Separadores& sep) {
    LeituraRecibo r;
    // The same size check as in LeReciboEntrega, so callers that pass bytes directly get the same
    // refusal.
    if (a.size() != static_cast<std::size_t>(Extracao::kTamanhoArquivo)) {
        r.fim = Recusa{MensagemTamanhoRecibo()};
        return r;
    }
    TextosRecibo& t = r.valor;
    Contribuinte(t, a);
    // Because the blocks are parsed first, a non-numeric count or amount raises even in a file
    // that a later check would refuse.
    Blocos(t, RegistroLocalizado(a, std::string(nome), 1), sep);  // numbers before the checks

    const std::string_view versao = Campo(a, Controle::Versao);
    // Only version "209" passes; any other stored version is quoted in the refusal.
    if (versao != "209") {
        r.fim = Recusa{MensagemVersaoRecibo(versao)};
        return r;
    }
    // The code computed from the record must equal the stored one exactly.
    const std::string calculado = CodigoControleDoRegistro(a);
    const std::string_view informado = Campo(a, Controle::CodigoControle);
    if (calculado != informado) {
        r.fim = Recusa{MensagemControleInvalido(calculado, informado)};
        return r;
    }
    // The control code seals only the version and the digests: the closing digest seals the
    // counts, totals, names and issuer that the receipt prints.
    const std::string_view registro = a.substr(0, Controle::kTamanho);
    const ResultadoAutenticacao aut = ConfereAutenticacao(registro);
    if (!aut.autentico) {
        r.fim =
            Recusa{MensagemAutenticacaoInvalida(aut.calculado, Campo(a, Controle::Autenticacao))};
        return r;
    }

    t.controle = "Controle: " +
                 Cp1252ParaUtf8(NumeroControleRecibo(informado, versao[0], versao[1], versao[2]));
    t.chaveMestreOrigem = ChaveAgrupada(a, Extracao::ChaveMestreOrigem);
    t.chaveItemOrigem = ChaveAgrupada(a, Extracao::ChaveItemOrigem);
    t.chaveCadastroOrigem = ChaveAgrupada(a, Extracao::ChaveCadastroOrigem);
    t.ufExtracao = Armazenado(a, Extracao::UF);
    // Derived from the sealed record and the extraction UF; PdfProposto builds the suggested PDF
    // name from it.
    t.conjunto = Cp1252ParaUtf8(NomeControleExtraido(registro, Campo(a, Extracao::UF)));
    std::tie(t.cabecalho1, t.cabecalho2) = CabecalhoUF(Campo(a, Extracao::UF));
    return r;
}

LeituraRecibo LeReciboEntrega(const std::filesystem::path& caminho, const Separadores& sep) {
    return ResultadoDe<TextosRecibo>([&](LeituraRecibo& r) {
        ArquivoLeitura arquivo(caminho);
        const std::int64_t tamanho = arquivo.Tamanho();
        if (tamanho != Extracao::kTamanhoArquivo) {
            r.fim = Recusa{MensagemTamanhoRecibo()};
            return;
        }
        // A zero-filled buffer of the expected size, shrunk to the bytes actually read, so a short
        // read reaches MontaTextosRecibo smaller and is refused there by size.
        std::string bytes(static_cast<std::size_t>(tamanho), '\0');
        const std::size_t lidos = arquivo.LeEm(0, bytes.data(), bytes.size());
        bytes.resize(lidos);
        // Only the file name, not its folder, names the file in conversion errors.
        r = MontaTextosRecibo(bytes, caminho.filename().string(), sep);
    });
}

}  // namespace triador
