// The main window's Open command: its dialog, the command states and the busy cursor.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "ConjuntoTeste.h"
#include "formats/Erros.h"

using namespace triador;
using namespace triador::teste;

// After an Open the main window offers Validate, Close and Look up; Extract waits for a
// validation.
TEST(AbreVolume, EstadosDosComandosDepoisDeAbrir_AmbosLeiautes) {
    for (const char* versao : {"v_01", "v_02"}) {
        SCOPED_TRACE(versao);
        ConjuntoTeste t(versao);
        ASSERT_TRUE(t.Abre());
        ASSERT_TRUE(t.dialogos.caixas.empty());
        const EstadosComando& e = t.modelo.estados;
        EXPECT_TRUE(e.validar && e.fechar && e.consultar);
        EXPECT_FALSE(e.extrair);
    }
}

TEST(AbreVolume, BAbrirClick_DialogoDeAbertura) {
    ConjuntoTeste t;
    t.modelo.pastaRecente = "/sessao/anterior";
    t.modelo.BAbrirClick();  // cancelled: nothing happens
    ASSERT_EQ(t.dialogos.escolhas.size(), 1u);
    EXPECT_EQ(t.dialogos.escolhas[0].titulo, "Seleciona Arquivo Volume de Documento Fiscal");
    EXPECT_EQ(t.dialogos.escolhas[0].filtro, "Arquivo Controle (*C.*)|*C.*");
    EXPECT_EQ(t.dialogos.escolhas[0].pasta, "/sessao/anterior") << "no set yet: the last one's";
    EXPECT_TRUE(t.modelo.campos.EdFileControle.empty());
    EXPECT_FALSE(t.modelo.estados.fechar);

    t.dialogos.respostasAbrir.push_back(t.volume.controle.string());
    t.modelo.BAbrirClick();
    EXPECT_EQ(t.modelo.campos.EdEEmitente, kEmitente);
    EXPECT_TRUE(t.modelo.estados.validar);

    t.modelo.BAbrirClick();  // the next Open starts in the open set's folder
    ASSERT_EQ(t.dialogos.escolhas.size(), 3u);
    EXPECT_EQ(std::filesystem::path(t.dialogos.escolhas[2].pasta),
              t.volume.controle.parent_path() / "");
}

// Numbers read strictly: a bad one ends the command with an exception naming the value, after
// the fields of the earlier steps were filled; the busy cursor is released.
TEST(AbreVolume, NumeroInvalido_FalhaComValorENormalizaCursor) {
    struct Caso {
        CampoDef campo;
        const char* valor;
    } const casos[] = {{Controle::NumeroPrimeira, "00000A001"},
                       {Controle::Advertencias, "00000X003"},
                       {Controle::MestreICMS, "0000000000054Z"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        ConjuntoTeste t;
        t.Altera(c.campo, c.valor);
        std::vector<bool> cursor;
        t.modelo.aoOcupar = [&cursor](bool ocupado) { cursor.push_back(ocupado); };
        try {
            t.Abre();
            ADD_FAILURE() << "sem exceção";
        } catch (const ErroConversao& e) {
            EXPECT_NE(std::string(e.what()).find(c.valor), std::string::npos) << e.what();
        }
        EXPECT_EQ(cursor, (std::vector<bool>{true, false}));
        EXPECT_EQ(t.modelo.campos.EdVersao, Brancos(10) + "2.09");
        EXPECT_FALSE(t.modelo.estados.validar);
    }
}

// A pipe, a device or a folder chosen in the Open dialog: the Open does not wait on it, names
// it and stops, Validate and Look up off.
TEST(AbreVolume, PipeDispositivoOuPastaEscolhidosNoDialogo_FalhamNomeando) {
    ConjuntoTeste t;
    const auto fila = t.pasta / "FILAC.001";
    ASSERT_EQ(::mkfifo(fila.c_str(), 0600), 0);
    std::filesystem::create_directory(t.pasta / "PASTAC.001");
    const std::pair<std::filesystem::path, const char*> casos[] = {
        {fila, "é um pipe"},
        {"/dev/zero", "é um dispositivo"},
        {t.pasta / "PASTAC.001", "é uma pasta"}};
    for (const auto& [caminho, tipo] : casos) {
        SCOPED_TRACE(caminho);
        t.dialogos.respostasAbrir.push_back(caminho.string());
        try {
            t.modelo.BAbrirClick();
            ADD_FAILURE() << "sem exceção";
        } catch (const ErroArquivo& e) {
            std::string nomeado(1, '"');
            nomeado.append(caminho.string()).append("\": ").append(tipo);
            EXPECT_NE(std::string(e.what()).find(nomeado), std::string::npos) << e.what();
        }
        EXPECT_FALSE(t.modelo.estados.validar);
        EXPECT_FALSE(t.modelo.estados.consultar);
        EXPECT_FALSE(t.modelo.estados.exportar);
    }
}
