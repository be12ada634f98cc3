// What every subcommand shares: usage errors, write errors on standard output, --help.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "support/Arquivos.h"
#include "support/Cli.h"
#include "support/PastaTemporaria.h"

using namespace triador::teste;

namespace {

SaidaPrograma Executa(const std::string& argumentos) { return ExecutaCli(argumentos); }

}  // namespace

TEST(LinhaDeComandoCli, ErroDeUsoSai64ComAMensagemNoErroPadrao) {
    const char* const casos[] = {
        "",                               // no subcommand
        "--opcao-inexistente",            // unknown option before the subcommand
        "naoexiste",                      // unknown subcommand
        "md5",                            // missing argument
        "abrir",                          //
        "consultar X --json",             // --nota missing
        "espelho X --nota 1",             // --pdf missing
        "abrir X --opcao-inexistente",    // unknown option of a subcommand
        "extrair X --uf XX --destino d",  // not a UF
        "consultar X --nota",             // option without its value
    };
    for (const char* argumentos : casos) {
        SCOPED_TRACE(argumentos);
        const SaidaPrograma s = Executa(std::string(argumentos) + " 2>&1 >/dev/null");
        EXPECT_EQ(s.status, 64);
        EXPECT_FALSE(s.texto.empty());
    }
}

// A word that names no command is named back as unknown, not taken for a missing command.
TEST(LinhaDeComandoCli, ComandoDesconhecidoENomeado) {
    for (const char* comando : {"bogus", "Validar", "md5sum"}) {
        SCOPED_TRACE(comando);
        const SaidaPrograma erro = Executa(std::string(comando) + " X 2>&1 >/dev/null");
        EXPECT_EQ(erro.status, 64);
        EXPECT_EQ(erro.texto, std::string("Comando desconhecido: ") + comando +
                                  "\nUse --help para ver os comandos.\n");
        EXPECT_EQ(Executa(std::string(comando) + " X 2>/dev/null").texto, "");
    }
}

// Output that cannot be written is a failure, not success.
TEST(LinhaDeComandoCli, ErroDeEscritaNaSaidaPadraoSai4) {
    PastaTemporaria pasta;
    const auto arquivo = pasta / "a";
    { std::ofstream(arquivo) << "abc"; }
    for (const std::string& argumentos : {"md5 " + arquivo.string(), std::string("--help")}) {
        SCOPED_TRACE(argumentos);
        const SaidaPrograma s = Executa(argumentos + " 2>&1 >/dev/full");
        EXPECT_EQ(s.status, 4);
        EXPECT_NE(s.texto.find("erro de escrita na saída padrão"), std::string::npos) << s.texto;
    }
    EXPECT_EQ(Executa("md5 " + arquivo.string() + " >/dev/null").status, 0);
}

TEST(LinhaDeComandoCli, AjudaListaComandosEStatus) {
    const SaidaPrograma s = Executa("--help");
    EXPECT_EQ(s.status, 0);
    for (const char* comando : {"md5", "abrir", "validar", "consultar", "espelho", "recibo",
                                "extrair", "diagnosticar", "totais"})
        EXPECT_NE(s.texto.find(std::string("\n  ") + comando + " "), std::string::npos) << comando;
    for (const char* linha : {"   0  concluído", "   1  volume inconsistente",
                              "   2  controle do recibo de entrega divergente", "   3  recusado",
                              "   4  falha", "  64  uso incorreto"})
        EXPECT_NE(s.texto.find(linha), std::string::npos) << linha;
}

// The parser's own headings, flags and usage errors speak Portuguese like the rest.
TEST(LinhaDeComandoCli, AjudaEErrosDeUsoEmPortugues) {
    struct Caso {
        const char* argumentos;
        std::vector<const char*> trechos;
    };
    const Caso casos[] = {
        {"--help",
         {"Uso: ", "[OPÇÕES] COMANDO", "\nOpções:\n", "\nComandos:\n", "Mostra esta ajuda e sai"}},
        {"abrir --help",
         {"\nArgumentos:\n", "TEXTO OBRIGATÓRIO", "\nOpções:\n  -h,--help", "Status de saída:"}},
        {"abrir 2>&1", {"controle: obrigatório\nUse --help para mais informações.\n"}},
        {"md5 2>&1", {"obrigatório"}},
        {"abrir a b 2>&1", {"Argumento não esperado: b\n"}},
        {"consultar X --nota 2>&1", {"--nota: 1 valor obrigatório ausente\n"}},
        {"extrair X --uf XX --destino d 2>&1", {"--uf: XX não é um de {AC,"}},
        {"2>&1", {"Falta o comando\n"}},
        {"bogus 2>&1", {"Comando desconhecido: bogus\n"}},
        {"bogus abrir 2>&1", {"Comando desconhecido: bogus\n"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.argumentos);
        const SaidaPrograma s = Executa(c.argumentos);
        for (const char* trecho : c.trechos)
            EXPECT_NE(s.texto.find(trecho), std::string::npos) << trecho << "\n" << s.texto;
        for (const char* ingles : {"Usage", "Options", "Subcommand", "Positionals", "REQUIRED",
                                   "Print this", "Run with", "expected", "required", " TEXT "})
            EXPECT_EQ(s.texto.find(ingles), std::string::npos) << ingles << "\n" << s.texto;
    }
}

// Accented words in the left column do not shift their description: every description of a
// help text starts in the same column, counted in characters.
TEST(LinhaDeComandoCli, AjudaAlinhadaComAcentos) {
    const SaidaPrograma s = Executa("abrir --help");
    const auto coluna = [&](const std::string& descricao) {
        const std::size_t fim = s.texto.find(descricao);
        const std::size_t inicio = s.texto.rfind('\n', fim) + 1;
        const std::string antes = s.texto.substr(inicio, fim - inicio);
        return std::count_if(antes.begin(), antes.end(), [](char c) { return (c & 0xC0) != 0x80; });
    };
    ASSERT_NE(s.texto.find("OBRIGATÓRIO"), std::string::npos) << s.texto;
    EXPECT_EQ(coluna("Arquivo de controle"), coluna("Mostra esta ajuda")) << s.texto;
    EXPECT_EQ(coluna("Saída em JSON"), coluna("Mostra esta ajuda")) << s.texto;
}
