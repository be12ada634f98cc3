// The Open command: control record, summary fields, data-file checks, model and series.
#include <filesystem>

#include "app/ConfereArquivos.h"
#include "app/ModeloPrincipal.h"
#include "formats/MensagensControle.h"
#include "formats/Arquivo.h"
#include "formats/Conversao.h"
#include "formats/RegistroControle.h"
#include "formats/Texto.h"

namespace triador {
namespace {

// Busy cursor for the reading of a set; the view is refreshed and the cursor restored before
// any message and whenever the command ends, an exception included.
class Ocupacao {
  public:
    // Opens a set from its control file for ModeloPrincipal: AbreControle holds an Ocupacao busy
    // cursor and runs LeControle, PreencheEmitente, PreencheArquivos, ConfereDados and Conclui in
    // that order, stopping at the first that fails. LeControle keeps the record in
    // volume.RegistroControle, which the two fill steps then read, so it must run first. The
    // record checks end in an error box and the data-file checks in a message box. The cursor is
    // released before either box, and Ocupacao releases itself only once, its destructor covering
    // success and exceptions.
    explicit Ocupacao(ModeloPrincipal& m) : m_(m) {
        if (m_.aoOcupar) m_.aoOcupar(true);
    }
    ~Ocupacao() { Libera(); }
    void Libera() {
        // The flag makes a second release do nothing, such as the destructor running after an
        // explicit Libera.
        if (!ativa_) return;
        ativa_ = false;
        m_.Notifica();
        if (m_.aoOcupar) m_.aoOcupar(false);
    }

  private:
    ModeloPrincipal& m_;
    bool ativa_ = true;
};

std::string Texto(std::string_view registro, CampoDef campo) {
    return Cp1252ParaUtf8(Campo(registro, campo));
}

// "Nota Fiscal/Conta de Energia Elétrica, modelo 06 " and its kin, blanks removed.
std::string DescricaoModelo(std::string_view modelo) {
    std::string d;
    if (modelo == "06")
        d = "Nota Fiscal/Conta de Energia Elétrica, modelo 06 ";
    else if (modelo == "21")
        d = "Nota Fiscal de Serviços de Comunicação, modelo 21 ";
    else if (modelo == "22")
        d = "Nota Fiscal de Serviços de Telecomunicações, modelo 22 ";
    else
        d = "Notal Fiscal Modelo " + Cp1252ParaUtf8(modelo);
    // Every space goes, the inner ones included, so the text shown has no spaces at all.
    std::erase(d, ' ');
    return d;
}

}  // namespace

bool ModeloPrincipal::AbreControle(const std::string& caminho) {
    Ocupacao ocupacao(*this);
    if (auto erro = LeControle(caminho)) {
        // Releasing first shows the box over a refreshed view with the normal cursor; the
        // destructor then does nothing.
        ocupacao.Libera();
        dialogos_.Erro(*erro);
        return false;
    }
    PreencheEmitente();
    PreencheArquivos();
    // The data-file checks report through a message box, not an error box, and leave the control
    // and issuer fields already filled.
    if (auto erro = ConfereDados()) {
        ocupacao.Libera();
        dialogos_.Mensagem(*erro);
        return false;
    }
    // On this path the cursor is released by the destructor after Conclui, whether it returns true
    // or false.
    return Conclui();
}

// Steps 2 to 10: the control record, its seals and the fields of the validator.
std::optional<std::string> ModeloPrincipal::LeControle(const std::string& caminho) {
    // An absolute path has a non-empty parent folder even for a bare file name, and the step below
    // makes PastaVolume end in '/' so that data-file names can be appended to it.
    const std::filesystem::path absoluto = std::filesystem::absolute(caminho);
    campos.EdFileControle = Cp1252ParaUtf8(NomeSemPasta(absoluto.string()));
    volume.PastaVolume = absoluto.parent_path().string();
    if (volume.PastaVolume.empty() || volume.PastaVolume.back() != '/') volume.PastaVolume += '/';
    campos.EdFuncaoControle = "Controle";
    // Hash and validity are cleared here and set only when every check below passes, so a refused
    // record shows them empty.
    campos.EdHashControle.clear();
    campos.EdValControle.clear();
    volume.NomeControle = absoluto.filename().string();

    // Exactly 797 bytes: what a shorter file lacks counts as zero bytes.
    std::string registro = LePrefixo(absoluto, Controle::kTamanho);
    registro.resize(Controle::kTamanho, '\0');
    // Kept before the checks, so the record is stored even when one of them refuses it.
    volume.RegistroControle = registro;

    const ResultadoAutenticacao autenticacao = ConfereAutenticacao(registro);
    // Authentication comes first; its message gets both the computed value and the one stored in
    // the record.
    if (!autenticacao.autentico) {
        return MensagemAutenticacaoInvalida(autenticacao.calculado,
                                            Campo(registro, Controle::Autenticacao));
    }
    // Byte 724 and bytes 725 to 726 give the dotted version: with '2', '0', '9' there, the text is
    // "2.09".
    const std::string versaoPontuada =
        Cp1252ParaUtf8(Campo(registro, 724, 1)) + "." + Cp1252ParaUtf8(Campo(registro, 725, 2));
    campos.EdVersao = std::string(10, ' ') + versaoPontuada;
    campos.EdControle = std::string(10, ' ') + Cp1252ParaUtf8(NumeroControleRecibo(
                                                   Campo(registro, Controle::CodigoControle),
                                                   registro[723], registro[724], registro[725]));
    // Version, control number and warning count are filled before the version check, so they show
    // even when the check below refuses the record.
    campos.EdQtdeAdvertencia =
        std::string(4, ' ') +
        FormataQuantidade(Campo(registro, Controle::Advertencias), separadores_);
    // Only records of version "209" go on; any other gets the message naming the version found.
    if (Campo(registro, Controle::Versao) != "209") {
        return "Os arquivos foram validados pela versão (" + versaoPontuada +
               ")...\r\n\r\nUtilize o validador versão 2.09 para validar e gerar o arquivo de "
               "controle.";
    }
    // The control code is recomputed from the record and must equal the one stored in it.
    const std::string codigo = CodigoControleDoRegistro(registro);
    if (codigo != Campo(registro, Controle::CodigoControle)) {
        return MensagemControleInvalido(codigo, Campo(registro, Controle::CodigoControle));
    }
    campos.EdHashControle = Cp1252ParaUtf8(Maiusculas(Campo(registro, Controle::Autenticacao)));
    campos.EdValControle = "   consistente";
    return std::nullopt;
}

// Step 11: issuer, responsible person, documents and totals.
void ModeloPrincipal::PreencheEmitente() {
    // Reads the record kept by LeControle and mostly formats fields for display; the first and
    // last invoice numbers are also kept as integers in volume.
    const std::string& r = volume.RegistroControle;
    const Separadores& sep = separadores_;
    campos.EdEEmitente = Texto(r, Controle::RazaoSocial);
    campos.EdEIE = "IE : " + Texto(r, Controle::IE) + "    -   CNPJ:  " + Texto(r, Controle::Cnpj);
    // Address and municipality lose their trailing blanks before conversion; the other fields are
    // converted as they stand.
    campos.EdEEndereco = Cp1252ParaUtf8(TiraBrancosFinais(Campo(r, Controle::Endereco))) +
                         " - CEP: " + Texto(r, Controle::Cep) + " - " +
                         Cp1252ParaUtf8(TiraBrancosFinais(Campo(r, Controle::Municipio))) + " - " +
                         Texto(r, Controle::UF);
    campos.EdResponsavel = Texto(r, Controle::Responsavel);
    campos.EdTel = Cp1252ParaUtf8(TiraBrancosFinais(Campo(r, Controle::Telefone)));
    campos.EdEmail = Texto(r, Controle::Email);
    campos.EdPeriodoEmissao =
        "Período de emissão: " + Cp1252ParaUtf8(TextoData(Campo(r, Controle::DataPrimeira))) +
        " a " + Cp1252ParaUtf8(TextoData(Campo(r, Controle::DataUltima)));
    // The same number fields are read twice: as integers for the volume and as formatted text for
    // the display.
    volume.primeiraNota = TextoParaInteiro(Campo(r, Controle::NumeroPrimeira));
    volume.ultimaNota = TextoParaInteiro(Campo(r, Controle::NumeroUltima));
    campos.EdFaixaNumeracao = "Faixa de numeração: " +
                              Cp1252ParaUtf8(TextoNumeroNota(Campo(r, Controle::NumeroPrimeira))) +
                              " a " +
                              Cp1252ParaUtf8(TextoNumeroNota(Campo(r, Controle::NumeroUltima)));
    campos.EdQtdeDoctosFiscais = "Quantidade de Documentos Fiscais: " +
                                 FormataQuantidade(Campo(r, Controle::QtdeMestre), sep);
    campos.EdTotal = FormataValor(Campo(r, Controle::MestreValorTotal), sep);
    campos.EdBCICMS = FormataValor(Campo(r, Controle::MestreBCICMS), sep);
    campos.EdICMS = FormataValor(Campo(r, Controle::MestreICMS), sep);
    campos.EdIsentas = FormataValor(Campo(r, Controle::MestreIsentas), sep);
    campos.EdOutras = FormataValor(Campo(r, Controle::MestreOutros), sep);
}

// Steps 12 to 14: the file grid, the totals and counts kept for validation, the period.
void ModeloPrincipal::PreencheArquivos() {
    // Each row binds one data file's name and key fields in the record to its flag in volume and
    // its four display fields, so the two loops below treat the three files alike.
    const std::string& r = volume.RegistroControle;
    struct Linha {
        TipoArquivo tipo;
        CampoDef nome, chave;
        const char* funcao;
        bool* informado;
        std::string *file, *hash, *func, *val;
    } const linhas[] = {{TipoArquivo::Mestre, Controle::NomeMestre, Controle::ChaveMestre, "Mestre",
                         &volume.mestreInformado, &campos.EdFileMestre, &campos.EdHashMestre,
                         &campos.EdFuncaoMestre, &campos.EdValMestre},
                        {TipoArquivo::Item, Controle::NomeItem, Controle::ChaveItem, "Detalhamento",
                         &volume.itemInformado, &campos.EdFileItem, &campos.EdHashItem,
                         &campos.EdFuncaoItem, &campos.EdValItem},
                        {TipoArquivo::Destinatario, Controle::NomeCadastro, Controle::ChaveCadastro,
                         "Cadastro", &volume.cadastroInformado, &campos.EdFileCadastro,
                         &campos.EdHashCadastro, &campos.EdFuncaoCadastro, &campos.EdValCadastro}};
    // The first pass clears every file's fields, so a file left out of this record shows no stale
    // hash, function or situation from an earlier set.
    for (const Linha& l : linhas) {
        *l.informado = false;
        *l.file = Texto(r, l.nome);
        l.hash->clear();
        l.func->clear();
        l.val->clear();
    }
    for (const Linha& l : linhas) {
        // Only files named in the record get their function, their hash and "..." as the situation
        // pending validation.
        if (!NomeInformado(Campo(r, l.nome))) continue;
        *l.informado = true;
        *l.func = l.funcao;
        *l.hash = Texto(r, l.chave);
        *l.val = "...";
    }

    const CampoDef mestre[] = {Controle::MestreValorTotal, Controle::MestreBCICMS,
                               Controle::MestreICMS, Controle::MestreIsentas,
                               Controle::MestreOutros};
    const CampoDef item[] = {Controle::ItemValor,      Controle::ItemDescontos,
                             Controle::ItemAcrescimos, Controle::ItemBCICMS,
                             Controle::ItemICMS,       Controle::ItemIsentas,
                             Controle::ItemOutros};
    // The counts 5 and 7 match the sizes of the mestre and item arrays above.
    for (int i = 0; i < 5; ++i) volume.totaisMestre[i] = LeituraBranda(Campo(r, mestre[i]));
    for (int i = 0; i < 7; ++i) volume.totaisItem[i] = LeituraBranda(Campo(r, item[i]));
    volume.qtdeMestre = LeituraInteiraBranda(Campo(r, Controle::QtdeMestre));
    volume.qtdeItem = LeituraInteiraBranda(Campo(r, Controle::QtdeItem));
    volume.qtdeCadastro = LeituraInteiraBranda(Campo(r, Controle::QtdeCadastro));

    // The period is the four characters at offset 6 of the Mestre file name.
    volume.PeriodoReferencia = std::string(Campo(volume.NomeArquivo(TipoArquivo::Mestre), 6, 4));
    // Both are cleared because ConfereDados reads them after ConfereArquivos fills them, and an
    // empty layout version counts as failure there.
    volume.VersaoLayout.clear();
    volume.textoErro.clear();
}

// Step 15: the data-file checks; the " ERRO: " box text when they found something.
std::optional<std::string> ModeloPrincipal::ConfereDados() {
    ConfereArquivos(volume, separadores_);
    // The set passes only with no error text and a layout version found; with neither, the box
    // carries only its header.
    if (volume.textoErro.empty() && !volume.VersaoLayout.empty()) return std::nullopt;
    return " ERRO: \r\n\r\n" + volume.textoErro + "\r\n";
}

// Step 16: model and series of the first invoice, then the commands of an open set.
bool ModeloPrincipal::Conclui() {
    const std::filesystem::path mestre = volume.Caminho(TipoArquivo::Mestre);
    // A missing Mestre file shows "não encontrado" as its situation and fails the Open without any
    // box.
    if (!ArquivoExiste(mestre)) {
        campos.EdValMestre = "não encontrado";
        return false;
    }
    // The first 256 bytes are read to reach the model and series fields of the first invoice.
    const std::string primeira = LePrefixo(mestre, 256);
    campos.EdModelo = DescricaoModelo(Campo(primeira, Mestre::Modelo)) + ", Série " +
                      Cp1252ParaUtf8(Campo(primeira, Mestre::Serie));
    // Extract stays off until RecebeValidacao receives a confirmed verdict.
    estados.validar = estados.fechar = estados.consultar = true;
    estados.extrair = false;
    return true;
}

}  // namespace triador
