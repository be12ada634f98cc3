/*
 * Runs the whole diagnosis of one set. One Fluxo per data file reads and checks records in blocks
 * on the Oficina while Relacoes walks the three together; each file is then finished and its
 * incomplete last line checked. All of them feed one Coletor. Afterwards the findings of any check
 * that rests on a missing file are dropped, and each check's result gets a note on what could not
 * be checked, plus the note on a missing control record.
 */
#include "diagnosis/DiagnosticaVolume.h"

#include <string>

#include "diagnosis/ChecaRegistros.h"
#include "diagnosis/Coletor.h"
#include "diagnosis/Fluxo.h"
#include "diagnosis/Oficina.h"
#include "diagnosis/Relacoes.h"
#include "formats/Arquivo.h"

namespace triador {
namespace {

// One bit per data file, by ArquivoDiagnostico; Depende and Le return sets of these.
constexpr int kM = 1 << static_cast<int>(ArquivoDiagnostico::Mestre);
constexpr int kI = 1 << static_cast<int>(ArquivoDiagnostico::Item);
constexpr int kD = 1 << static_cast<int>(ArquivoDiagnostico::Destinatario);

// Which files a check's findings in file `a` rest on. A check of single records rests on the
// file itself; a check of the relation rests on every file it joins.
int Depende(Verificacao v, ArquivoDiagnostico a) {
    // E.g. Numerico found in Item rests on Item alone, since proprio is Item's bit.
    const int proprio = 1 << static_cast<int>(a);
    switch (v) {
        case Verificacao::Linha:
            return 0;  // it is the check that finds a broken structure
        case Verificacao::AutenticacaoRegistro:
        case Verificacao::Numerico:
        case Verificacao::Periodo:
            return proprio;
        case Verificacao::AutenticacaoDocumento:
        case Verificacao::Data:
        case Verificacao::SequenciaNotas:
        case Verificacao::Emitente:
            return kM;
        case Verificacao::ReferenciaItem:
        case Verificacao::Itens:
        case Verificacao::SomaNota:
        case Verificacao::Cancelamento:
            return kM | kI;
        case Verificacao::Destinatario:
            return kM | kD;
        case Verificacao::UF:
            // UF found in Item joins Mestre and Item; found in any other file it joins Mestre and
            // Destinatário.
            return a == ArquivoDiagnostico::Item ? kM | kI : kM | kD;
    }
    return 0;
}

// The files a check reads, for the note on what it could not check.
int Le(Verificacao v) {
    // Linha rests on no file but still reads all three, so the record checks are listed here
    // rather than taken from Depende; Numerico and Periodo read Mestre and Item only.
    switch (v) {
        case Verificacao::Linha:
        case Verificacao::AutenticacaoRegistro:
            return kM | kI | kD;
        case Verificacao::Numerico:
        case Verificacao::Periodo:
            return kM | kI;
        default:
            break;
    }
    // Relation checks read the union of what their findings rest on in every file, e.g. UF gives
    // Mestre, Item and Destinatário.
    int lidos = 0;
    for (int a = 0; a < kArquivosDiagnostico; ++a)
        lidos |= Depende(v, static_cast<ArquivoDiagnostico>(a));
    return lidos;
}

struct ArquivoDados {
    TipoArquivo tipo;
    ArquivoDiagnostico arquivo;
    const char* nome;  // as the notes name it
};
constexpr ArquivoDados kDados[3] = {
    {TipoArquivo::Mestre, ArquivoDiagnostico::Mestre, "Mestre"},
    {TipoArquivo::Item, ArquivoDiagnostico::Item, "Item"},
    {TipoArquivo::Destinatario, ArquivoDiagnostico::Destinatario, "Destinatário"},
};

// Why a file gives no ground to check on (empty when it does), and where its records leave
// their place (-1: nowhere).
struct Solo {
    std::string motivo[kArquivosDiagnostico];
    // The control file's slots are never set here, so they stay empty and -1.
    std::int64_t corte[kArquivosDiagnostico] = {-1, -1, -1, -1};
};

constexpr const char* kSemControle =
    "Sem arquivo de controle: a numeração parte do primeiro registro Mestre, e a última nota não "
    "é conferida com a do controle.";

// One sentence per file the check reads: a missing file's reason, else where its records leave
// their columns; Linha gets no cut note since it still checks every line end.
std::string Observacao(Verificacao v, const Solo& solo) {
    std::string texto;
    for (const ArquivoDados& d : kDados) {
        const auto a = static_cast<std::size_t>(d.arquivo);
        if (!(Le(v) & (1 << a))) continue;
        const std::string nome(d.nome);
        std::string nota;
        if (!solo.motivo[a].empty())
            nota = "Não executada sobre o arquivo " + nome + ": " + solo.motivo[a] + ".";
        else if (v == Verificacao::Linha || solo.corte[a] < 0)
            continue;
        else if (solo.corte[a] == 0)
            nota = "Não executada sobre o arquivo " + nome +
                   ": o arquivo não tem a estrutura de linhas terminadas em CR LF.";
        else
            nota = "Interrompida no registro " + std::to_string(solo.corte[a] + 1) +
                   " do arquivo " + nome +
                   ", o primeiro que não termina em CR LF: dali em diante os campos estão fora "
                   "das suas colunas.";
        if (!texto.empty()) texto += " ";
        texto += nota;
    }
    return texto;
}

// The control record's last document; without one, the documents run from the first Mestre
// record's number, one a record.
std::int64_t UltimaNota(const VolumeAberto& volume, bool existeMestre) {
    if (volume.TemControle()) return volume.ultimaNota;
    const std::int64_t registros =
        existeMestre ? QuantidadeRegistros(ArquivoLeitura(volume.Caminho(TipoArquivo::Mestre)),
                                           TipoArquivo::Mestre, volume.VersaoLayout)
                     : 0;
    // E.g. first document 1001 and 250 Mestre records give 1250; with no Mestre file, 1000.
    return volume.primeiraNota + registros - 1;
}

// A 2017 name carries the issuer's CNPJ and the period its records must repeat.
DadosDoNome DoNome(const VolumeAberto& volume) {
    const std::string nome = volume.NomeArquivo(TipoArquivo::Mestre);
    // Offsets 2 and 21 are the 0-based starts of characters 3-16 and 22-25.
    if (volume.VersaoLayout != kVersao2017 || nome.size() != 33) return {};
    return {nome.substr(2, 14), nome.substr(21, 4)};
}

}  // namespace

ResultadoDiagnostico DiagnosticaVolume(const VolumeAberto& volume, const Separadores& sep,
                                       Progresso* progresso, std::stop_token parar) {
    ResultadoDiagnostico r;
    r.nomeControle = volume.NomeConjunto();
    const std::string& versao = volume.VersaoLayout;
    const bool controle = volume.TemControle();
    Solo solo;
    bool existe[3];
    std::int64_t total = 0;
    for (int k = 0; k < 3; ++k) {
        const ArquivoDados& d = kDados[k];
        const auto a = static_cast<std::size_t>(d.arquivo);
        // A file counts only when the set lists it and it is on disk.
        existe[k] = volume.Informado(d.tipo) && ArquivoExiste(volume.Caminho(d.tipo));
        if (!existe[k]) {
            // A file the control leaves out is "not informed"; one informed but absent, or any
            // absent file of a set without control, is "not found".
            solo.motivo[a] = volume.Informado(d.tipo) || !controle
                                 ? "arquivo não localizado"
                                 : "arquivo não informado no controle";
        }
    }
    // Needs existe: the Mestre file is only counted when it exists.
    const std::int64_t ultima = UltimaNota(volume, existe[0]);
    const DadosDoNome nome = DoNome(volume);
    const ContextoRegistros contextos[3] = {
        {TipoArquivo::Mestre, versao, volume.primeiraNota, ultima, nome},
        {TipoArquivo::Item, versao, volume.primeiraNota, ultima, nome},
        {TipoArquivo::Destinatario, versao, volume.primeiraNota, ultima, nome},
    };
    Coletor coletor;
    Oficina oficina;  // outlives the flows, whose blocks it may still hold
    std::int64_t feitos = 0;
    // Each flow reports a block's bytes once its findings are merged; the sum over all three files
    // is the progress position.
    auto lidos = [&](std::int64_t bytes) {
        feitos += bytes;
        if (progresso) progresso->Avanca(0, feitos);
    };
    Fluxo mestre(contextos[0], volume.Caminho(TipoArquivo::Mestre), existe[0], oficina, coletor,
                 parar, lidos);
    Fluxo item(contextos[1], volume.Caminho(TipoArquivo::Item), existe[1], oficina, coletor, parar,
               lidos);
    Fluxo cadastro(contextos[2], volume.Caminho(TipoArquivo::Destinatario), existe[2], oficina,
                   coletor, parar, lidos);
    Fluxo* fluxos[3] = {&mestre, &item, &cadastro};
    // Only whole records count toward the total; incomplete last lines are left out.
    for (int k = 0; k < 3; ++k) total += fluxos[k]->Quantidade() * contextos[k].tamanho;
    if (progresso) progresso->Inicia(0, total);
    {
        Relacoes relacoes({contextos[0], contextos[1], contextos[2], mestre, item, cadastro,
                           volume.Caminho(TipoArquivo::Item), controle},
                          sep, coletor);
        relacoes.Executa();
        for (int k = 0; k < 3; ++k) {
            fluxos[k]->Conclui();
            ChecaLinhaIncompleta(contextos[k], fluxos[k]->Quantidade(), fluxos[k]->Resto(),
                                 coletor);
        }
    }
    // The checks that read fields stopped at the first record out of place.
    for (int k = 0; k < 3; ++k)
        if (fluxos[k]->Corte() < fluxos[k]->Quantidade())
            solo.corte[static_cast<std::size_t>(kDados[k].arquivo)] = fluxos[k]->Corte();
    // Findings of a check in any file whose supporting files include a missing one are dropped
    // before the result is built.
    for (int i = 0; i < kVerificacoes; ++i) {
        const auto v = static_cast<Verificacao>(i);
        for (int a = 0; a < kArquivosDiagnostico; ++a) {
            const int depende = Depende(v, static_cast<ArquivoDiagnostico>(a));
            for (const ArquivoDados& d : kDados)
                if ((depende & (1 << static_cast<int>(d.arquivo))) &&
                    !solo.motivo[static_cast<std::size_t>(d.arquivo)].empty())
                    coletor.Descarta(v, static_cast<ArquivoDiagnostico>(a));
        }
        r.verificacoes[static_cast<std::size_t>(i)] = coletor.Resultado(v);
        r.verificacoes[static_cast<std::size_t>(i)].observacao = Observacao(v, solo);
    }
    if (!controle) {
        std::string& nota =
            r.verificacoes[static_cast<std::size_t>(Verificacao::SequenciaNotas)].observacao;
        // The missing-control note goes before any per-file note.
        nota = nota.empty() ? std::string(kSemControle) : kSemControle + (" " + nota);
    }
    return r;
}

}  // namespace triador
