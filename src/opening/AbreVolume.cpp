// The Open: control record, summary fields, data-file checks, model and series.
#include "opening/AbreVolume.h"

#include <filesystem>

#include "formats/Arquivo.h"
#include "formats/Conversao.h"
#include "formats/MensagensControle.h"
#include "formats/OrigemCampo.h"
#include "formats/RegistroControle.h"
#include "formats/Texto.h"
#include "opening/ConfereArquivos.h"

namespace triador {
namespace {

// Converts the field's stored CP1252 bytes to UTF-8 as they are, trailing blanks included; the
// address, town and phone fields are trimmed with TiraBrancosFinais first instead.
std::string Texto(std::string_view registro, CampoDef campo) {
    return Cp1252ParaUtf8(Campo(registro, campo));
}

// The control record as its numbers are read strictly: a conversion error names the control
// file, record 1 and the field's columns.
RegistroLocalizado DoControle(const VolumeAberto& v) {
    // Always record 1, since only the first Controle::kTamanho bytes of the control file are taken
    // as its record.
    return RegistroLocalizado(v.RegistroControle, v.NomeControle, 1);
}

// The control record, its seals and the fields of the validator; the refusal text when a
// seal or the version is wrong.
std::optional<std::string> LeControle(const std::string& caminho, const Separadores& sep,
                                      Abertura& r) {
    // Each display field set before a return stays in `campos` even when the Open is refused, so
    // the hash and validity fields are cleared first, and a refused Open never shows the previous
    // set's "consistente".
    VolumeAberto& v = r.volume;
    CamposPrincipal& c = r.campos;
    const std::filesystem::path absoluto = std::filesystem::absolute(caminho);
    c.EdFileControle = Cp1252ParaUtf8(NomeSemPasta(absoluto.string()));
    v.PastaVolume = absoluto.parent_path().string();
    // The folder always ends in '/', so a data file's name can be appended to it directly.
    if (v.PastaVolume.empty() || v.PastaVolume.back() != '/') v.PastaVolume += '/';
    c.EdFuncaoControle = "Controle";
    c.EdHashControle.clear();
    c.EdValControle.clear();
    // Kept as raw bytes for building paths, while EdFileControle holds the same name converted to
    // UTF-8.
    v.NomeControle = absoluto.filename().string();
    // The 2017 control record's positions are not published: its file is never read.
    if (v.NomeControle.size() == 33)
        return "O arquivo de controle \"" + c.EdFileControle +
               "\" tem nome de 33 caracteres, do leiaute 2017, cujo registro de controle não "
               "é lido; abra o conjunto pelos arquivos de dados (Origem › Abrir arquivos de "
               "dados…).";

    // Exactly 797 bytes: what a shorter file lacks counts as zero bytes.
    std::string registro = LePrefixo(absoluto, Controle::kTamanho);
    // Padding means every field position read below lies inside the string, whatever the file's
    // real length.
    registro.resize(Controle::kTamanho, '\0');
    v.RegistroControle = registro;

    // The seal is checked before any field is trusted; the refusal shows both the computed and the
    // stored value.
    const ResultadoAutenticacao autenticacao = ConfereAutenticacao(registro);
    if (!autenticacao.autentico) {
        return MensagemAutenticacaoInvalida(autenticacao.calculado,
                                            Campo(registro, Controle::Autenticacao));
    }
    // Three characters, as "209": major digit, then minor digits.
    const std::string_view versao = Campo(registro, Controle::Versao);
    // For the field "209" this gives "2.09".
    const std::string versaoPontuada =
        Cp1252ParaUtf8(Campo(versao, 1, 1)) + "." + Cp1252ParaUtf8(Campo(versao, 2, 2));
    c.EdVersao = std::string(10, ' ') + versaoPontuada;
    c.EdControle = std::string(10, ' ') +
                   Cp1252ParaUtf8(NumeroControleRecibo(Campo(registro, Controle::CodigoControle),
                                                       versao[0], versao[1], versao[2]));
    // Quantidade goes through DoControle, so a field that is not a number raises; AbreVolume
    // catches that and reports a failure rather than a refusal.
    c.EdQtdeAdvertencia =
        std::string(4, ' ') + DoControle(v).Quantidade(Controle::Advertencias, sep);
    // Version, receipt number and warning count are filled before this check, so a wrong-version
    // refusal still shows what was found.
    if (versao != "209") {
        return "Os arquivos foram validados pela versão (" + versaoPontuada +
               ")...\r\n\r\nUtilize o validador versão 2.09 para validar e gerar o arquivo de "
               "controle.";
    }
    // The code is recomputed from the record and must equal the one stored in it.
    const std::string codigo = CodigoControleDoRegistro(registro);
    if (codigo != Campo(registro, Controle::CodigoControle)) {
        return MensagemControleInvalido(codigo, Campo(registro, Controle::CodigoControle));
    }
    // Set only after every seal and version check has passed.
    c.EdHashControle = Cp1252ParaUtf8(Maiusculas(Campo(registro, Controle::Autenticacao)));
    c.EdValControle = "   consistente";
    return std::nullopt;
}

// Issuer, responsible person, documents and totals.
void PreencheEmitente(const Separadores& sep, Abertura& r) {
    const std::string& reg = r.volume.RegistroControle;
    CamposPrincipal& c = r.campos;
    const TextosEmitente e = Emitente(r.volume);
    c.EdEEmitente = e.emitente;
    c.EdEIE = e.inscricao;
    c.EdEEndereco = e.endereco;
    c.EdResponsavel = Texto(reg, Controle::Responsavel);
    c.EdTel = Cp1252ParaUtf8(TiraBrancosFinais(Campo(reg, Controle::Telefone)));
    c.EdEmail = Texto(reg, Controle::Email);
    c.EdPeriodoEmissao =
        "Período de emissão: " + Cp1252ParaUtf8(TextoData(Campo(reg, Controle::DataPrimeira))) +
        " a " + Cp1252ParaUtf8(TextoData(Campo(reg, Controle::DataUltima)));
    const RegistroLocalizado controle = DoControle(r.volume);
    // Read strictly, like the amounts below: a non-numeric invoice number stops the Open as a
    // failure.
    r.volume.primeiraNota = controle.Inteiro(Controle::NumeroPrimeira);
    r.volume.ultimaNota = controle.Inteiro(Controle::NumeroUltima);
    c.EdFaixaNumeracao = "Faixa de numeração: " +
                         Cp1252ParaUtf8(TextoNumeroNota(Campo(reg, Controle::NumeroPrimeira))) +
                         " a " +
                         Cp1252ParaUtf8(TextoNumeroNota(Campo(reg, Controle::NumeroUltima)));
    c.EdQtdeDoctosFiscais =
        "Quantidade de Documentos Fiscais: " + controle.Quantidade(Controle::QtdeMestre, sep);
    c.EdTotal = controle.Valor(Controle::MestreValorTotal, sep);
    c.EdBCICMS = controle.Valor(Controle::MestreBCICMS, sep);
    c.EdICMS = controle.Valor(Controle::MestreICMS, sep);
    c.EdIsentas = controle.Valor(Controle::MestreIsentas, sep);
    c.EdOutras = controle.Valor(Controle::MestreOutros, sep);
}

// The file grid, the totals and counts kept for validation, the reference period.
void PreencheArquivos(Abertura& r) {
    // Done in two passes: the first resets all three rows and shows every name from the record;
    // the second fills role, key and "..." only for files whose name NomeInformado accepts.
    VolumeAberto& v = r.volume;
    CamposPrincipal& c = r.campos;
    const std::string& reg = v.RegistroControle;
    struct Linha {
        CampoDef nome, chave;
        const char* funcao;
        bool VolumeAberto::*informado;
        std::string CamposPrincipal::*file, CamposPrincipal::*hash, CamposPrincipal::*func,
            CamposPrincipal::*val;
    };
    using C = CamposPrincipal;
    // Each row ties a control-record name and key field to its informed flag and its four display
    // fields through member pointers.
    static const Linha kLinhas[] = {
        {Controle::NomeMestre, Controle::ChaveMestre, "Mestre", &VolumeAberto::mestreInformado,
         &C::EdFileMestre, &C::EdHashMestre, &C::EdFuncaoMestre, &C::EdValMestre},
        {Controle::NomeItem, Controle::ChaveItem, "Detalhamento", &VolumeAberto::itemInformado,
         &C::EdFileItem, &C::EdHashItem, &C::EdFuncaoItem, &C::EdValItem},
        {Controle::NomeCadastro, Controle::ChaveCadastro, "Cadastro",
         &VolumeAberto::cadastroInformado, &C::EdFileCadastro, &C::EdHashCadastro,
         &C::EdFuncaoCadastro, &C::EdValCadastro}};
    for (const Linha& l : kLinhas) {
        v.*l.informado = false;
        c.*l.file = Texto(reg, l.nome);
        (c.*l.hash).clear();
        (c.*l.func).clear();
        (c.*l.val).clear();
    }
    for (const Linha& l : kLinhas) {
        if (!NomeInformado(Campo(reg, l.nome))) continue;
        v.*l.informado = true;
        c.*l.func = l.funcao;
        c.*l.hash = Texto(reg, l.chave);
        c.*l.val = "...";
    }

    // These totals and counts use the lenient readers, not DoControle, and are kept for validation
    // rather than shown.
    for (const auto& t : TotaisMestre<double>::kCampos)
        v.totaisMestre.*t.membro = LeituraBranda(Campo(reg, t.controle));
    for (const auto& t : TotaisItem<double>::kCampos)
        v.totaisItem.*t.membro = LeituraBranda(Campo(reg, t.controle));
    v.qtdeMestre = LeituraInteiraBranda(Campo(reg, Controle::QtdeMestre));
    v.qtdeItem = LeituraInteiraBranda(Campo(reg, Controle::QtdeItem));
    v.qtdeCadastro = LeituraInteiraBranda(Campo(reg, Controle::QtdeCadastro));

    // Four characters of the Mestre file name, starting at position 6 as Campo counts.
    v.PeriodoReferencia = std::string(Campo(v.NomeArquivo(TipoArquivo::Mestre), 6, 4));
    // Cleared so only ConfereArquivos decides the layout; Abre refuses when it is still empty.
    v.VersaoLayout.clear();
}

// Model and series of the first invoice; false when the Mestre file is gone.
bool Conclui(Abertura& r) {
    // Checked again here, because ConfereArquivos may have reported other findings instead.
    const std::filesystem::path mestre = r.volume.Caminho(TipoArquivo::Mestre);
    if (!ArquivoExiste(mestre)) {
        r.campos.EdValMestre = "não encontrado";
        return false;
    }
    // The first 256 bytes, one line in the 254-character layout, supply the model and series
    // fields.
    const std::string primeira = LePrefixo(mestre, 256);
    r.campos.EdModelo = TextoModelo(primeira);
    return true;
}

// Why the Open stopped, if it did.
std::optional<Recusa> Abre(const std::string& caminho, const Separadores& sep, Abertura& r) {
    // The order sets the box: control-record problems use an error box, data-file findings a
    // message box listing them all, and a vanished Mestre file no box.
    if (auto texto = LeControle(caminho, sep, r)) return Recusa{*texto, TipoCaixa::Erro};
    PreencheEmitente(sep, r);
    PreencheArquivos(r);
    const std::string achados = ConfereArquivos(r.volume, sep);
    // An empty VersaoLayout is refused even when no finding text was produced.
    if (!achados.empty() || r.volume.VersaoLayout.empty())
        return Recusa{" ERRO: \r\n\r\n" + achados + "\r\n", TipoCaixa::Mensagem};
    if (!Conclui(r))
        return Recusa{"Arquivo Mestre " + r.campos.EdFileMestre + " " + r.campos.EdValMestre,
                      TipoCaixa::Nenhuma};
    return std::nullopt;
}

}  // namespace

// `campos` is taken by value and moved in, so fields the Open never reached keep what the caller
// passed.
ResultadoAbertura AbreVolume(const std::string& caminho, const Separadores& separadores,
                             CamposPrincipal campos) {
    ResultadoAbertura r;
    r.valor.campos = std::move(campos);
    try {
        if (auto recusa = Abre(caminho, separadores, r.valor)) r.fim = std::move(*recusa);
    } catch (...) {
        // Any exception, including strict number conversions, becomes the result's failure instead
        // of leaving this function.
        r.fim = FalhaDe(std::current_exception());
    }
    return r;
}

TextosEmitente Emitente(const VolumeAberto& volume) {
    TextosEmitente e;
    // With porDados, the issuer name stays empty, the UF is always given, and the CNPJ only when
    // the data files supplied one.
    if (volume.porDados) {
        // No name nor address: what the data files tell of the issuer.
        e.endereco = "UF: " + Cp1252ParaUtf8(volume.ufDados);
        if (!volume.cnpjDados.empty()) e.inscricao = "CNPJ:  " + Cp1252ParaUtf8(volume.cnpjDados);
        return e;
    }
    const std::string& r = volume.RegistroControle;
    e.emitente = Texto(r, Controle::RazaoSocial);
    e.endereco = Cp1252ParaUtf8(TiraBrancosFinais(Campo(r, Controle::Endereco))) +
                 " - CEP: " + Texto(r, Controle::Cep) + " - " +
                 Cp1252ParaUtf8(TiraBrancosFinais(Campo(r, Controle::Municipio))) + " - " +
                 Texto(r, Controle::UF);
    // IE and CNPJ share one line, with fixed separators between them.
    e.inscricao = "IE : " + Texto(r, Controle::IE) + "    -   CNPJ:  " + Texto(r, Controle::Cnpj);
    return e;
}

}  // namespace triador
