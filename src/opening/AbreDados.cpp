// The Open of a set by its data files: names, layout, first and last document.
#include "opening/AbreDados.h"

#include <filesystem>

#include "formats/Arquivo.h"
#include "formats/Conversao.h"
#include "formats/NomeArquivo.h"
#include "formats/Registros.h"
#include "formats/Registros2017.h"
#include "formats/Texto.h"
#include "opening/ConfereArquivos.h"

namespace triador {
namespace {

// One entry per data file: the letter that names the file, its labels, and member pointers to the
// fields and volume state it fills. LeArquivos handles all three files in one loop.
struct Papel {
    TipoArquivo tipo;
    char letra;
    const char* rotulo;  // as the messages name the file
    const char* funcao;  // as the file grid shows it
    // Grid fields the file fills: name, function and validation text.
    std::string CamposPrincipal::*file;
    std::string CamposPrincipal::*func;
    std::string CamposPrincipal::*val;
    // Volume members set once the file is found: presence flag, record length and byte size.
    bool VolumeAberto::*informado;
    int VolumeAberto::*linha;
    std::int64_t VolumeAberto::*tamanho;
};

using C = CamposPrincipal;
using V = VolumeAberto;
// Mestre comes first, so a missing Mestre is refused before the other files are looked at.
constexpr Papel kPapeis[] = {
    {TipoArquivo::Mestre, 'M', "Mestre", "Mestre", &C::EdFileMestre, &C::EdFuncaoMestre,
     &C::EdValMestre, &V::mestreInformado, &V::linhaMestre, &V::tamanhoMestre},
    {TipoArquivo::Item, 'I', "Item", "Detalhamento", &C::EdFileItem, &C::EdFuncaoItem,
     &C::EdValItem, &V::itemInformado, &V::linhaItem, &V::tamanhoItem},
    {TipoArquivo::Destinatario, 'D', "Destinatário", "Cadastro", &C::EdFileCadastro,
     &C::EdFuncaoCadastro, &C::EdValCadastro, &V::cadastroInformado, &V::linhaCadastro,
     &V::tamanhoCadastro}};

// The name of the file of another type: the type letter changed.
std::string NomeIrmao(std::string nome, std::size_t posicaoTipo, char letra) {
    // posicaoTipo must index the type letter. A Mestre name with the letter changed to 'I' names
    // the same set's Item file.
    nome[posicaoTipo] = letra;
    return nome;
}

std::string Aspas(std::string_view nome) {
    std::string texto(1, '"');
    texto += Cp1252ParaUtf8(nome);
    texto += '"';
    return texto;
}

// The line from the start of a file to its first LF, at most one 2017 Mestre line and CR LF.
std::string PrimeiraLinha(const std::filesystem::path& caminho) {
    std::string inicio = LePrefixo(caminho, 430);
    const std::size_t fim = inicio.find('\n');
    // Without an LF in the prefix, the whole prefix is returned.
    if (fim != std::string::npos) inicio.resize(fim + 1);
    return inicio;
}

// Names, layout and sizes of the files found; the refusal text, if any.
std::optional<std::string> LeArquivos(const std::filesystem::path& dado, Abertura& r) {
    VolumeAberto& v = r.volume;
    CamposPrincipal& c = r.campos;
    const std::string nome = dado.filename().string();
    // Checked before the name is parsed, so a control character is refused with its own message.
    if (TemCaracteresDeControle(nome))
        return "O nome do arquivo " + Aspas(nome) +
               " contém caracteres de controle; renomeie o arquivo para abri-lo.";
    const NomeArquivo n = LeNomeArquivo(nome);
    const std::size_t posicaoTipo = PosicaoTipo(nome);
    v.porDados = true;
    v.NomeEntrada = nome;
    v.PastaVolume = dado.parent_path().string();
    // PastaVolume always ends in '/'.
    if (v.PastaVolume.empty() || v.PastaVolume.back() != '/') v.PastaVolume += '/';
    v.VersaoLayout = std::string(n.versao);
    v.PeriodoReferencia = n.periodo;
    v.ufDados = n.uf;
    // Only a 33-character name carries the issuer's CNPJ, at characters 2 to 15 counted from 0.
    if (nome.size() == 33) v.cnpjDados = nome.substr(2, 14);

    std::string faltam;
    for (const Papel& p : kPapeis) {
        // nomesDados is indexed by the TipoArquivo value.
        std::string& proprio = v.nomesDados[static_cast<int>(p.tipo)];
        proprio = NomeIrmao(nome, posicaoTipo, p.letra);
        c.*p.file = Cp1252ParaUtf8(proprio);
        c.*p.func = p.funcao;
        const std::filesystem::path caminho = v.Caminho(p.tipo);
        if (!ArquivoExiste(caminho)) {
            if (p.tipo == TipoArquivo::Mestre)
                return "Arquivo Mestre " + Aspas(proprio) + " não localizado na pasta do arquivo " +
                       Aspas(nome) + ": sem ele o conjunto não pode ser aberto.";
            c.*p.val = "não encontrado";
            faltam += std::string(faltam.empty() ? "" : "\r\n") + "Arquivo " + p.rotulo + " " +
                      Aspas(proprio) + " não localizado.";
            // A missing file keeps no name in nomesDados.
            proprio.clear();
            continue;
        }
        // The first line must agree with the file name, and any disagreement refuses the whole
        // set.
        const std::string erro = ConfereLinhaComNome(proprio, PrimeiraLinha(caminho));
        if (!erro.empty()) return erro;
        v.*p.informado = true;
        // The record length depends on the file type and the layout version.
        v.*p.linha = CaracteresLinha(p.tipo, v.VersaoLayout);
        v.*p.tamanho = ArquivoLeitura(caminho).Tamanho();
        (c.*p.val).clear();
    }
    // A missing Item or Destinatário file does not refuse the opening. It becomes a warning, one
    // line per file.
    if (!faltam.empty())
        r.aviso =
            faltam + "\r\n\r\nO que depende desse arquivo fica indisponível; o restante funciona.";
    return std::nullopt;
}

// Counts from the sizes, first and last document of the Mestre file, issuer from the name.
void PreencheResumo(const Separadores& sep, Abertura& r) {
    VolumeAberto& v = r.volume;
    CamposPrincipal& c = r.campos;
    // Record counts come from file sizes and record lengths, without reading the records.
    v.qtdeMestre = QuantidadeRegistros(v.tamanhoMestre, TipoArquivo::Mestre, v.VersaoLayout);
    v.qtdeItem = QuantidadeRegistros(v.tamanhoItem, TipoArquivo::Item, v.VersaoLayout);
    v.qtdeCadastro =
        QuantidadeRegistros(v.tamanhoCadastro, TipoArquivo::Destinatario, v.VersaoLayout);
    ArquivoLeitura mestre(v.Caminho(TipoArquivo::Mestre));
    const std::string primeira = LeRegistro(mestre, TipoArquivo::Mestre, v.VersaoLayout, 0);
    // The last record is at qtdeMestre - 1, held at 0 so that an empty count still reads record 0.
    const std::string ultima = LeRegistro(mestre, TipoArquivo::Mestre, v.VersaoLayout,
                                          std::max<std::int64_t>(v.qtdeMestre - 1, 0));
    // In the 2017 layout, when the name gave no CNPJ, the issuer's CNPJ comes from the first
    // Mestre record.
    if (v.VersaoLayout == kVersao2017 && v.cnpjDados.empty())
        v.cnpjDados = std::string(Campo(primeira, Mestre2017::CnpjEmitente));
    // The lookup window's positions run from 0 to ultimaNota - primeiraNota.
    v.primeiraNota = LeituraInteiraBranda(Campo(primeira, Mestre::Numero));
    v.ultimaNota = LeituraInteiraBranda(Campo(ultima, Mestre::Numero));

    const TextosEmitente e = Emitente(v);
    c.EdEEmitente = e.emitente;
    c.EdEEndereco = e.endereco;
    c.EdEIE = e.inscricao;
    c.EdResponsavel.clear();
    c.EdTel.clear();
    c.EdEmail.clear();
    c.EdModelo = TextoModelo(primeira);
    c.EdPeriodoEmissao =
        "Período de emissão: " + Cp1252ParaUtf8(TextoData(Campo(primeira, Mestre::DataEmissao))) +
        " a " + Cp1252ParaUtf8(TextoData(Campo(ultima, Mestre::DataEmissao)));
    c.EdFaixaNumeracao =
        "Faixa de numeração: " + Cp1252ParaUtf8(TextoNumeroNota(Campo(primeira, Mestre::Numero))) +
        " a " + Cp1252ParaUtf8(TextoNumeroNota(Campo(ultima, Mestre::Numero)));
    c.EdQtdeDoctosFiscais =
        "Quantidade de Documentos Fiscais: " + FormataNumero(v.qtdeMestre, 0, sep);
    // Digests and totals come from reading the files whole.
    for (std::string* campo : {&c.EdTotal, &c.EdBCICMS, &c.EdICMS, &c.EdIsentas, &c.EdOutras,
                               &c.EdHashMestre, &c.EdHashItem, &c.EdHashCadastro})
        campo->clear();
    // Control-file fields are emptied, since this opening uses the data files alone.
    for (std::string* campo : {&c.EdFuncaoControle, &c.EdFileControle, &c.EdHashControle,
                               &c.EdValControle, &c.EdQtdeAdvertencia, &c.EdControle, &c.EdVersao})
        campo->clear();
}

}  // namespace

bool NomeDeArquivoDeDados(const std::string& caminho) {
    const std::string nome = std::filesystem::path(caminho).filename().string();
    const std::size_t tipo = PosicaoTipo(nome);
    // A name with no type position is not a data file.
    if (tipo == std::string_view::npos) return false;
    return std::string_view("MID").find(nome[tipo]) != std::string_view::npos &&
           nome[tipo + 1] == '.';
}

ResultadoAbertura AbreDados(const std::string& caminho, const Separadores& separadores,
                            CamposPrincipal campos) {
    ResultadoAbertura r;
    r.valor.campos = std::move(campos);
    try {
        // The path is made absolute so that parent_path gives the folder even for a bare file
        // name.
        const std::filesystem::path dado = std::filesystem::absolute(caminho);
        if (!ArquivoExiste(dado)) {
            r.fim = Recusa{"Arquivo " + Aspas(dado.filename().string()) + " não encontrado.",
                           TipoCaixa::Erro};
        } else if (auto recusa = LeArquivos(dado, r.valor)) {
            r.fim = Recusa{*recusa, TipoCaixa::Erro};
        } else {
            PreencheResumo(separadores, r.valor);
        }
    } catch (const ErroNomeArquivo& e) {
        r.fim = Recusa{e.what(), TipoCaixa::Erro};
    } catch (...) {
        r.fim = FalhaDe(std::current_exception());
    }
    return r;
}

ResultadoAbertura AbreConjunto(const std::string& caminho, const Separadores& separadores,
                               CamposPrincipal campos) {
    // Data-file names open by their data files; anything else goes to AbreVolume.
    if (NomeDeArquivoDeDados(caminho)) return AbreDados(caminho, separadores, std::move(campos));
    return AbreVolume(caminho, separadores, std::move(campos));
}

ResultadoAbertura AbreSoControle(const std::string& caminho, const Separadores& separadores,
                                 CamposPrincipal campos) {
    // Validation and extraction work from the control file, so a data-file name is refused rather
    // than opened.
    if (!NomeDeArquivoDeDados(caminho)) return AbreVolume(caminho, separadores, std::move(campos));
    ResultadoAbertura r;
    r.valor.campos = std::move(campos);
    r.fim = Recusa{"O arquivo " + Aspas(std::filesystem::path(caminho).filename().string()) +
                       " é um arquivo de dados: validar e extrair precisam do arquivo de "
                       "controle do conjunto.",
                   TipoCaixa::Erro};
    return r;
}

}  // namespace triador
