// triador-cli md5 against md5sum; a file that cannot be read fails without hiding the others.
#include <gtest/gtest.h>

#include <fstream>

#include "support/Arquivos.h"
#include "support/PastaTemporaria.h"

using namespace triador::teste;

namespace {

// What md5sum prints for a file, upper-cased, in the "DIGEST  name" form of the command.
std::string LinhaMd5sum(const std::filesystem::path& arquivo) {
    std::string comando = "md5sum ";
    comando += arquivo.string();
    std::string digest = ExecutaPrograma(comando).texto.substr(0, 32);
    for (char& c : digest) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    digest += "  ";
    digest += arquivo.string();
    digest += '\n';
    return digest;
}

}  // namespace

TEST(Md5Cli, IgualAoMd5sumEmTamanhosDeBorda) {
    PastaTemporaria pasta;
    // Empty, an exact multiple of the 4096-byte block, an odd size.
    const std::pair<const char*, std::size_t> arquivos[] = {
        {"vazio", 0}, {"multiplo", 4096 * 5}, {"impar", 100003}};
    std::string esperado, nomes;
    for (const auto& [nome, tamanho] : arquivos) {
        std::string bytes(tamanho, '\0');
        for (std::size_t i = 0; i < tamanho; ++i) bytes[i] = static_cast<char>(i * 7919 >> 3);
        std::ofstream(pasta / nome, std::ios::binary) << bytes;
        esperado += LinhaMd5sum(pasta / nome);
        nomes += ' ';
        nomes += (pasta / nome).string();
    }
    const SaidaPrograma s = ExecutaPrograma(std::string(TRIADOR_CLI) + " md5" + nomes);
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(s.texto, esperado);
}

TEST(Md5Cli, ArquivoIlegivelFalhaEOsOutrosSaoCalculados) {
    PastaTemporaria pasta;
    std::ofstream(pasta / "a") << "abc";
    const auto falta = pasta / "nao-existe";
    const SaidaPrograma s = ExecutaPrograma(std::string(TRIADOR_CLI) + " md5 " + falta.string() +
                                            " " + (pasta / "a").string() + " 2>&1");
    EXPECT_EQ(s.status, 4);
    EXPECT_NE(s.texto.find("nao-existe"), std::string::npos) << s.texto;
    EXPECT_NE(s.texto.find(LinhaMd5sum(pasta / "a")), std::string::npos) << s.texto;
}

// A name with a newline or a backslash is written as md5sum writes it, so that md5sum -c reads
// the line; other control characters never reach the terminal.
TEST(Md5Cli, NomesComoMd5sum) {
    PastaTemporaria pasta;
    // The name quoted for the shell.
    const auto citado = [&](const std::string& nome) {
        std::string c = "'";
        c.append((pasta / nome).string()).append("'");
        return c;
    };
    for (const std::string nome : {"linha\nnova", "barra\\invertida", "a\\b\nc"}) {
        SCOPED_TRACE(nome);
        std::ofstream(pasta / nome) << nome;
        std::string esperado = ExecutaPrograma("md5sum " + citado(nome)).texto;
        ASSERT_EQ(esperado.front(), '\\') << esperado;
        for (std::size_t i = 1; i <= 32; ++i)
            esperado[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(esperado[i])));
        const SaidaPrograma s = ExecutaPrograma(std::string(TRIADOR_CLI) + " md5 " + citado(nome));
        EXPECT_EQ(s.status, 0);
        EXPECT_EQ(s.texto, esperado);
    }
    const std::string titulo = "\x1b]0;T\x07";
    std::ofstream(pasta / titulo) << "abc";
    const SaidaPrograma s = ExecutaPrograma(std::string(TRIADOR_CLI) + " md5 " + citado(titulo));
    std::string esperado = "900150983CD24FB0D6963F7D28E17F72  ";
    esperado.append(pasta.Caminho().string()).append("/\xEF\xBF\xBD]0;T\xEF\xBF\xBD\n");
    EXPECT_EQ(s.texto, esperado);
}
