#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <future>
#include <sstream>

#include "ExtracaoInterrompida.h"
#include "GeradorVolume.h"
#include "app/ModeloPrincipal.h"
#include "extraction/ArquivoIni.h"
#include "extraction/ModeloExtrair.h"
#include "formats/Erros.h"
#include "formats/Texto.h"
#include "support/Arquivos.h"
#include "support/DialogosFalsos.h"
#include "support/LacoTeste.h"
#include "support/PastaTemporaria.h"

using namespace triador;
using namespace triador::gerador;
namespace fs = std::filesystem;

namespace {

void Grava(const fs::path& p, const std::string& bytes) {
    std::ofstream f(p, std::ios::binary);
    f << bytes;
}

std::chrono::system_clock::time_point Hora(int dia, int h, int m, int s) {
    std::tm t{};
    t.tm_year = 126, t.tm_mon = 2, t.tm_mday = dia, t.tm_hour = h, t.tm_min = m, t.tm_sec = s;
    t.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

// An open set (issuer SP, documents of SP, RJ and MG), the window model over it and its
// settings file.
struct Janela {
    teste::PastaTemporaria pasta;
    teste::DialogosFalsos dialogos;
    teste::LacoTeste laco;
    ModeloPrincipal principal{dialogos, SeparadoresBrasileiros()};
    std::string destino = "/destino/da/sessao";
    fs::path ini = pasta / "triador.ini";
    ModeloExtrair modelo{principal.volume, dialogos, destino, ini, laco.Posta()};
    VolumeGerado v;

    Janela() {
        OpcoesVolume o;
        o.pasta = pasta / "origem";
        fs::create_directories(o.pasta);
        DocumentoGerado sp, rj, mg;
        rj.uf = "RJ", mg.uf = "MG";
        v = GeraVolume(o, {sp, rj, mg});
        EXPECT_TRUE(principal.Abre(v.controle.string()));
        std::vector<std::chrono::system_clock::time_point> horas = {Hora(10, 23, 59, 50),
                                                                    Hora(11, 0, 0, 15)};
        modelo.relogio = [horas, n = 0]() mutable {
            return horas[static_cast<std::size_t>(n++ % 2)];
        };
    }
    // "&Extrair" run to its end, as the window's event loop would run it.
    void Extrai(Progresso* progresso = nullptr) {
        ASSERT_TRUE(modelo.BtExtrairClick(progresso));
        EXPECT_TRUE(modelo.emExecucao);
        laco.ExecutaAte([this] { return !modelo.emExecucao; });
    }
    bool Existe(const std::string& uf) const {
        return fs::exists(fs::path(modelo.EdNomeDiretorio) /
                          (uf + v.controle.filename().string().substr(2)));
    }
};

const std::string kResumo =
    "Extração de arquivos concluída!\r\rProcesso de extração iniciado às : 23:59:50 e concluído "
    "às : 00:00:15 duração: 00:00:25\r\r";

}  // namespace

TEST(ModeloExtrair, SemArquivoIni_TudoDesabilitado_NenhumaUFSelecionada) {
    Janela j;
    j.modelo.FormLoad();
    EXPECT_EQ(j.modelo.EdNomeDiretorio, "/destino/da/sessao");
    EXPECT_EQ(j.modelo.foco, "BtExtrair");
    j.modelo.BtSelTudoClick();
    for (const EstadoUF& uf : j.modelo.ufs) EXPECT_FALSE(uf.habilitado || uf.marcado);
    EXPECT_FALSE(j.modelo.BtExtrairClick(nullptr));
    EXPECT_FALSE(j.modelo.emExecucao);
    ASSERT_EQ(j.dialogos.caixas.size(), 1u);
    EXPECT_EQ(j.dialogos.caixas[0].caixa, TipoCaixa::Erro);
    EXPECT_EQ(j.dialogos.caixas[0].texto,
              "Extração de arquivos não realizada, pois nenhuma UF foi selecionada!");
}

TEST(ModeloExtrair, MarcadaEDesabilitada_ExtraidaMantidaPorSelTudoDesmarcadaPorDesmarcar) {
    Janela j;
    const fs::path saida = j.pasta / "saida";
    Grava(j.ini, "[Diretorio]\r\nDestino=" + saida.string() +
                     "\r\n[UF]\r\nRJ=1\r\n"
                     "[SIGNATARIA]\r\nMG=1\r\n");
    j.modelo.FormLoad();
    EXPECT_EQ(j.modelo.EdNomeDiretorio, saida.string());
    EXPECT_EQ(j.destino, saida.string());
    EXPECT_TRUE(j.modelo.Estado("RJ").marcado);
    EXPECT_FALSE(j.modelo.Estado("RJ").habilitado);
    j.modelo.BtSelTudoClick();
    EXPECT_TRUE(j.modelo.Estado("RJ").marcado);
    EXPECT_TRUE(j.modelo.Estado("MG").marcado);
    EXPECT_FALSE(j.modelo.Estado("BA").marcado);

    j.Extrai();
    EXPECT_TRUE(j.Existe("RJ"));
    EXPECT_TRUE(j.Existe("MG"));
    ASSERT_EQ(j.dialogos.caixas.size(), 1u);
    EXPECT_EQ(j.dialogos.caixas[0].caixa, TipoCaixa::Informacao);
    EXPECT_EQ(j.dialogos.caixas[0].texto,
              kResumo + "Volumes gravados para: MG, RJ\rDestino: " + saida.string() + "\r");
    EXPECT_EQ(j.dialogos.caixas[0].pasta, saida.string()) << "the box offers to open it";
    EXPECT_EQ(j.modelo.foco, "BtSair");
    EXPECT_TRUE(fs::equivalent(fs::current_path(), j.principal.volume.PastaVolume));

    j.modelo.BtDesmacarClick();
    for (const EstadoUF& uf : j.modelo.ufs) EXPECT_FALSE(uf.marcado);
}

TEST(ModeloExtrair, SoAUFDoEmitente_RecusaEDepoisResumo) {
    Janela j;
    Grava(j.ini, "[UF]\r\nSP=1\r\n");
    j.modelo.FormLoad();
    j.Extrai();
    ASSERT_EQ(j.dialogos.caixas.size(), 2u);
    EXPECT_EQ(j.dialogos.caixas[0].caixa, TipoCaixa::Erro);
    EXPECT_EQ(j.dialogos.caixas[0].texto,
              "Não é possível gerar os arquivos do Convênio ICMS 52/05 para a UF de localização "
              "do emissor!");
    EXPECT_EQ(j.dialogos.caixas[1].texto, kResumo + "Nenhum volume foi gravado.\r");
    EXPECT_EQ(j.dialogos.caixas[1].pasta, "") << "no folder to open";
    EXPECT_FALSE(fs::exists(j.destino));
}

TEST(ModeloExtrair, ErroNumaUF_InterrompeOLoteSemResumo) {
    Janela j;
    const fs::path falta = j.pasta / "falta" / "sub";
    Grava(j.ini, "[UF]\r\nMG=1\r\nRJ=1\r\n[Diretorio]\r\ndestino=" + falta.string() + "\r\n");
    j.modelo.FormLoad();
    j.Extrai();
    ASSERT_EQ(j.dialogos.caixas.size(), 1u);
    EXPECT_EQ(j.dialogos.caixas[0].caixa, TipoCaixa::Erro);
    EXPECT_EQ(j.dialogos.caixas[0].texto,
              "Não foi possível criar o diretório" + falta.string() + "/");
    EXPECT_FALSE(j.modelo.emExecucao);
    ASSERT_EQ(j.modelo.ultimo.valor.ufs.size(), 1u);  // MG failed; RJ never ran
    EXPECT_EQ(j.modelo.ultimo.valor.ufs[0].uf, "MG");
}

// A run killed while it put an RJ set in place: the next batch into that folder says, in its
// summary, that it finished the step; when a UF then fails, it says so in a box of its own
// before the error.
TEST(ModeloExtrair, TrocaInterrompidaConcluida_DitaNoResumoOuAntesDoErro) {
    for (const bool falha : {false, true}) {
        SCOPED_TRACE(falha ? "falha depois" : "resumo");
        Janela j;
        const fs::path saida = j.pasta / "saida";
        Grava(j.ini, "[UF]\r\nMG=1\r\nRJ=1\r\n[Diretorio]\r\ndestino=" + saida.string() + "\r\n");
        j.modelo.FormLoad();
        teste::Morte morte;
        morte.naTroca = 1;
        ASSERT_TRUE(teste::ExtraiEMorre(j.principal.volume, "RJ", saida, morte));
        if (falha) fs::remove(j.v.item);
        j.Extrai();
        const std::string feito =
            "Uma extração interrompida durante a troca dos arquivos do conjunto \"" +
            (saida / "RJ0011207NC.001").string() +
            "\" foi concluída agora: os arquivos novos estão no lugar.\r";
        if (!falha) {
            ASSERT_EQ(j.dialogos.caixas.size(), 1u);
            EXPECT_EQ(j.dialogos.caixas[0].texto,
                      kResumo + "Volumes gravados para: MG, RJ\rDestino: " + saida.string() + "\r" +
                          feito);
            continue;
        }
        ASSERT_EQ(j.dialogos.caixas.size(), 2u);
        EXPECT_EQ(j.dialogos.caixas[0].caixa, TipoCaixa::Informacao);
        EXPECT_EQ(j.dialogos.caixas[0].texto, feito);
        EXPECT_EQ(j.dialogos.caixas[1].caixa, TipoCaixa::Erro);
        EXPECT_NE(j.dialogos.caixas[1].texto.find("Não foi possível abrir"), std::string::npos);
        EXPECT_TRUE(teste::Ocultos(saida).empty());
    }
}

// "Cancelar" during a run, or Esc: no file of that UF, a box saying that nothing was written,
// the batch stops there and the window stays.
TEST(ModeloExtrair, Cancelar_SemArquivosDaUFEOQueNaoFoiGravado) {
    for (bool porEsc : {false, true}) {
        SCOPED_TRACE(porEsc);
        Janela j;
        const fs::path saida = j.pasta / "saida";
        Grava(j.ini, "[UF]\r\nMG=1\r\nRJ=1\r\n[Diretorio]\r\ndestino=" + saida.string() + "\r\n");
        j.modelo.FormLoad();
        // The run waits at its first report of progress until "Cancelar" has been pressed.
        struct Espera : Progresso {
            std::shared_future<void> solta;
            void Inicia(int, std::int64_t) override { solta.wait(); }
            void Avanca(int, std::int64_t) override {}
        } espera;
        std::promise<void> solta;
        espera.solta = solta.get_future().share();
        ASSERT_TRUE(j.modelo.BtExtrairClick(&espera));
        if (porEsc)
            EXPECT_FALSE(j.modelo.Esc());
        else
            j.modelo.BtCancelarClick();
        solta.set_value();
        j.laco.ExecutaAte([&j] { return !j.modelo.emExecucao; });
        ASSERT_EQ(j.dialogos.caixas.size(), 1u);
        EXPECT_EQ(j.dialogos.caixas[0].caixa, TipoCaixa::Informacao);
        EXPECT_EQ(j.dialogos.caixas[0].texto,
                  "Extração de arquivos interrompida!\r\rNenhum volume foi gravado.\r"
                  "Volumes não gravados para: MG, RJ\r");
        EXPECT_EQ(j.dialogos.caixas[0].pasta, "") << "no folder to open";
        EXPECT_TRUE(j.modelo.ultimo.valor.cancelado);
        EXPECT_TRUE(!fs::exists(saida) || fs::is_empty(saida));
        EXPECT_FALSE(j.modelo.emExecucao);
        EXPECT_TRUE(j.modelo.Esc()) << "no batch: Esc closes the window";
    }
}

// "Cancelar" between two UFs: the box names the UF whose set is in place and where, and the
// one that was not written. Pressed once the last UF is in place, it changes nothing: the
// batch ends with its summary.
TEST(ModeloExtrair, CancelarDepoisDeUmaUF_DizOQueFoiGravadoEOQueNao) {
    // The run holds where the test presses "Cancelar": at the start of RJ (after MG, first in
    // the extraction order) or when it reads the clock for its end, after the last UF.
    struct Parada {
        std::promise<void> chegou, solta;
        std::shared_future<void> soltou = solta.get_future().share();
        void Segura() {
            chegou.set_value();
            soltou.wait();
        }
    };
    struct NoTitulo : Progresso {
        Parada* parada;
        void Inicia(int, std::int64_t) override {}
        void Avanca(int, std::int64_t) override {}
        void Titulo(const std::string& t) override {
            if (t.find("RJ") != std::string::npos) parada->Segura();
        }
    };
    const struct {
        const char* nome;
        bool noFim;  // held at the end's clock instead of RJ's start
        std::string texto;
        std::vector<std::string> gravadas;
    } casos[] = {
        {"entre MG e RJ",
         false,
         "Extração de arquivos interrompida!\r\rVolumes gravados para: MG\rDestino: {saida}\r"
         "Volumes não gravados para: RJ\r",
         {"MG"}},
        {"depois da última",
         true,
         kResumo + "Volumes gravados para: MG, RJ\rDestino: {saida}\r",
         {"MG", "RJ"}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Janela j;
        const fs::path saida = j.pasta / "saida";
        Grava(j.ini, "[UF]\r\nMG=1\r\nRJ=1\r\n[Diretorio]\r\ndestino=" + saida.string() + "\r\n");
        j.modelo.FormLoad();
        Parada parada;
        NoTitulo titulo;
        titulo.parada = &parada;
        if (caso.noFim)
            j.modelo.relogio = [&parada, relogio = j.modelo.relogio, n = 0]() mutable {
                if (++n == 2) parada.Segura();
                return relogio();
            };
        ASSERT_TRUE(j.modelo.BtExtrairClick(caso.noFim ? nullptr : &titulo));
        parada.chegou.get_future().wait();
        j.modelo.BtCancelarClick();
        parada.solta.set_value();
        j.laco.ExecutaAte([&j] { return !j.modelo.emExecucao; });

        std::string texto = caso.texto;
        texto.replace(texto.find("{saida}"), 7, saida.string());
        ASSERT_EQ(j.dialogos.caixas.size(), 1u);
        EXPECT_EQ(j.dialogos.caixas[0].caixa, TipoCaixa::Informacao);
        EXPECT_EQ(j.dialogos.caixas[0].texto, texto);
        EXPECT_EQ(j.dialogos.caixas[0].pasta, saida.string());
        EXPECT_EQ(j.modelo.ultimo.valor.cancelado, !caso.noFim);
        for (const char* uf : {"MG", "RJ"}) {
            const bool gravada =
                std::find(caso.gravadas.begin(), caso.gravadas.end(), uf) != caso.gravadas.end();
            EXPECT_EQ(j.Existe(uf), gravada) << uf;
        }
        EXPECT_EQ(static_cast<std::size_t>(
                      std::distance(fs::directory_iterator(saida), fs::directory_iterator())),
                  4 * caso.gravadas.size())
            << "no file of RJ, temporary or not, when it was stopped";
    }
}

TEST(ModeloExtrair, GravarEReabrir_CadaUFComOSeu_DestinoOuDestino) {
    Janela j;
    j.modelo.FormLoad();
    j.modelo.DirectoryListBox1Change("/novo/destino");
    j.modelo.Estado("MS").marcado = true;
    j.modelo.Estado("RJ").marcado = true;
    ASSERT_TRUE(j.modelo.BtSairClick());

    const std::string texto = teste::LeArquivo(j.ini);
    std::string esperado =
        "[Informa\xE7\xE3o]\r\nVers\xE3o=2.08 - 9\xBA D\xEDgito 26/03/2012\r\n"
        "Descri\xE7\xE3o=Triador de opera\xE7\xF5"
        "es do Conv\xEAnio ICMS 52/05\r\n"
        "Direitos=" +
        Utf8ParaCp1252(kDireitosIni) + "\r\n[Diretorio]\r\ndestino=/novo/destino\r\n[UF]\r\n";
    for (std::string_view uf : OrdemGravacao())
        esperado += std::string(uf) + "=" + (uf == "MS" || uf == "RJ" ? "1" : "0") + "\r\n";
    EXPECT_EQ(texto, esperado);

    // A new window over the same settings: each UF keeps its own state.
    std::string outroDestino;
    ModeloExtrair outro(j.principal.volume, j.dialogos, outroDestino, j.ini, j.laco.Posta());
    outro.FormLoad();
    EXPECT_TRUE(outro.Estado("MS").marcado);
    EXPECT_FALSE(outro.Estado("MT").marcado);
    EXPECT_TRUE(outro.Estado("RJ").marcado);
    EXPECT_EQ(outro.EdNomeDiretorio, "/novo/destino");

    // "Destino" and "destino" alike; without the key, the destination held in memory stays.
    for (const char* chave : {"Destino", "destino", "DESTINO"}) {
        Grava(j.ini, std::string("[DIRETORIO]\r\n") + chave + "=/de/" + chave + "\r\n");
        outro.FormLoad();
        EXPECT_EQ(outro.EdNomeDiretorio, std::string("/de/") + chave);
    }
    Grava(j.ini, "[UF]\r\nAC=1\r\n");
    outro.FormLoad();
    EXPECT_EQ(outro.EdNomeDiretorio, "/de/DESTINO");
}

TEST(ModeloExtrair, HorasEDuracao) {
    EXPECT_EQ(TextoDuracaoSegundos(25), "00:00:25");
    EXPECT_EQ(TextoDuracaoSegundos(25 * 3600 + 61), "01:01:01");
    EXPECT_EQ(TextoDuracaoSegundos(0), "00:00:00");
    EXPECT_EQ(TextoHora(SegundosDoDia(Hora(3, 7, 5, 9))), "07:05:09");
}

// The summary's duration is the whole seconds between the two instants, not the difference of
// the two times of day it shows.
TEST(ModeloExtrair, ResumoContaADuracaoEmSegundosInteiros) {
    using std::chrono::milliseconds;
    LoteExtracao lote;
    lote.inicio = Hora(3, 10, 0, 0) + milliseconds(900);
    lote.fim = Hora(3, 10, 0, 1) + milliseconds(100);
    EXPECT_EQ(TextoResumo(lote),
              "Extração de arquivos concluída!\r\rProcesso de extração iniciado às : 10:00:00 e "
              "concluído às : 10:00:01 duração: 00:00:00\r\rNenhum volume foi gravado.\r");
}

// Every UF checked: the runs follow the extraction order (AP before AM, DF after CE, PI before
// PE, ...), each with its own label; the issuer's SP is refused and the summary still comes.
TEST(ModeloExtrair, TodasMarcadas_OrdemDeExtracaoERotulos) {
    struct Titulos : Progresso {
        std::vector<std::string> vistos;
        void Titulo(const std::string& t) override { vistos.push_back(t); }
        void Inicia(int, std::int64_t) override {}
        void Avanca(int, std::int64_t) override {}
    } painel;
    Janela j;
    std::string ini = "[UF]\r\n";
    for (const LinhaUF& uf : TabelaUF()) ini += std::string(uf.codigo) + "=1\r\n";
    Grava(j.ini, ini + "[Diretorio]\r\ndestino=" + (j.pasta / "saida").string() + "\r\n");
    j.modelo.FormLoad();
    j.Extrai(&painel);

    const std::vector<std::string> inicio = {"Extraindo operações do AC - Acre",
                                             "Extraindo operações de AL - Alagoas",
                                             "Extraindo operações do AP - Amapá",
                                             "Extraindo operações do AM - Amazonas",
                                             "Extraindo operações da BA - Bahia",
                                             "Extraindo operações da CE - Ceará",
                                             "Extraindo operações do DF - Distrito Federal",
                                             "Extraindo operações do ES - Espiríto Santo"};
    ASSERT_EQ(painel.vistos.size(), 26u);
    EXPECT_EQ(std::vector<std::string>(painel.vistos.begin(), painel.vistos.begin() + 8), inicio);
    EXPECT_EQ(painel.vistos[15], "Extraindo operações do PI - Piauí");
    EXPECT_EQ(painel.vistos[16], "Extraindo operações de PE - Pernambuco");
    EXPECT_EQ(painel.vistos.back(), "Extraindo operações de TO - Tocantins");
    ASSERT_EQ(j.dialogos.caixas.size(), 2u);
    EXPECT_EQ(j.dialogos.caixas[0].caixa, TipoCaixa::Erro);
    EXPECT_EQ(j.dialogos.caixas[1].texto,
              kResumo +
                  "Volumes gravados para: AC, AL, AP, AM, BA, CE, DF, ES, GO, MA, MG, MS, MT, PA, "
                  "PB, PI, PE, PR, RJ, RN, RS, RO, RR, SC, SE, TO\rDestino: " +
                  (j.pasta / "saida").string() + "\r");
}

TEST(TabelaUF, ColunasLegendasIrregularesENaoSignatarias) {
    const auto& t = TabelaUF();
    EXPECT_EQ(t[0].codigo, "AC");
    EXPECT_EQ(t[11].codigo, "MT");  // last of the first column
    EXPECT_EQ(t[12].codigo, "MS");
    EXPECT_EQ(t[23].codigo, "SC");  // last of the second column
    EXPECT_EQ(t[26].codigo, "TO");
    EXPECT_EQ(t[static_cast<std::size_t>(IndiceUF("PI"))].legenda, "PI   - Piauí");
    EXPECT_EQ(t[static_cast<std::size_t>(IndiceUF("RJ"))].legenda, "RJ  - Rio de Janeiro");
    EXPECT_EQ(t[static_cast<std::size_t>(IndiceUF("DF"))].legenda, "DF - Distrito Federal (*)");
    EXPECT_EQ(t[static_cast<std::size_t>(IndiceUF("ES"))].rotulo, "do ES - Espiríto Santo");
    std::string nao;
    for (const LinhaUF& uf : t)
        if (uf.naoSignataria) nao += std::string(uf.codigo) + " ";
    EXPECT_EQ(nao, "AM DF GO MT MS ");
    EXPECT_EQ(IndiceUF("XX"), -1);
}

// The directory chooser: a choice becomes the destination held in memory and the shown text;
// a cancelled choice changes nothing. Either way "Extrair" has the focus afterwards.
TEST(ModeloExtrair, EscolhaDeDiretorio) {
    Janela j;
    j.modelo.FormLoad();
    j.dialogos.respostasPasta = {std::string("/dados/saida"), std::nullopt};
    j.modelo.foco = "BtSair";
    j.modelo.BtEscolheDiretorioClick();
    EXPECT_EQ(j.modelo.EdNomeDiretorio, "/dados/saida");
    EXPECT_EQ(j.modelo.foco, "BtExtrair");
    EXPECT_EQ(j.destino, "/dados/saida");
    EXPECT_EQ(j.dialogos.escolhas.back().nomeProposto, "/destino/da/sessao");  // starts there
    j.modelo.foco = "BtSair";
    j.modelo.BtEscolheDiretorioClick();
    EXPECT_EQ(j.modelo.EdNomeDiretorio, "/dados/saida");
    EXPECT_EQ(j.modelo.foco, "BtExtrair") << "a cancelled choice too";
    // Not saved through BtSair: the next activation without a settings file keeps the memory.
    j.modelo.FormLoad();
    EXPECT_EQ(j.modelo.EdNomeDiretorio, "/dados/saida");
}

// In the window a relative destination is the open set's folder's, in the first batch and in
// every one after it, whatever folder the program was started from.
TEST(ModeloExtrair, DestinoRelativoNaPastaDoVolume) {
    Janela j;
    teste::PastaTemporaria inicio;
    const fs::path volume = j.v.controle.parent_path();
    for (const char* relativo : {"saida", " saida/sub "}) {
        SCOPED_TRACE(relativo);
        fs::current_path(inicio.Caminho());  // as if started from elsewhere
        j.modelo.EdNomeDiretorio = relativo;
        j.modelo.BtDesmacarClick();
        j.modelo.Estado("RJ").marcado = true;
        j.dialogos.caixas.clear();
        j.Extrai();
        const fs::path esperado = volume / std::string(TiraBrancos(relativo));
        EXPECT_TRUE(fs::exists(esperado / ("RJ" + j.v.controle.filename().string().substr(2))));
        EXPECT_TRUE(fs::is_empty(inicio.Caminho()));
        ASSERT_EQ(j.dialogos.caixas.size(), 1u);
        EXPECT_NE(
            j.dialogos.caixas[0].texto.find("Destino: " + esperado.lexically_normal().string()),
            std::string::npos)
            << j.dialogos.caixas[0].texto;
    }
    // An absolute destination stays as typed.
    j.modelo.EdNomeDiretorio = (inicio / "abs").string();
    EXPECT_EQ(j.modelo.DestinoNaPastaDoVolume(), (inicio / "abs").string());
}
