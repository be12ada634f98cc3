// triador-cli totais: the records of one or more sets totalled by a field, and whether the
// groups add up.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/BarraTerminal.h"
#include "cli/Comandos.h"
#include "cli/Json.h"
#include "cli/Sinais.h"
#include "cli/Terminal.h"
#include "workbench/TotaisGrupo.h"
#include "workbench/TotaisGrupoTexto.h"

namespace triador::cli {
namespace {

// The output format chosen by the flags. Json and Csv come from mutually exclusive flags, and
// Texto is used when neither is given.
enum class Formato { Texto, Json, Csv };

// The amounts keyed by their field names, each "-12.34".
void ParesValores(EscritorJson& j, Agrupamento por, const std::array<std::int64_t, 7>& valores) {
    j.AbreObjeto();
    const auto nomes = ValoresTotalizados(Definicao(por).arquivo);
    for (std::size_t k = 0; k < nomes.size(); ++k) j.Par(nomes[k].nome, ValorDecimal(valores[k]));
    j.FechaObjeto();
}

void EscreveJson(const std::vector<TotaisGrupos>& conjuntos) {
    // conjuntos is never empty here because entrada is required and each input either yields a set
    // or returns early. front() gives the grouping, which is the same for every set.
    const Agrupamento por = conjuntos.front().por;
    // The "conjunto" key is added to each group only when several sets share the list.
    const bool varios = conjuntos.size() > 1;
    std::array<std::int64_t, 7> total{};
    bool confere = true;
    EscritorJson j(std::cout);
    j.AbreObjeto().Par("por", Definicao(por).nome).Chave("grupos").AbreLista();
    for (const TotaisGrupos& t : conjuntos) {
        for (const GrupoApurado& g : t.grupos) {
            j.AbreObjeto();
            if (varios) j.Par("conjunto", t.conjunto);
            j.Par("grupo", TextoGrupo(g))
                .Par("documentos", g.documentos)
                .Par("itens", g.itens)
                .Chave("totais");
            ParesValores(j, por, g.valores);
            j.FechaObjeto();
        }
        // The grand total adds each set's total field by field. confere stays true only if every
        // set's groups add up.
        for (std::size_t k = 0; k < total.size(); ++k) total[k] += t.total.valores[k];
        confere = confere && t.Confere();
    }
    j.FechaLista().Chave("total");
    ParesValores(j, por, total);
    j.Par("confere", confere).FechaObjeto();
}

void EscreveTexto(const std::vector<TotaisGrupos>& conjuntos) {
    const Separadores sep = SeparadoresDoLocal();
    for (std::size_t i = 0; i < conjuntos.size(); ++i) {
        const TotaisGrupos& t = conjuntos[i];
        if (i > 0) std::cout << "\n";
        std::cout << "Conjunto: " << NomeNoTerminal(t.conjunto) << "\n";
        for (const std::string& linha : TabelaTotais(t, sep))
            std::cout << NomeNoTerminal(linha) << "\n";
    }
}

Termino Totaliza(const std::vector<std::string>& entradas, const std::string& nome,
                 Formato formato) {
    // The dereference relies on --por having passed the IsMember check against the names from
    // Agrupamentos().
    const Agrupamento por = *AgrupamentoDoNome(nome);
    const bool json = formato == Formato::Json;
    std::vector<Abertura> abertos;
    // Every input is opened before any totalling starts, and the first refusal ends the command
    // with nothing printed on standard output.
    for (const std::string& entrada : entradas) {
        auto aberto = AbreOuRecusa(entrada, json);
        if (!aberto) return Termino::Recusado;
        abertos.push_back(std::move(*aberto));
    }
    std::vector<TotaisGrupos> conjuntos;
    {
        auto barra = std::make_unique<BarraTerminal>(std::vector<std::string>{"Totais"});
        const sinais::Cancelavel cancelavel;
        for (const Abertura& a : abertos) {
            // Each set sets its name as the bar's title, which starts a new bar line on a
            // terminal.
            barra->Titulo(a.volume.NomeConjunto());
            Resultado<TotaisGrupos> r =
                TotalizaGrupos(a.volume, por, barra.get(), sinais::Parada());
            // A stopped, refused or failed set ends the whole command, and the totals of earlier
            // sets are not printed.
            if (const auto fim = ImprimeFim(r, json)) return *fim;
            conjuntos.push_back(std::move(r.valor));
        }
    }
    if (formato == Formato::Json)
        EscreveJson(conjuntos);
    else if (formato == Formato::Csv)
        std::cout << CsvTotais(conjuntos);
    else
        EscreveTexto(conjuntos);
    // The status is Feito only when every set's groups add up to its total; the same test drives
    // "confere" in the JSON.
    const bool confere = std::ranges::all_of(conjuntos, &TotaisGrupos::Confere);
    return confere ? Termino::Feito : Termino::Inconsistente;
}

}  // namespace

void RegistraTotais(LinhaDeComando& linha) {
    auto entradas = std::make_shared<std::vector<std::string>>();
    auto por = std::make_shared<std::string>();
    auto json = std::make_shared<bool>(false);
    auto csv = std::make_shared<bool>(false);
    auto* cmd = linha.Registra(
        "totais", "Totaliza os registros de um ou mais conjuntos por grupo e confere a soma",
        [entradas, por, json, csv] {
            // --json is tested first, but it cannot be combined with --csv because the csv flag
            // excludes the json flag.
            return Totaliza(*entradas, *por,
                            *json  ? Formato::Json
                            : *csv ? Formato::Csv
                                   : Formato::Texto);
        });
    cmd->add_option("entrada", *entradas,
                    "Arquivos de controle (*C.*), ou Mestre, Item ou Destinatário")
        ->required();
    std::vector<std::string> nomes;
    for (const DefinicaoAgrupamento& d : Agrupamentos()) nomes.push_back(d.nome);
    cmd->add_option("--por", *por,
                    "Agrupa por uf, modelo ou situacao (registros Mestre), ou por cfop, "
                    "classificacao ou aliquota (registros Item)")
        ->required()
        ->type_name("GRUPO")
        ->check(CLI::IsMember(nomes));
    // The json flag's handle is kept so that --csv can declare that it excludes it.
    auto* opcaoJson = cmd->add_flag("--json", *json, "Saída em JSON");
    cmd->add_flag("--csv", *csv, "Saída em CSV (UTF-8, ';', vírgula decimal)")->excludes(opcaoJson);
}

}  // namespace triador::cli
