#include "cli/ValidarVolumes.h"

#include <fnmatch.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>

#include "cli/Json.h"
#include "cli/Sinais.h"
#include "cli/Terminal.h"

namespace triador::cli {
namespace {

namespace fs = std::filesystem;

// How one set ended: its status, the verdict's name and the first finding or refusal.
struct Desfecho {
    Termino resultado;
    std::string veredicto;
    std::string primeira;
};

struct NomeDesfecho {
    Termino resultado;
    const char* nome;
};

// In the order of the tally line; also the names of the sets that gave no verdict.
constexpr NomeDesfecho kNomes[] = {
    {Termino::Feito, "Confirmado"},
    {Termino::Inconsistente, "Inconsistente"},
    {Termino::ControleDivergente, "ControleDivergente"},
    {Termino::Recusado, "Recusado"},
    {Termino::Falha, "Falha"},
};

const char* NomeDe(Termino r) {
    for (const NomeDesfecho& n : kNomes)
        if (n.resultado == r) return n.nome;
    return "Falha";
}

// A refusal's text on one line.
std::string UmaLinha(const std::string& texto) {
    std::string linha = QuebrasDeLinha(texto);
    std::replace(linha.begin(), linha.end(), '\n', ' ');
    return linha;
}

Desfecho ValidaUm(const std::string& controle) {
    ResultadoValidacao r;
    try {
        ResultadoAbertura a = AbreSoControle(controle, SeparadoresDoLocal(), {});
        if (const Falha* falha = a.Falhou()) falha->Relanca();
        if (const Recusa* recusa = a.Recusado())
            return {Termino::Recusado, NomeDe(Termino::Recusado), UmaLinha(recusa->texto)};
        RodaValidacao(a.valor.volume, r);
    } catch (const std::exception& e) {
        return {Termino::Falha, NomeDe(Termino::Falha),
                r.ocorrencias.empty() ? UmaLinha(e.what()) : r.ocorrencias.front()};
    }
    const Termino resultado = ResultadoDoVeredicto(r.veredicto);
    return {resultado, NomeDe(resultado), r.ocorrencias.empty() ? "" : r.ocorrencias.front()};
}

void Escreve(const std::string& controle, const Desfecho& d, bool json) {
    if (json) {
        EscritorJson j(std::cout);
        j.AbreObjeto().Par("controle", controle);
        // A name that is not UTF-8 shows U+FFFD in "controle"; its bytes let it be found.
        if (!Utf8Valido(controle)) j.Par("controleBytes", Hexadecimal(controle));
        j.Par("veredicto", d.veredicto)
            .Par("status", StatusSaida(d.resultado))
            .Par("primeiraOcorrencia", d.primeira)
            .FechaObjeto();
    } else {
        std::cout << NomeNoTerminal(controle) << '\t' << d.veredicto << '\t'
                  << NomeNoTerminal(d.primeira) << "\n";
    }
    std::cout.flush();
}

void EscreveContagem(const std::vector<Termino>& resultados) {
    std::cout << "Volumes: " << resultados.size();
    for (const NomeDesfecho& n : kNomes)
        std::cout << (n.resultado == Termino::Feito ? " - " : ", ") << n.nome << ": "
                  << std::count(resultados.begin(), resultados.end(), n.resultado);
    std::cout << "\n";
}

// A set to validate, or a folder named that has none: its line is known without a run.
struct Nomeado {
    std::string controle;
    std::optional<Desfecho> pasta;
};

// The control files named: a folder stands for each "*C.*" file inside it, sorted by name.
std::vector<Nomeado> ControlesNomeados(const std::vector<std::string>& argumentos) {
    std::vector<Nomeado> controles;
    for (const std::string& argumento : argumentos) {
        std::error_code erro;
        if (!fs::is_directory(argumento, erro)) {
            controles.push_back({argumento, std::nullopt});
            continue;
        }
        std::vector<std::string> pasta;
        fs::directory_iterator e(argumento, erro);
        for (; !erro && e != fs::directory_iterator(); e.increment(erro)) {
            const std::string nome = e->path().filename().string();
            std::error_code tipo;
            if (fnmatch("*C.*", nome.c_str(), 0) == 0 && !e->is_directory(tipo))
                pasta.push_back(e->path().string());
        }
        // A folder without sets, or one that cannot be read, gets a line of its own.
        if (erro) {
            controles.push_back({argumento, Desfecho{Termino::Falha, NomeDe(Termino::Falha),
                                                     "Não foi possível ler a pasta \"" + argumento +
                                                         "\": " + erro.message()}});
        } else if (pasta.empty()) {
            controles.push_back(
                {argumento, Desfecho{Termino::Recusado, NomeDe(Termino::Recusado),
                                     "Nenhum arquivo de controle (*C.*) na pasta"}});
        }
        std::sort(pasta.begin(), pasta.end());
        if (!erro)
            for (std::string& c : pasta) controles.push_back({std::move(c), std::nullopt});
    }
    return controles;
}

}  // namespace

Termino ValidaVarios(const std::vector<std::string>& argumentos, bool json) {
    std::vector<Termino> resultados;
    Termino pior = Termino::Feito;
    for (const Nomeado& n : ControlesNomeados(argumentos)) {
        if (sinais::Recebido()) break;
        const Desfecho d = n.pasta ? *n.pasta : ValidaUm(n.controle);
        Escreve(n.controle, d, json);
        resultados.push_back(d.resultado);
        if (StatusSaida(d.resultado) > StatusSaida(pior)) pior = d.resultado;
    }
    if (!json) EscreveContagem(resultados);
    return pior;
}

}  // namespace triador::cli
