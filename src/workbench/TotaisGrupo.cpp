/*
 * Totals one data file of an open set by one field and checks that total against a second source.
 * A table of groupings ties each Agrupamento to its file and its layout field. Passagem turns that
 * into the CamposPassagem that one pass of ApuraArquivo reads with. TotalizaGrupos first refuses
 * an unknown layout or a missing file, then makes one pass over the grouped file. It compares the
 * total with the control record's declared totals, or, when there is no control record, with a
 * second pass over the other file. For that comparison, Item amounts are converted into Mestre
 * terms. Both passes report progress in one shared byte range.
 */
#include "workbench/TotaisGrupo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "formats/Arquivo.h"
#include "formats/TabelasLeiaute.h"
#include "formats/Totais.h"

namespace triador {
namespace {

// Definicao indexes this table by the enum's value, so the entries must stay in the same order as
// enum Agrupamento.
constexpr DefinicaoAgrupamento kAgrupamentos[] = {
    {Agrupamento::UF, "uf", "UF", TipoArquivo::Mestre, "UF"},
    {Agrupamento::Modelo, "modelo", "Modelo", TipoArquivo::Mestre, "Modelo"},
    {Agrupamento::Situacao, "situacao", "Situação", TipoArquivo::Mestre, "Situacao"},
    {Agrupamento::CFOP, "cfop", "CFOP", TipoArquivo::Item, "CFOP"},
    {Agrupamento::Classificacao, "classificacao", "Classificação", TipoArquivo::Item,
     "ClassificacaoItem"},
    {Agrupamento::Aliquota, "aliquota", "Alíquota", TipoArquivo::Item, "Aliquota"},
};

// This order sets the indices that ComoMestre and Cruzadas use: 0 is ValorTotal, followed by
// BCICMS, ICMS, Isentas and Outros.
constexpr ValorTotalizado kValoresMestre[] = {
    {"ValorTotal", "Valor Total"}, {"BCICMS", "BC ICMS"}, {"ICMS", "ICMS"},
    {"Isentas", "Isentas/NT"},     {"Outros", "Outros"},
};
// Indices 0 to 2 (Valor, Descontos, Acrescimos) combine into the Mestre ValorTotal; indices 3 to 6
// line up with Mestre indices 1 to 4.
constexpr ValorTotalizado kValoresItem[] = {
    {"Valor", "Valor"},    {"Descontos", "Descontos"}, {"Acrescimos", "Acréscimos"},
    {"BCICMS", "BC ICMS"}, {"ICMS", "ICMS"},           {"Isentas", "Isentas/NT"},
    {"Outros", "Outros"},
};
constexpr const char* kValorLiquido = "Valor - Descontos + Acréscimos";

// A name missing from the layout's fields is thrown as a logic error, not returned as a refusal.
// TotalizaGrupos checks for an empty layout before this is reached.
CampoDef CampoDoLeiaute(TipoArquivo tipo, std::string_view versao, std::string_view nome) {
    for (const CampoLeiaute& c : CamposDoLeiaute(tipo, versao))
        if (nome == c.nome) return c.Def();
    throw std::logic_error("field " + std::string(nome) + " missing from the record tables");
}

// How a pass reads a file of the set; grouped by `campo` (none: one group). `documentos`:
// what tells documents apart (Item) and their items (Mestre) is read too.
CamposPassagem Passagem(const VolumeAberto& v, TipoArquivo tipo, const char* campo,
                        bool agrupaCancelados, bool documentos) {
    const std::string& versao = v.VersaoLayout;
    CamposPassagem c;
    c.tamanhoLinha = TamanhoLinha(tipo, versao);
    // A null campo leaves grupo unset; the check's second pass relies on this to read the whole
    // file as a single group.
    if (campo) c.grupo = CampoDoLeiaute(tipo, versao, campo);
    c.situacao = CampoDoLeiaute(tipo, versao, "Situacao");
    for (const ValorTotalizado& valor : ValoresTotalizados(tipo))
        c.valores.push_back(CampoDoLeiaute(tipo, versao, valor.nome));
    c.agrupaCancelados = agrupaCancelados;
    if (!documentos) return c;
    if (tipo == TipoArquivo::Item) {
        const CampoDef modelo = CampoDoLeiaute(tipo, versao, "Modelo");
        const CampoDef numero = CampoDoLeiaute(tipo, versao, "Numero");
        // The document key is the contiguous span from the start of Modelo to the end of Numero,
        // given as start column and width. For example, Modelo at column 10 and Numero at column
        // 20 with width 9 give {10, 19}.
        c.documento = {modelo.coluna, numero.coluna + numero.largura - modelo.coluna};
        return c;
    }
    c.referenciaItem = CampoDoLeiaute(tipo, versao, "ReferenciaItem");
    const std::filesystem::path item = v.Caminho(TipoArquivo::Item);
    // The Item record count is read only when the Item file is named and exists; otherwise
    // itensArquivo keeps its default value.
    if (v.Informado(TipoArquivo::Item) && ArquivoExiste(item))
        c.itensArquivo = QuantidadeRegistros(ArquivoLeitura(item), TipoArquivo::Item, versao);
    return c;
}

const char* NomeArquivo(TipoArquivo tipo) { return tipo == TipoArquivo::Item ? "Item" : "Mestre"; }

std::optional<Recusa> Falta(const VolumeAberto& v, TipoArquivo tipo) {
    const std::string arquivo =
        "Arquivo " + std::string(NomeArquivo(tipo)) + " de Documento Fiscal";
    // A set opened by its data files has no name for a file that was not found beside them.
    if (!v.Informado(tipo) && !v.porDados) return Recusa{arquivo + " não apresentado!"};
    // Every other case is reported as not found: a file that was named but is absent, or one that
    // was not named in a set opened by its data files.
    if (!v.Informado(tipo) || !ArquivoExiste(v.Caminho(tipo)))
        return Recusa{arquivo + " não localizado!"};
    return std::nullopt;
}

std::int64_t TamanhoArquivo(const VolumeAberto& v, TipoArquivo tipo) {
    return ArquivoLeitura(v.Caminho(tipo)).Tamanho();
}

// The Mestre amounts that the Item amounts stand for: ValorTotal is Valor − Descontos +
// Acrescimos, the others one to one.
std::array<std::int64_t, 5> ComoMestre(TipoArquivo tipo, const std::array<std::int64_t, 7>& v) {
    // For a Mestre array only the first five slots are used; the last two are ignored.
    if (tipo == TipoArquivo::Mestre) return {v[0], v[1], v[2], v[3], v[4]};
    // Example: Valor 1000, Descontos 50 and Acrescimos 20 give a ValorTotal of 970.
    return {v[0] - v[1] + v[2], v[3], v[4], v[5], v[6]};
}

// The groups of one file against the totals of the other.
std::vector<Conferencia> Cruzadas(TipoArquivo agrupado, const GrupoApurado& total,
                                  const GrupoApurado& outro) {
    // Both sides are brought to the five Mestre amounts, whichever file was grouped.
    const auto calculados = ComoMestre(agrupado, total.valores);
    const TipoArquivo outroTipo =
        agrupado == TipoArquivo::Mestre ? TipoArquivo::Item : TipoArquivo::Mestre;
    const auto informados = ComoMestre(outroTipo, outro.valores);
    std::vector<Conferencia> c;
    for (std::size_t k = 0; k < calculados.size(); ++k) {
        Conferencia conferencia{kValoresMestre[k].rotulo, "", calculados[k], informados[k]};
        // Only the first amount is named differently in the two files, so only it gets a separate
        // reference name. The other four keep an empty referencia, which means the same amount.
        if (k == 0) {
            conferencia.nome = agrupado == TipoArquivo::Mestre ? "Valor Total" : kValorLiquido;
            conferencia.referencia =
                agrupado == TipoArquivo::Mestre ? kValorLiquido : "Valor Total";
        }
        c.push_back(std::move(conferencia));
    }
    return c;
}

// The groups against the control record's totals, as the Open read them.
std::vector<Conferencia> DoControle(const VolumeAberto& v, TipoArquivo agrupado,
                                    const GrupoApurado& total) {
    // Declared totals are read through the member pointers in kCampos, which follow the same order
    // as ValoresTotalizados.
    std::vector<double> declarados;
    if (agrupado == TipoArquivo::Mestre)
        for (const auto& c : TotaisMestre<double>::kCampos)
            declarados.push_back(v.totaisMestre.*c.membro);
    else
        for (const auto& c : TotaisItem<double>::kCampos)
            declarados.push_back(v.totaisItem.*c.membro);
    std::vector<Conferencia> c;
    const auto valores = ValoresTotalizados(agrupado);
    for (std::size_t k = 0; k < valores.size(); ++k)
        c.push_back({valores[k].rotulo, "", total.valores[k], std::llround(declarados[k])});
    return c;
}

}  // namespace

std::span<const DefinicaoAgrupamento> Agrupamentos() { return kAgrupamentos; }

const DefinicaoAgrupamento& Definicao(Agrupamento agrupamento) {
    return kAgrupamentos[static_cast<std::size_t>(agrupamento)];
}

std::optional<Agrupamento> AgrupamentoDoNome(std::string_view nome) {
    for (const DefinicaoAgrupamento& d : kAgrupamentos)
        if (nome == d.nome) return d.agrupamento;
    return std::nullopt;
}

std::span<const ValorTotalizado> ValoresTotalizados(TipoArquivo arquivo) {
    if (arquivo == TipoArquivo::Item) return kValoresItem;
    return kValoresMestre;
}

bool TotaisGrupos::TemCancelados() const {
    return std::ranges::any_of(grupos, [](const GrupoApurado& g) { return g.cancelados; });
}

CamposPassagem PassagemDoAgrupamento(const VolumeAberto& volume, Agrupamento por) {
    const DefinicaoAgrupamento& d = Definicao(por);
    return Passagem(volume, d.arquivo, d.campo, por == Agrupamento::Situacao, true);
}

bool TotaisGrupos::Confere() const {
    // An empty list means there was nothing to check against, and that counts as not agreeing.
    return !conferencias.empty() && std::ranges::all_of(conferencias, [](const Conferencia& c) {
        return c.calculado == c.informado;
    });
}

Resultado<TotaisGrupos> TotalizaGrupos(const VolumeAberto& v, Agrupamento por, Progresso* progresso,
                                       std::stop_token parar) {
    return ResultadoDe<TotaisGrupos>([&](Resultado<TotaisGrupos>& r) {
        const DefinicaoAgrupamento& d = Definicao(por);
        TotaisGrupos& t = r.valor;
        t.por = por;
        t.conjunto = v.NomeConjunto();
        // An unknown layout version is refused before any field lookup, so CampoDoLeiaute does not
        // throw for it.
        if (CamposDoLeiaute(d.arquivo, v.VersaoLayout).empty()) {
            r.fim = Recusa{"Leiaute dos arquivos de dados não reconhecido."};
            return;
        }
        if (const auto recusa = Falta(v, d.arquivo)) {
            r.fim = *recusa;
            return;
        }
        const TipoArquivo outro =
            d.arquivo == TipoArquivo::Mestre ? TipoArquivo::Item : TipoArquivo::Mestre;
        // The cross-check runs only when there is no control record and the other file is present.
        // A missing other file is not a refusal: referencia just stays Nenhuma and there are no
        // conferencias.
        const bool cruza = !v.TemControle() && !Falta(v, outro);
        const std::int64_t bytes = TamanhoArquivo(v, d.arquivo);
        // One range covers both passes. For example, files of 800 and 200 bytes give a range of 0
        // to 1000, and the second pass starts at offset 800.
        if (progresso) progresso->Inicia(0, bytes + (cruza ? TamanhoArquivo(v, outro) : 0));

        Apuracao a = ApuraArquivo(v.Caminho(d.arquivo), PassagemDoAgrupamento(v, por),
                                  {progresso, 0}, parar);
        t.grupos = std::move(a.grupos);
        t.total = a.total;
        if (v.TemControle()) {
            t.referencia = Referencia::Controle;
            // A control record takes precedence over the other file.
            t.conferencias = DoControle(v, d.arquivo, t.total);
        } else if (cruza) {
            t.referencia = outro == TipoArquivo::Item ? Referencia::Item : Referencia::Mestre;
            const Apuracao o =
                ApuraArquivo(v.Caminho(outro), Passagem(v, outro, nullptr, false, false),
                             {progresso, bytes}, parar);
            t.conferencias = Cruzadas(d.arquivo, t.total, o.total);
        }
    });
}

}  // namespace triador
