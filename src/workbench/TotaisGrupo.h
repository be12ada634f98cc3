#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "common/Resultado.h"
#include "common/VolumeAberto.h"
#include "formats/Progresso.h"
#include "formats/Registros.h"
#include "workbench/TotaisGrupoPassagem.h"

namespace triador {

// What the records are grouped by: a field of the Mestre, whose five amounts are totalled, or
// of the Item, whose seven are.
enum class Agrupamento { UF, Modelo, Situacao, CFOP, Classificacao, Aliquota };

struct DefinicaoAgrupamento {
    Agrupamento agrupamento;
    const char* nome;     // as the command line takes it: "uf", "classificacao"
    const char* titulo;   // as a column heads it: "UF", "Classificação"
    TipoArquivo arquivo;  // Mestre or Item
    const char* campo;    // its field in the record tables
};
std::span<const DefinicaoAgrupamento> Agrupamentos();
const DefinicaoAgrupamento& Definicao(Agrupamento agrupamento);
std::optional<Agrupamento> AgrupamentoDoNome(std::string_view nome);

// An amount a grouping totals: its field name in the record tables and its label.
struct ValorTotalizado {
    const char* nome;
    const char* rotulo;
};
// The five Mestre amounts or the seven Item ones, in the order of TotaisMestre and TotaisItem.
std::span<const ValorTotalizado> ValoresTotalizados(TipoArquivo arquivo);

// What the groups are checked against: the totals the control record declares, or without one
// those of the other data file; nothing when that file is not there either.
enum class Referencia { Nenhuma, Controle, Mestre, Item };

// One amount of the check: the groups' total (`nome`) and what it should be (`referencia`,
// empty when it is the same amount), in centavos.
struct Conferencia {
    std::string nome, referencia;
    std::int64_t calculado = 0, informado = 0;
};

struct TotaisGrupos {
    Agrupamento por = Agrupamento::UF;
    std::string conjunto;  // the name that labels the set
    std::vector<GrupoApurado> grupos;
    GrupoApurado total;  // every group but the cancelled records
    Referencia referencia = Referencia::Nenhuma;
    std::vector<Conferencia> conferencias;

    // Every amount agrees; false with nothing to check against.
    bool Confere() const;
    // The cancelled records are a group (by Situacao).
    bool TemCancelados() const;
};

// How the pass of a grouping reads its file of the set: the group field, the cancelled records
// apart by Situacao, and what tells the documents and their items.
CamposPassagem PassagemDoAgrupamento(const VolumeAberto& volume, Agrupamento por);

// Totals the open set's records by one field, leaving out the cancelled ones ("S") as the
// validation does, except by Situacao, where they are a group of their own outside the total.
// The data file the grouping reads is read once (the other one too, for the check, when there
// is no control record); progress goes to bar 0 in bytes. Refused when that file is not there;
// a stop request raises ExecucaoCancelada.
Resultado<TotaisGrupos> TotalizaGrupos(const VolumeAberto& volume, Agrupamento por,
                                       Progresso* progresso = nullptr, std::stop_token parar = {});

}  // namespace triador
