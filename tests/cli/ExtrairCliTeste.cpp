// triador-cli extrair from end to end: the batch's outcome, its statuses and the destination.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "VolumeTeste.h"
#include "support/Arquivos.h"

using namespace triador;
using namespace triador::teste;
namespace fs = std::filesystem;

namespace {

const char* const kRecusaSP =
    "Não é possível gerar os arquivos do Convênio ICMS 52/05 para a UF de localização do "
    "emissor!";

// Issuer SP; documents of SP, RJ and BA.
std::vector<gerador::DocumentoGerado> Documentos() {
    gerador::DocumentoGerado sp, rj, ba;
    rj.uf = "RJ", ba.uf = "BA";
    return {sp, rj, ba, sp};
}

SaidaPrograma Extrai(const VolumeTeste& t, const std::string& argumentos,
                     const std::string& antes = "") {
    return ExecutaPrograma(antes + "LC_ALL=C " + TRIADOR_CLI + " extrair " +
                           t.volume.controle.string() + " " + argumentos + " 2>&1");
}

std::size_t Arquivos(const fs::path& pasta) {
    if (!fs::exists(pasta)) return 0;
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(pasta), fs::directory_iterator()));
}

}  // namespace

// Every requested UF but the issuer's is extracted and validates; the issuer's refusal is
// printed and the status says "refused".
TEST(ExtrairCli, UFDoEmitenteRecusadaAsOutrasExtraidas_Status3) {
    VolumeTeste t(Documentos());
    const fs::path saida = t.pasta / "saida";
    for (const char* ufs : {"sp,RJ,BA", "SP"}) {
        SCOPED_TRACE(ufs);
        fs::remove_all(saida);
        const SaidaPrograma s =
            Extrai(t, std::string("--uf ") + ufs + " --destino " + saida.string());
        EXPECT_EQ(s.status, 3) << s.texto;
        EXPECT_NE(s.texto.find(std::string(kRecusaSP) + "\n"), std::string::npos) << s.texto;
        EXPECT_NE(s.texto.find("Extração de arquivos concluída!\n"), std::string::npos);
        const bool outras = std::string(ufs) != "SP";
        EXPECT_EQ(Arquivos(saida), outras ? 8u : 0u);
        if (!outras) continue;
        for (const char* uf : {"RJ", "BA"}) {
            const fs::path novo = saida / (std::string(uf) + "0011207NC.001");
            EXPECT_EQ(fs::file_size(novo), 908u);
            EXPECT_EQ(
                ExecutaPrograma(std::string(TRIADOR_CLI) + " validar " + novo.string()).status, 0)
                << uf;
        }
    }
}

// The other statuses: an inconsistent set writes nothing (1), a refused Open (3), a control
// file that cannot be read (4), a blank destination (3, with its text).
TEST(ExtrairCli, StatusPorDesfecho) {
    struct Caso {
        const char* nome;
        std::function<std::string(VolumeTeste&)> prepara;  // returns the command's arguments
        int status;
        std::string trecho;
    };
    const std::vector<Caso> casos = {
        {"conjunto inconsistente",
         [](VolumeTeste& t) {
             gerador::AlteraByte(t.volume.item, 256 + 70, 'X');
             return "--uf RJ --destino " + (t.pasta / "saida").string();
         },
         1, "Veredicto: Inconsistente\n"},
        {"registro de controle não autêntico",
         [](VolumeTeste& t) {
             gerador::AlteraByte(t.volume.controle, 40, '#');
             return "--uf RJ --destino " + (t.pasta / "saida").string();
         },
         3, ""},
        {"destino em branco",
         [](VolumeTeste& t) {
             (void)t;
             return std::string("--uf RJ --destino '   '");
         },
         3,
         "Extração de arquivos não realizada, pois nenhum diretório de destino foi informado!\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        VolumeTeste t(Documentos());
        const SaidaPrograma s = Extrai(t, c.prepara(t));
        EXPECT_EQ(s.status, c.status) << s.texto;
        EXPECT_NE(s.texto.find(c.trecho), std::string::npos) << s.texto;
        EXPECT_EQ(Arquivos(t.pasta / "saida"), 0u);
    }
    PastaTemporaria pasta;
    const SaidaPrograma s =
        ExecutaPrograma(std::string(TRIADOR_CLI) + " extrair " + (pasta / "nao-existe").string() +
                        " --uf RJ --destino " + (pasta / "saida").string() + " 2>&1");
    EXPECT_EQ(s.status, 4);
    EXPECT_NE(s.texto.find("nao-existe"), std::string::npos) << s.texto;
}

// The destination's blanks are trimmed before a relative path is resolved.
TEST(ExtrairCli, DestinoComBrancosEAparado) {
    VolumeTeste t(Documentos());
    const SaidaPrograma s =
        Extrai(t, "--uf RJ --destino '  rel  '", "cd " + t.pasta.Caminho().string() + " && ");
    EXPECT_EQ(s.status, 0) << s.texto;
    EXPECT_EQ(Arquivos(t.pasta / "rel"), 4u);
    EXPECT_FALSE(fs::exists(t.pasta / "  rel  "));
}

// SIGINT, SIGTERM or SIGHUP while the files are written: the run stops, its temporary files go,
// nothing of the UF stays, and the status is 128 + the signal's number.
TEST(ExtrairCli, SinalDuranteAGravacao_SemTemporarios_Status128MaisOSinal) {
    std::vector<gerador::DocumentoGerado> docs;
    for (int k = 0; k < 60000; ++k) docs.push_back(gerador::DocumentoVariado(k, 4));
    VolumeTeste t(docs);
    for (const auto& [sinal, status] :
         {std::pair{"INT", 130}, std::pair{"TERM", 143}, std::pair{"HUP", 129}}) {
        SCOPED_TRACE(sinal);
        const fs::path saida = t.pasta / (std::string("saida-") + sinal);
        fs::create_directories(saida);
        // Started in the background; signalled once it holds its first new file open (nameless,
        // or under a temporary name).
        const std::string script = std::string(TRIADOR_CLI) + " extrair " +
                                   t.volume.controle.string() + " --uf RJ --destino " +
                                   saida.string() + " >/dev/null 2>&1 & p=$!; " +
                                   "for i in $(seq 5000); do ls -l /proc/$p/fd 2>/dev/null | " +
                                   "grep -qE '" + saida.string() + "/(#|.*tmp$)' && break; " +
                                   "sleep 0.002; done; kill -" + sinal + " $p; wait $p; echo $?";
        gerador::GravaArquivo(t.pasta / "sinal.sh", script + "\n");
        const SaidaPrograma s = ExecutaPrograma("bash " + (t.pasta / "sinal.sh").string());
        EXPECT_EQ(s.texto, std::to_string(status) + "\n");
        EXPECT_EQ(Arquivos(saida), 0u);
    }
}
