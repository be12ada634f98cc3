/*
 * Wraps a CLI11 app. Each registered subcommand gets a callback that runs its function under
 * Protegido and stores the Termino. Executa parses, which fires that callback, and turns the
 * stored Termino into the exit status. It maps help, version and parse errors to statuses, and
 * last checks that standard output was really written. The registered names are kept to tell an
 * unknown command apart from other parse errors.
 */
#include "cli/LinhaDeComando.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "cli/AjudaPortugues.h"
#include "cli/Terminal.h"
#include "common/Versao.h"

namespace triador::cli {
namespace {

Termino Protegido(const std::function<Termino()>& executa) {
    try {
        return executa();
    } catch (const std::exception& e) {
        // Standard output is flushed first, so its text comes out before the error message when
        // both share a terminal. Only std::exception is caught here.
        std::cout.flush();
        std::cerr << TextoNoTerminal(e.what()) << "\n";
        return Termino::Falha;
    }
}

// What went to standard output must have reached it: a write error (a full disk, /dev/full,
// a closed pipe) is a failure, as in the usual command-line tools.
bool SaidaGravada() {
    // errno is cleared so that a value left from earlier calls is not reported as the write error.
    errno = 0;
    std::cout.flush();
    const bool ok = std::fflush(stdout) == 0 && !std::ferror(stdout) && std::cout.good();
    if (!ok) {
        const int erro = errno;
        std::cerr << "triador-cli: erro de escrita na saída padrão"
                  << (erro != 0 ? std::string(": ") + std::strerror(erro) : std::string()) << "\n";
    }
    return ok;
}

}  // namespace

LinhaDeComando::LinhaDeComando()
    : app_("Triador de Operações do Convênio ICMS 52/05 - linha de comando") {
    AjudaEmPortugues(app_);
    app_.require_subcommand(1);
    app_.set_version_flag("--version", "triador-cli " TRIADOR_VERSAO,
                          "Mostra a versão do programa e sai");
    app_.footer(TextoStatus());
}

CLI::App* LinhaDeComando::Registra(const std::string& nome, const std::string& descricao,
                                   std::function<Termino()> executa) {
    nomes_.push_back(nome);
    CLI::App* comando = app_.add_subcommand(nome, descricao);
    // Puts each subcommand's help flag in the same group as the main app's options.
    comando->get_help_ptr()->group(app_.option_defaults()->get_group());
    // Captures this: the stored result is read by Executa after parse returns.
    comando->callback([this, executa = std::move(executa)] { resultado_ = Protegido(executa); });
    return comando;
}

std::string LinhaDeComando::ComandoDesconhecido(int argc, char** argv) const {
    for (int i = 1; i < argc; ++i) {
        const std::string argumento = argv[i];
        // Skips options and checks the first plain word. In `--json valdar x`, "valdar" is
        // returned as unknown.
        if (argumento.starts_with('-')) continue;
        for (const std::string& nome : nomes_)
            if (nome == argumento) return {};
        return argumento;
    }
    return {};
}

int LinhaDeComando::Executa(int argc, char** argv) {
    int status = 0;
    try {
        app_.parse(argc, argv);
        status = StatusSaida(resultado_);
    } catch (const CLI::CallForHelp& e) {
        status = app_.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        status = app_.exit(e);
    } catch (const CLI::CallForVersion& e) {
        status = app_.exit(e);
    } catch (const CLI::ParseError& e) {
        // An unknown command gets a short message of its own, while other parse errors get
        // CLI11's. Both end with Uso, status 64.
        if (const std::string comando = ComandoDesconhecido(argc, argv); !comando.empty())
            std::cerr << "Comando desconhecido: " << NomeNoTerminal(comando)
                      << "\nUse --help para ver os comandos.\n";
        else
            app_.exit(e);
        status = StatusSaida(Termino::Uso);
    }
    // A failed write to standard output overrides any status with Falha (4), even after a
    // successful run.
    if (!SaidaGravada()) return StatusSaida(Termino::Falha);
    return status;
}

CLI::Option* OpcaoDeSaida(CLI::App* comando, const std::string& nome, std::string& destino,
                          const std::string& descricao) {
    const CLI::Validator preenchido(
        [](std::string& valor) -> std::string {
            // A name passes when it has at least one non-blank character. " \t" is refused with
            // the message below.
            if (valor.find_first_not_of(" \t\r\n\v\f") != std::string::npos) return {};
            return "o nome do arquivo a gravar está vazio";
        },
        "");
    return comando->add_option(nome, destino, descricao)->check(preenchido);
}

}  // namespace triador::cli
