// triador-cli extrair from end to end: the batch's outcome, its statuses and the destination.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>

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

// Every entry of a folder with its bytes, or only the hidden ones (what a run of ours may leave).
std::map<std::string, std::string> Conteudo(const fs::path& pasta, bool soOcultos = false) {
    std::map<std::string, std::string> m;
    for (const auto& e : fs::directory_iterator(pasta))
        if (!soOcultos || e.path().filename().string().front() == '.')
            m[e.path().filename()] = LeArquivo(e.path());
    return m;
}

// The system calls of the command made to fail as TRIADOR_... in `falhas` say (see
// FalhasDoSistema.cpp).
std::string ComFalhas(const std::string& falhas) {
    return falhas + " LD_PRELOAD=" + TRIADOR_FALHAS_DO_SISTEMA + " ";
}

// Two sets with the same names and other records; A's RJ set is the earlier one in `saida`.
struct DoisVolumes {
    VolumeTeste a{Documentos()}, b{DocumentosB()};
    fs::path saida = a.pasta / "saida";
    std::map<std::string, std::string> anterior, novo;

    DoisVolumes() {
        EXPECT_EQ(Extrai(b, "--uf RJ --destino " + (a.pasta / "so-b").string()).status, 0);
        novo = Conteudo(a.pasta / "so-b");
        EXPECT_EQ(Extrai(a, "--uf RJ --destino " + saida.string()).status, 0);
        anterior = Conteudo(saida);
    }
    static std::vector<gerador::DocumentoGerado> DocumentosB() {
        std::vector<gerador::DocumentoGerado> docs = Documentos();
        docs.insert(docs.begin() + 1, docs[1]);
        return docs;
    }
    // The RJ run of B killed just before its `n`th rename (1 for the first).
    std::string MorreNaTroca(int n, const std::string& falhas = "") const {
        return ExecutaPrograma(ComFalhas(falhas + " TRIADOR_MATA_NA_TROCA=" + std::to_string(n)) +
                               "LC_ALL=C " + TRIADOR_CLI + " extrair " +
                               b.volume.controle.string() + " --uf RJ --destino " + saida.string() +
                               " >/dev/null 2>&1; echo $?")
            .texto;
    }
    // Removes the new file still under its temporary name for `final`.
    bool PerdeNovo(const std::string& final) const {
        for (const auto& [nome, bytes] : Conteudo(saida, true))
            if (nome.starts_with("." + final + ".") && nome.ends_with(".tmp"))
                return fs::remove(saida / nome);
        return false;
    }
    std::string Conjunto() const { return "\"" + (saida / "RJ0011207NC.001").string() + "\""; }
};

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
// nothing of the UF stays, standard error says so, and the status is 128 + the signal's number.
TEST(ExtrairCli, SinalDuranteAGravacao_SemTemporarios_Status128MaisOSinal) {
    std::vector<gerador::DocumentoGerado> docs;
    for (int k = 0; k < 60000; ++k) docs.push_back(gerador::DocumentoVariado(k, 4));
    VolumeTeste t(docs);
    for (const auto& [sinal, status] :
         {std::pair{"INT", 130}, std::pair{"TERM", 143}, std::pair{"HUP", 129}}) {
        SCOPED_TRACE(sinal);
        const fs::path saida = t.pasta / (std::string("saida-") + sinal);
        const fs::path erro = t.pasta / (std::string("erro-") + sinal);
        fs::create_directories(saida);
        // Started in the background; signalled once it holds its first new file open (nameless,
        // or under a temporary name).
        const std::string script = std::string(TRIADOR_CLI) + " extrair " +
                                   t.volume.controle.string() + " --uf RJ --destino " +
                                   saida.string() + " >/dev/null 2>" + erro.string() + " & p=$!; " +
                                   "for i in $(seq 5000); do ls -l /proc/$p/fd 2>/dev/null | " +
                                   "grep -qE '" + saida.string() + "/(#|.*tmp$)' && break; " +
                                   "sleep 0.002; done; kill -" + sinal + " $p; wait $p; echo $?";
        gerador::GravaArquivo(t.pasta / "sinal.sh", script + "\n");
        const SaidaPrograma s = ExecutaPrograma("bash " + (t.pasta / "sinal.sh").string());
        EXPECT_EQ(s.texto, std::to_string(status) + "\n");
        EXPECT_EQ(Arquivos(saida), 0u);
        EXPECT_EQ(LeArquivo(erro),
                  "Extração de arquivos interrompida!\n\nNenhum volume foi gravado.\n"
                  "Volumes não gravados para: RJ\n");
    }
}

// A signal at a set's placing, sent from inside the rename that puts the control file (the last
// of the four) in place. Once BA's set is in place, SIGINT stops the batch before RJ: standard
// error says what was written and what was not, and the status is 130. Once the last UF is in
// place, it changes nothing. A second signal ends the program at once: with 143 while the stop's
// report is being written (to a stuck standard error); with the run's own status while its
// summary is being written (to a stuck standard output) once every UF is in place; with 130,
// the report and no temporary file left when the first stop never ends (a write that hangs).
TEST(ExtrairCli, SinalComUmaUFNoLugar_DizOQueFoiGravado) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a preloaded library cannot come before the sanitizer's runtime";
#endif
    VolumeTeste t(Documentos());
    const fs::path saida = t.pasta / "saida";
    const std::string parado =
        "Extração de arquivos interrompida!\n\nVolumes gravados para: BA\n"
        "Destino: " +
        saida.string() + "\nVolumes não gravados para: RJ\n";
    const struct {
        const char* nome;
        const char* em;
        const char* timeout;  // the watchdog, or the second signal
        int status;
        std::string erro;  // standard error, whole
        bool resumo;       // the summary on standard output
        std::size_t arquivos;
    } casos[] = {
        {"depois de BA", "posto:BA0011207NC.001", "-s KILL 60", 130, parado, false, 4},
        {"depois da última", "posto:RJ0011207NC.001", "-s KILL 60", 0, "", true, 8},
        {"segundo durante o relato", "posto:BA0011207NC.001,erro", "-s KILL 60", 143, "", false, 4},
        {"segundo durante o resumo", "saida", "--preserve-status -s INT 2", 0, "", false, 8},
        {"segundo com a gravação parada", "tmp", "--preserve-status -s INT 2", 130,
         "Extração de arquivos interrompida!\n\nNenhum volume foi gravado.\n"
         "Volumes não gravados para: BA, RJ\n",
         false, 0},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        fs::remove_all(saida);
        const fs::path erro = t.pasta / "erro.txt";
        const SaidaPrograma s = ExecutaPrograma(
            std::string("TRIADOR_SINAL_EM=") + caso.em + " LD_PRELOAD=" + TRIADOR_SINAL_NA_ESCRITA +
            " LC_ALL=C timeout " + caso.timeout + " " + TRIADOR_CLI + " extrair " +
            t.volume.controle.string() + " --uf RJ,BA --destino " + saida.string() + " 2>" +
            erro.string());
        EXPECT_EQ(s.status, caso.status) << s.texto;
        EXPECT_EQ(LeArquivo(erro), caso.erro);
        EXPECT_EQ(s.texto.find("Extração de arquivos concluída!") != std::string::npos, caso.resumo)
            << s.texto;
        EXPECT_EQ(Arquivos(saida), caso.arquivos) << "whole sets only, no temporary file";
        EXPECT_EQ(fs::exists(saida / "BA0011207NC.001"), caso.arquivos > 0);
    }
}

// A preloaded library comes after the sanitizers' runtime and cannot work under them.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define SEM_FALHAS_INJETADAS() \
    GTEST_SKIP() << "a preloaded library cannot come before the sanitizer's runtime"
#else
#define SEM_FALHAS_INJETADAS() (void)0
#endif

// Killed (SIGKILL) at the second rename of its final step, with nameless new files or, where
// O_TMPFILE fails, named ones: the new Mestre file is in place, the rest as it was. The next
// extraction into that folder, of another UF, finishes the step or, a new file lost, undoes it,
// and says which on standard output; the RJ set then validates and nothing of ours is left.
TEST(ExtrairCli, MortaNaTroca_ProximaExtracaoConcluiOuDesfaz) {
    SEM_FALHAS_INJETADAS();
    for (const char* tmpfile : {"", "TRIADOR_SEM_TMPFILE=1"}) {
        for (const bool perde : {false, true}) {
            SCOPED_TRACE(std::string(tmpfile) + (perde ? " um arquivo novo perdido" : ""));
            DoisVolumes d;
            EXPECT_EQ(d.MorreNaTroca(2, tmpfile), std::to_string(128 + SIGKILL) + "\n");
            const auto misto = Conteudo(d.saida);
            EXPECT_EQ(misto.at("RJ0011207NM.001"), d.novo.at("RJ0011207NM.001"));
            for (const char* nome : {"RJ0011207NI.001", "RJ0011207ND.001", "RJ0011207NC.001"})
                EXPECT_EQ(misto.at(nome), d.anterior.at(nome)) << nome;
            EXPECT_TRUE(misto.count(".RJ0011207NC.001.triador-troca"));
            if (perde) {
                ASSERT_TRUE(d.PerdeNovo("RJ0011207NI.001"));
            }

            const SaidaPrograma s = Extrai(d.a, "--uf BA --destino " + d.saida.string());
            EXPECT_EQ(s.status, 0) << s.texto;
            const std::string feito =
                "Uma extração interrompida durante a troca dos arquivos do conjunto " +
                d.Conjunto() +
                (perde ? " foi desfeita agora: os arquivos de antes dela estão no lugar.\n"
                       : " foi concluída agora: os arquivos novos estão no lugar.\n");
            EXPECT_NE(s.texto.find(feito), std::string::npos) << s.texto;
            auto depois = Conteudo(d.saida);
            std::erase_if(depois, [](const auto& par) { return par.first.starts_with("BA"); });
            EXPECT_EQ(depois, perde ? d.anterior : d.novo);
            EXPECT_EQ(ExecutaPrograma(std::string(TRIADOR_CLI) + " validar " +
                                      (d.saida / "RJ0011207NC.001").string())
                          .status,
                      0);
        }
    }
}

// A flush that fails (a disk that reports an error) fails the UF with status 4, on both ways of
// writing the new files, and leaves the earlier set as it was with nothing of ours beside it:
// the flush of a new file, of the folder before the renames, or of the folder after them (the
// renames then undone).
TEST(ExtrairCli, DescargaQueFalha_Status4ConjuntoAnteriorIntacto) {
    SEM_FALHAS_INJETADAS();
    const struct {
        int descarga;  // which flush of the run fails, 1 for the first
        const char* onde;
    } casos[] = {{1, "o arquivo \"RJ0011207NM.001\""},
                 {5, "a pasta antes das trocas"},
                 {7, "a pasta depois das trocas"}};
    for (const char* tmpfile : {"", "TRIADOR_SEM_TMPFILE=1"}) {
        for (const auto& caso : casos) {
            SCOPED_TRACE(std::string(tmpfile) + " " + caso.onde);
            DoisVolumes d;
            const SaidaPrograma s =
                Extrai(d.b, "--uf RJ --destino " + d.saida.string(),
                       ComFalhas(std::string(tmpfile) +
                                 " TRIADOR_FALHA_FSYNC=" + std::to_string(caso.descarga)));
            EXPECT_EQ(s.status, 4) << s.texto;
            const std::string falha =
                caso.descarga == 1 ? "Não foi possível gravar o arquivo \"" +
                                         (d.saida / "RJ0011207NM.001").string()
                                   : "Não foi possível gravar na pasta \"" + d.saida.string() + "/";
            EXPECT_NE(s.texto.find(falha + "\": Input/output error"), std::string::npos) << s.texto;
            EXPECT_EQ(Conteudo(d.saida), d.anterior);
        }
    }
}

// An undo whose restores fail (the disk refuses the renames) says which files are new, which
// are the earlier ones and where the earlier ones are kept, keeps the record and fails; the
// next run, the disk well again, undoes the step.
TEST(ExtrairCli, DesfazerQueFalha_DizOQueEstaOndeEMantemORegistro) {
    SEM_FALHAS_INJETADAS();
    DoisVolumes d;
    EXPECT_EQ(d.MorreNaTroca(3), std::to_string(128 + SIGKILL) + "\n");
    ASSERT_TRUE(d.PerdeNovo("RJ0011207ND.001"));
    const SaidaPrograma s = Extrai(d.a, "--uf BA --destino " + d.saida.string(),
                                   ComFalhas("TRIADOR_FALHA_RENAME=.anterior"));
    EXPECT_EQ(s.status, 4) << s.texto;
    const auto nome = [&d](const char* n) { return "\"" + (d.saida / n).string() + "\""; };
    for (const std::string& trecho :
         {"Não foi possível desfazer a troca dos arquivos do conjunto " + d.Conjunto() +
              " (Não foi possível restaurar o arquivo " + nome("RJ0011207NM.001") +
              ": Input/output error).",
          " Com o conteúdo novo: " + nome("RJ0011207NM.001") + ", " + nome("RJ0011207NI.001") +
              ". Com o conteúdo anterior: " + nome("RJ0011207ND.001") + ", " +
              nome("RJ0011207NC.001") + ".",
          " O arquivo anterior " + nome("RJ0011207NM.001") + " está guardado em \"" +
              d.saida.string() + "/.RJ0011207NM.001.",
          " O arquivo anterior " + nome("RJ0011207NI.001") + " está guardado em \"",
          "O registro " + nome(".RJ0011207NC.001.triador-troca") + " foi mantido"})
        EXPECT_NE(s.texto.find(trecho), std::string::npos) << trecho << "\n" << s.texto;
    EXPECT_FALSE(fs::exists(d.saida / "BA0011207NC.001"));

    const SaidaPrograma depois = Extrai(d.a, "--uf BA --destino " + d.saida.string());
    EXPECT_EQ(depois.status, 0) << depois.texto;
    EXPECT_NE(depois.texto.find(" foi desfeita agora"), std::string::npos) << depois.texto;
    auto final = Conteudo(d.saida);
    std::erase_if(final, [](const auto& par) { return par.first.starts_with("BA"); });
    EXPECT_EQ(final, d.anterior);
}
