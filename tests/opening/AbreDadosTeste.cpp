/*
 * Checks opening a set of note files from any one of its data files, across the three layouts. A
 * generator writes three documents into a temporary folder; Abre then opens one path and the tests
 * compare the volume and header fields it returns against what the generator wrote. The other
 * tests break the set on disk (a file removed, renamed, copied under a bad name, or overwritten)
 * and check that each refusal or warning names the file and what was expected. A result is either
 * Feito, with a volume, fields and a possible warning, or Recusado, with its text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "GeradorVolume.h"
#include "formats/Registros.h"
#include "opening/AbreDados.h"
#include "support/PastaTemporaria.h"

namespace triador {
namespace {

namespace fs = std::filesystem;
using gerador::DocumentoGerado;
using gerador::GeraVolume;
using gerador::OpcoesVolume;
using gerador::VolumeGerado;

// Three documents numbered 41 to 43, issued on the 1st, 2nd and 3rd of the period's month.
VolumeGerado Conjunto(const fs::path& pasta, const std::string& versao) {
    OpcoesVolume o;
    o.pasta = pasta;
    o.versao = versao;
    o.primeiroNumero = 41;
    std::vector<DocumentoGerado> docs(3);
    // The issue month follows the layout: January 2017, June 2012 for v_01, July 2012 otherwise;
    // the dates become that month's 1st, 2nd and 3rd.
    const std::string mes = versao == "2017" ? "201701" : versao == "v_01" ? "201206" : "201207";
    for (int k = 0; k < 3; ++k) docs[k].dataEmissao = mes + "0" + std::to_string(k + 1);
    return GeraVolume(o, docs);
}

ResultadoAbertura Abre(const fs::path& arquivo) {
    // The third argument is passed empty in every call here.
    return AbreConjunto(arquivo.string(), SeparadoresBrasileiros(), {});
}

// Any of the three files opens the same set, in every layout, with what the files hold.
TEST(AbreDados, QualquerArquivoAbreOConjuntoEmCadaLeiaute) {
    struct Caso {
        const char* versao;
        const char* periodo;
        const char* cnpj;  // what the issuer fields show of it
    };
    for (const Caso& caso : {Caso{"v_01", "1206", ""}, Caso{"v_02", "1207", ""},
                             Caso{"2017", "1701", "CNPJ:  12345678000195"}}) {
        SCOPED_TRACE(caso.versao);
        teste::PastaTemporaria pasta;
        const VolumeGerado g = Conjunto(pasta.Caminho(), caso.versao);
        // The generator writes a control file for v_01 and v_02 only, not for 2017.
        EXPECT_TRUE(g.controle.empty() == (std::string(caso.versao) == "2017"));
        // Opening from the Mestre, Item or Destinatário file must each find the same three files.
        for (const fs::path& dado : {g.mestre, g.item, g.cadastro}) {
            const ResultadoAbertura r = Abre(dado);
            ASSERT_TRUE(r.Feito()) << r.Texto();
            const VolumeAberto& v = r.valor.volume;
            const CamposPrincipal& c = r.valor.campos;
            EXPECT_TRUE(v.porDados);
            // Opened from a data file, the volume has no control record even when a control file
            // exists beside it.
            EXPECT_FALSE(v.TemControle());
            EXPECT_EQ(v.NomeConjunto(), dado.filename().string());
            EXPECT_EQ(v.VersaoLayout, caso.versao);
            EXPECT_EQ(v.PeriodoReferencia, caso.periodo);
            EXPECT_EQ(v.Caminho(TipoArquivo::Mestre), g.mestre);
            EXPECT_EQ(v.Caminho(TipoArquivo::Item), g.item);
            EXPECT_EQ(v.Caminho(TipoArquivo::Destinatario), g.cadastro);
            EXPECT_EQ(v.Arquivos(), (std::vector<fs::path>{g.mestre, g.item, g.cadastro}));
            EXPECT_EQ(v.primeiraNota, 41);
            EXPECT_EQ(v.ultimaNota, 43);
            EXPECT_EQ(v.qtdeMestre, 3);
            EXPECT_EQ(c.EdFaixaNumeracao, "Faixa de numeração: 000.000.041 a 000.000.043");
            // The period is YYMM: for "1207" the year is 2012 and the month 07.
            const std::string ano = std::string("20") + std::string(caso.periodo, 2);
            const std::string mes = std::string(caso.periodo + 2, 2);
            EXPECT_EQ(c.EdPeriodoEmissao,
                      "Período de emissão: 01/" + mes + "/" + ano + " a 03/" + mes + "/" + ano);
            EXPECT_EQ(c.EdQtdeDoctosFiscais, "Quantidade de Documentos Fiscais: 3");
            EXPECT_EQ(c.EdEEndereco, "UF: SP");
            EXPECT_EQ(c.EdEIE, caso.cnpj);
            EXPECT_EQ(c.EdFileMestre, g.mestre.filename().string());
            EXPECT_EQ(c.EdFileCadastro, g.cadastro.filename().string());
            // Only a control record holds these.
            EXPECT_TRUE(c.EdResponsavel.empty() && c.EdVersao.empty() && c.EdControle.empty() &&
                        c.EdFileControle.empty() && c.EdQtdeAdvertencia.empty());
            EXPECT_TRUE(r.valor.aviso.empty());
        }
    }
}

// A missing Item or Destinatário file is said once and the set still opens; a missing Mestre
// file refuses it.
TEST(AbreDados, ArquivoAusente) {
    teste::PastaTemporaria pasta;
    const VolumeGerado g = Conjunto(pasta.Caminho(), "2017");
    // Without the Item file the set still opens: the warning names the missing file, and Arquivos
    // lists only the two present.
    fs::remove(g.item);
    ResultadoAbertura r = Abre(g.cadastro);
    ASSERT_TRUE(r.Feito()) << r.Texto();
    EXPECT_NE(r.valor.aviso.find(g.item.filename().string()), std::string::npos) << r.valor.aviso;
    EXPECT_FALSE(r.valor.volume.Informado(TipoArquivo::Item));
    EXPECT_TRUE(r.valor.volume.Informado(TipoArquivo::Destinatario));
    EXPECT_EQ(r.valor.campos.EdValItem, "não encontrado");
    EXPECT_EQ(r.valor.volume.Arquivos(), (std::vector<fs::path>{g.mestre, g.cadastro}));

    // Without the Mestre file there is nothing to open, so the set is refused.
    fs::remove(g.mestre);
    r = Abre(g.cadastro);
    ASSERT_NE(r.Recusado(), nullptr);
    EXPECT_NE(r.Texto().find("Mestre \"" + g.mestre.filename().string() + "\" não localizado"),
              std::string::npos)
        << r.Texto();
}

// Bad input: each refusal names the file and what was expected.
TEST(AbreDados, RecusasNomeiamOArquivo) {
    struct Caso {
        const char* descricao;
        std::function<fs::path(const VolumeGerado&)> prepara;  // the file to open
        const char* trecho;
    };
    const Caso casos[] = {
        {"primeira linha de outro tamanho",
         [](const VolumeGerado& g) {
             // The Item file gets a 254-character first line while this layout's Item record has
             // 331, and the refusal names that.
             std::ofstream(g.item, std::ios::binary) << std::string(254, '0') << "\r\n";
             return g.mestre;
         },
         "tem linhas de 254 caracteres; o registro Item desse leiaute tem 331"},
        {"linhas de outro leiaute",
         [](const VolumeGerado& g) {
             // The 2017 Mestre file is renamed with period 1701 in the older naming, which points
             // to layout v_02, but its lines keep their 425-character length.
             const fs::path velho = g.mestre.parent_path() / "SP0011701NM.001";
             fs::rename(g.mestre, velho);
             return velho;
         },
         "(período 1701, leiaute v_02) tem linhas de 425 caracteres"},
        {"mês fora de 01 a 12",
         [](const VolumeGerado& g) {
             // Month 13 is outside 01 to 12, so the name has no valid period.
             const fs::path errado = g.mestre.parent_path() / "SP0011713NM.001";
             fs::copy_file(g.mestre, errado);
             return errado;
         },
         "não traz um período AAMM válido"},
        {"caracteres de controle no nome",
         [](const VolumeGerado& g) {
             // An escape byte in the name must be refused before anything else is read.
             const fs::path errado = g.mestre.parent_path() /
                                     "S\x1b"
                                     "0011207NM.001";
             fs::copy_file(g.mestre, errado);
             return errado;
         },
         "contém caracteres de controle"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        // Each case starts from a fresh, intact 2017 set.
        teste::PastaTemporaria pasta;
        const VolumeGerado g = Conjunto(pasta.Caminho(), "2017");
        const fs::path arquivo = caso.prepara(g);
        const ResultadoAbertura r = Abre(arquivo);
        ASSERT_NE(r.Recusado(), nullptr) << r.Texto();
        EXPECT_NE(r.Texto().find(caso.trecho), std::string::npos) << r.Texto();
    }
}

// Lines ended by LF only, or a broken record further on, do not stop the Open: the diagnosis
// says which record is wrong.
TEST(AbreDados, SoAPrimeiraLinhaDecideOLeiaute) {
    teste::PastaTemporaria pasta;
    const VolumeGerado g = Conjunto(pasta.Caminho(), "v_02");
    std::string mestre;
    {
        std::ifstream f(g.mestre, std::ios::binary);
        mestre.assign(std::istreambuf_iterator<char>(f), {});
    }
    // Counting each record as 260 bytes with its CR LF, bytes 518 and 519 are the second record's
    // CR and LF; removing 518 leaves LF alone.
    mestre.erase(2 * 260 - 2, 1);  // the second record ends in LF alone
    std::ofstream(g.mestre, std::ios::binary | std::ios::trunc) << mestre;
    // Garbage appended after the last Destinatário record does not stop the opening either.
    std::ofstream(g.cadastro, std::ios::binary | std::ios::app) << "lixo";
    const ResultadoAbertura r = Abre(g.item);
    EXPECT_TRUE(r.Feito()) << r.Texto();
}

// Validation and extraction need the control record: they refuse a data file in one sentence;
// a 33-character control file is refused without being read.
TEST(AbreDados, ControleExigidoE2017SemRegistroDeControle) {
    teste::PastaTemporaria pasta;
    const VolumeGerado g = Conjunto(pasta.Caminho(), "v_02");
    // A data file given where a control file is required is refused with one sentence.
    ResultadoAbertura r = AbreSoControle(g.mestre.string(), SeparadoresBrasileiros(), {});
    ASSERT_NE(r.Recusado(), nullptr);
    EXPECT_NE(r.Texto().find("precisam do arquivo de controle"), std::string::npos);
    EXPECT_TRUE(AbreSoControle(g.controle.string(), SeparadoresBrasileiros(), {}).Feito());

    // The name has 33 characters, the 2017 control form; that layout has no control record, so the
    // file is refused by its name alone.
    const fs::path controle2017 = pasta / "SP12345678000195220011701N01C.001";
    fs::copy_file(g.controle, controle2017);
    r = Abre(controle2017);
    ASSERT_NE(r.Recusado(), nullptr);
    EXPECT_NE(r.Texto().find("Abrir arquivos de dados"), std::string::npos) << r.Texto();
    // The refusal happens before the file is read, so no control record is kept.
    EXPECT_TRUE(r.valor.volume.RegistroControle.empty());
}

}  // namespace
}  // namespace triador
