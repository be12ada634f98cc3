// Inputs that are not plain files. md5 reads a pipe to its end as md5sum does; every other
// command refuses a pipe, a device or a folder, as the control file or as a data file, at once
// and naming it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "GeradorVolume.h"
#include "support/Arquivos.h"
#include "support/PastaTemporaria.h"

using namespace triador;
using namespace triador::teste;

namespace {

// Standard error only; `timeout` turns a command that would wait forever into a failure.
SaidaPrograma Erro(const std::string& argumentos) {
    return ExecutaPrograma(std::string("LC_ALL=C timeout 20 ") + TRIADOR_CLI + " " + argumentos +
                           " 2>&1 >/dev/null");
}

// The message's part that names the file: "\"<path>\": <what it is>".
std::string Nomeado(const std::filesystem::path& caminho, const char* tipo) {
    std::string t(1, '"');
    t += caminho.string();
    t += "\": ";
    t += tipo;
    return t;
}

}  // namespace

TEST(EntradasCli, Md5LePipeAteOFimComoMd5sum) {
    PastaTemporaria pasta;
    std::string bytes(300001, '\0');  // several reads' worth
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7919 >> 5);
    std::ofstream(pasta / "dados", std::ios::binary) << bytes;
    const std::string dados = (pasta / "dados").string();
    std::string esperado = ExecutaPrograma("md5sum < " + dados).texto.substr(0, 32);
    for (char& c : esperado) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const std::string& comando :
         {"cat " + dados + " | " + TRIADOR_CLI + " md5 /dev/stdin",
          std::string("bash -c '") + TRIADOR_CLI + " md5 <(cat " + dados + ")'"}) {
        const SaidaPrograma s = ExecutaPrograma(comando);
        EXPECT_EQ(s.status, 0) << comando;
        EXPECT_EQ(s.texto.substr(0, 32), esperado) << comando;
    }
}

TEST(EntradasCli, PipeDispositivoOuPastaSaoRecusados) {
    PastaTemporaria pasta;
    const auto fila = pasta / "fila";
    ASSERT_EQ(::mkfifo(fila.c_str(), 0600), 0);
    std::filesystem::create_directory(pasta / "pasta");
    gerador::OpcoesVolume o;
    o.pasta = pasta / "v";
    std::filesystem::create_directory(o.pasta);
    o.quantidade = 2;
    o.documento = [](std::int64_t) { return gerador::DocumentoGerado{}; };
    const gerador::VolumeGerado v = gerador::GeraVolume(o);

    struct Caso {
        std::string argumentos, texto;
        std::function<void()> prepara = {};
    };
    const std::string item = v.item.string(), controle = v.controle.string();
    const std::vector<Caso> casos = {
        {"abrir " + fila.string(), Nomeado(fila, "é um pipe")},
        {"validar " + fila.string(), Nomeado(fila, "é um pipe")},
        {"recibo " + fila.string(), Nomeado(fila, "é um pipe")},
        {"consultar " + fila.string() + " --nota 1", Nomeado(fila, "é um pipe")},
        {"abrir " + (pasta / "pasta").string(), "é uma pasta"},
        {"recibo " + (pasta / "pasta").string(), "é uma pasta"},
        {"validar /dev/zero", "\"/dev/zero\": é um dispositivo"},
        {"abrir " + controle, Nomeado(item, "é um pipe"),
         [&] {
             std::filesystem::remove(item);
             ::mkfifo(item.c_str(), 0600);
         }},
        {"validar " + controle, Nomeado(item, "é um pipe")},
        {"abrir " + controle, Nomeado(item, "é uma pasta"),
         [&] {
             std::filesystem::remove(item);
             std::filesystem::create_directory(item);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.argumentos);
        if (c.prepara) c.prepara();
        const SaidaPrograma s = Erro(c.argumentos);
        EXPECT_EQ(s.status, 4);
        EXPECT_NE(s.texto.find(c.texto), std::string::npos) << s.texto;
    }
}
