/*
 * Checks a data set against its control record and writes everything into one ResultadoValidacao:
 * each data file's record count, digest and sums, then Mestre against Item and Cadastro, then the
 * receipt control number and the verdict. ValidaVolume measures the files and hands each
 * measurement to a Validacao, which holds references to the volume, the separators and the result.
 * Item is measured on an Equipe thread, while Mestre and Cadastro are measured on the calling
 * thread. Sections are checked in the fixed order Mestre, Item, Cadastro, then Cruzamentos and
 * Conclui, so the findings keep that order whichever read ends first. Every failed check goes
 * through Achado, which records the finding and marks both the file and the run inconsistent.
 */
#include "validation/ValidaVolume.h"

#include <cmath>

#include "formats/Equipe.h"
#include "formats/RegistroControle.h"
#include "formats/Texto.h"

namespace triador {
namespace {

// Display texts for a field with no file to read and for the digest check. The missing-file and
// mismatch cases pair them with true, which shows them in red.
const std::string kNihil = "      Nihil";
const std::string kNihilChave = "                  Nihil";
const std::string kChaveOk = "                    Ok";
const std::string kChaveErro = "      Erro - divergência";

using Membro = CampoValidacao CamposValidacao::*;

// The bar's place in the enum is its index on the Progresso; for example, SomaItem gives 3.
int Barra(BarraValidacao barra) { return static_cast<int>(barra); }

// One data file's section of the run.
struct SecaoDef {
    TipoArquivo tipo;
    const char* nome;  // as the findings name it
    // The file's entry in the result, reached as r_.*arquivo.
    ArquivoValidado ResultadoValidacao::*arquivo;
    // The display fields for the file's record count and for its digest.
    Membro qtde, chave;
    // Where the control record declares this file's digest.
    CampoDef chaveInformada;
};

// One sum of a section: the amount, its display field and the opening of its finding.
template <class Totais>
struct SomaDef {
    // Both the computed and the declared amount are read through this member of their Totais.
    double Totais::*soma;
    Membro campo;
    // The opening text of the finding; the computed and declared amounts are appended to it.
    const char* prefixo;
};

using SomasMestreDef = SomaDef<TotaisMestre<double>>;
using SomasItemDef = SomaDef<TotaisItem<double>>;

const SecaoDef kMestre{TipoArquivo::Mestre,
                       "Mestre",
                       &ResultadoValidacao::mestre,
                       &CamposValidacao::EdMestreQtde,
                       &CamposValidacao::EdHashMestre,
                       Controle::ChaveMestre};

// The order of these entries is the order in which their fields are filled and their findings are
// written.
const SomasMestreDef kSomasMestre[] = {
    {&TotaisMestre<double>::ValorTotal, &CamposValidacao::EdMestreVT,
     "Erro: Mestre - Divergência entre a somatória de Valor Total calculado: "},
    {&TotaisMestre<double>::BCICMS, &CamposValidacao::EdMestreBC,
     "Erro: Mestre - Divergência entre a somatória de Base de Cálculo do ICMS calculado: "},
    {&TotaisMestre<double>::ICMS, &CamposValidacao::EdMestreICMS,
     "Erro: Mestre - Divergência entre a somatória do ICMS calculado: "},
    {&TotaisMestre<double>::Isentas, &CamposValidacao::EdMestreIsentas,
     "Erro: Mestre - Divergência entre a somatória de Isentas e Não Tributadas calculada: "},
    {&TotaisMestre<double>::Outros, &CamposValidacao::EdMestreOutros,
     "Erro: Mestre - Divergência entre a somatória de Outros calculado: "}};

const SecaoDef kItem{TipoArquivo::Item,
                     "Item",
                     &ResultadoValidacao::item,
                     &CamposValidacao::EdItemQtde,
                     &CamposValidacao::EdHashItem,
                     Controle::ChaveItem};

const SomasItemDef kSomasItem[] = {
    {&TotaisItem<double>::Valor, &CamposValidacao::EdItemV,
     "Erro: Item - Divergência entre a somatória de Valor calculado: "},
    {&TotaisItem<double>::Descontos, &CamposValidacao::EdItemD,
     "Erro: Item - Divergência entre a somatória de Descontos calculado: "},
    {&TotaisItem<double>::Acrescimos, &CamposValidacao::EdItemA,
     "Erro: Item - Divergência entre a somatória de Acréscimos e Despesas Acessórias calculado: "},
    {&TotaisItem<double>::BCICMS, &CamposValidacao::EdItemBC,
     "Erro: Item - Divergência entre a somatória de Base de Cálculo do ICMS calculado: "},
    {&TotaisItem<double>::ICMS, &CamposValidacao::EdItemICMS,
     "Erro: Item - Divergência entre a somatória do ICMS calculado: "},
    {&TotaisItem<double>::Isentas, &CamposValidacao::EdItemIsentas,
     "Erro: Item - Divergência entre a somatória de Isentas e Não Tributadas calculada: "},
    {&TotaisItem<double>::Outros, &CamposValidacao::EdItemOutros,
     "Erro: Item - Divergência entre a somatória de Outros calculado: "}};

const SecaoDef kCadastro{TipoArquivo::Destinatario,        "Cadastro",
                         &ResultadoValidacao::cadastro,    &CamposValidacao::EdCadastroQtde,
                         &CamposValidacao::EdHashCadastro, Controle::ChaveCadastro};

// The count formatted per sep and right-aligned in 18 characters.
std::string TextoQuantidade(std::int64_t q, const Separadores& sep) {
    return AlinhaDireita(FormataQuantidade(std::to_string(q), sep), 18);
}

// The amount in centavos formatted per sep, with one trailing space, right-aligned in 20
// characters.
std::string TextoSoma(double centavos, const Separadores& sep) {
    return AlinhaDireita(FormataCentavos(centavos, sep) + " ", 20);
}

class Validacao {
  public:
    Validacao(const VolumeAberto& v, const Separadores& sep, ResultadoValidacao& r)
        : v_(v), sep_(sep), r_(r) {}

    // One file's count and digest against the control record; raises a failure of its pass
    // where the findings meet it. False when the file is not there.
    bool Secao(const SecaoDef& s, const MedidaArquivo& m, std::int64_t qtdeInformada,
               bool faltaInconsistente) {
        ArquivoValidado& a = r_.*s.arquivo;
        CamposValidacao& c = r_.campos;
        const std::string nome = s.nome;
        // A missing file gets a finding, the not-located situation and red Nihil in both its
        // fields. It raises the run's inconsistency flag only when faltaInconsistente is set, and
        // only the Cadastro call sets it.
        if (!m.encontrado) {
            r_.ocorrencias.push_back("Erro: " + nome + " - Arquivo não localizado.");
            a.situacao = kSituacaoNaoLocalizado;
            c.*s.qtde = {kNihil, true};
            c.*s.chave = {kNihilChave, true};
            if (faltaInconsistente) r_.inconsistente = true;
            return false;
        }
        a.encontrado = true;
        // A stored failure is rethrown only at the stage where it stopped the measurement. The
        // findings of earlier stages are therefore already in r_ when it propagates. A failure
        // while counting leaves the file marked found but without a count.
        if (m.etapaFalha == EtapaFalha::Contagem) std::rethrow_exception(m.falha);
        a.quantidade = m.quantidade;
        a.marca = m.marca;
        c.*s.qtde = {TextoQuantidade(m.quantidade, sep_), false};
        a.situacao = kSituacaoConsistente;
        // A count that differs from the declared one is a finding, but the check still goes on to
        // the digest.
        if (m.quantidade != qtdeInformada)
            Achado(a, "Erro: " + nome +
                          " - Divergência entre a quantidade de registros existentes e o "
                          "informado no arquivo de controle.");

        if (m.etapaFalha == EtapaFalha::Chave) std::rethrow_exception(m.falha);
        a.chave = m.chave;
        // The computed digest is compared with the declared field converted to capitals. The
        // finding shows the declared text converted from Windows-1252 to UTF-8.
        const std::string_view informada = Campo(v_.RegistroControle, s.chaveInformada);
        if (a.chave != Maiusculas(informada)) {
            Achado(a, "Erro: " + nome + " - Chave de Codificação Digital do Arquivo: " + a.chave +
                          " divergente do informado no arquivo controle: " +
                          Cp1252ParaUtf8(informada));
            c.*s.chave = {kChaveErro, true};
        } else {
            c.*s.chave = {kChaveOk, false};
        }
        return true;
    }

    // As Secao, then the file's sums against the control record's totals.
    template <class Totais, std::size_t N>
    void SecaoComSomas(const SecaoDef& s, const SomaDef<Totais> (&defs)[N], const MedidaArquivo& m,
                       std::int64_t qtdeInformada, const Totais& informados, Totais& somas) {
        CamposValidacao& c = r_.campos;
        // When the file is missing, its sum fields also show red Nihil, and somas is left
        // untouched.
        if (!Secao(s, m, qtdeInformada, false)) {
            for (const SomaDef<Totais>& d : defs) c.*d.campo = {kNihil, true};
            return;
        }
        // A failure in the sums stage is raised only after the count and digest findings are
        // recorded.
        if (m.etapaFalha == EtapaFalha::Somas) std::rethrow_exception(m.falha);
        somas = SomasNomeadas<Totais>(m);
        // All sum fields are filled before any comparison, so a mismatch only turns its own field
        // red. The comparison is exact on the two doubles: 12345 computed against 12340 declared
        // gives one finding with both amounts formatted.
        for (const SomaDef<Totais>& d : defs) c.*d.campo = {TextoSoma(somas.*d.soma, sep_), false};
        for (const SomaDef<Totais>& d : defs) {
            if (somas.*d.soma == informados.*d.soma) continue;
            Achado(r_.*s.arquivo, d.prefixo + FormataCentavos(somas.*d.soma, sep_) +
                                      " e o informado no arquivo controle: " +
                                      FormataCentavos(informados.*d.soma, sep_));
            (c.*d.campo).vermelho = true;
        }
    }

    // The Mestre sums against the Item sums, and the record counts across the files.
    void Cruzamentos() {
        CamposValidacao& c = r_.campos;
        const TotaisMestre<double>& m = r_.somaMestre;
        const TotaisItem<double>& i = r_.somaItem;
        if (v_.mestreInformado && v_.itemInformado) {
            // Each failed cross-check is filed under the Item file, but it also marks Mestre
            // inconsistent and reddens the field on both sides.
            const auto cruza = [&](bool falha, Membro a, Membro b, const char* texto) {
                if (!falha) return;
                Achado(r_.item, texto);
                r_.mestre.situacao = kSituacaoInconsistente;
                (c.*a).vermelho = (c.*b).vermelho = true;
            };
            // The Mestre total must equal the Item value plus additions minus discounts; for
            // example, 1000 + 50 − 30 must match a ValorTotal of 1020.
            const double valorItem = (i.Valor + i.Acrescimos) - i.Descontos;
            cruza(valorItem != m.ValorTotal, &CamposValidacao::EdMestreVT,
                  &CamposValidacao::EdItemV,
                  "Erro: Mestre/Item - Divergência entre a somatória de Valor calculados.");
            cruza(m.BCICMS != i.BCICMS, &CamposValidacao::EdMestreBC, &CamposValidacao::EdItemBC,
                  "Erro: Mestre/Item - Divergência entre a somatória de Base de Cáluclo "
                  "calculados.");
            cruza(m.ICMS != i.ICMS, &CamposValidacao::EdMestreICMS, &CamposValidacao::EdItemICMS,
                  "Erro: Mestre/Item - Divergência entre a somatória de ICMS calculados.");
            cruza(m.Isentas != i.Isentas, &CamposValidacao::EdMestreIsentas,
                  &CamposValidacao::EdItemIsentas,
                  "Erro: Mestre/Item - Divergência entre a somatória de Isentas e Não Tributadas "
                  "calculados.");
            cruza(m.Outros != i.Outros, &CamposValidacao::EdMestreOutros,
                  &CamposValidacao::EdItemOutros,
                  "Erro: Mestre/Item - Divergência entre a somatória de Outros calculados.");
            // More Item records than Mestre records pass this check; only fewer is a finding.
            cruza(r_.item.quantidade < r_.mestre.quantidade, &CamposValidacao::EdMestreQtde,
                  &CamposValidacao::EdItemQtde,
                  "Erro: Mestre/Item - Quantidade de registros do Item menor que a quantidade de "
                  "registros Mestre.");
        }
        // Cadastro must have exactly as many records as Mestre. The finding goes under Cadastro,
        // while Mestre's situation changes too.
        if (v_.mestreInformado && v_.cadastroInformado &&
            r_.mestre.quantidade != r_.cadastro.quantidade) {
            Achado(r_.cadastro,
                   "Erro: Mestre/Cadastro - Quantidade de registros do Cadastro diferente que a "
                   "quantidade de registros Mestre.");
            r_.mestre.situacao = kSituacaoInconsistente;
            c.EdMestreQtde.vermelho = c.EdCadastroQtde.vermelho = true;
        }
    }

    // The receipt control number from the computed digests, and the verdict.
    void Conclui() {
        const std::string_view reg = v_.RegistroControle;
        const std::string_view versao = Campo(reg, Controle::Versao);
        // The first three characters of the version field, with a space for each one the field
        // lacks; for example, "01" gives '0', '1', ' '.
        const char c724 = versao.size() > 0 ? versao[0] : ' ';
        const char c725 = versao.size() > 1 ? versao[1] : ' ';
        const char c726 = versao.size() > 2 ? versao[2] : ' ';
        // The computed number comes from the three digests as this run left them, so a file that
        // was not read contributes the chave of the reset result. The declared CodigoControle
        // passes through the same NumeroControleRecibo, so both numbers are compared in one form.
        r_.controleCalculado = NumeroControleRecibo(
            CodigoControle(c724, c725, c726, r_.mestre.chave, r_.item.chave, r_.cadastro.chave),
            c724, c725, c726);
        r_.controleInformado =
            NumeroControleRecibo(Campo(reg, Controle::CodigoControle), c724, c725, c726);
        // Inconsistency outranks a control-number mismatch, so a run with findings is never
        // reported as VeredictoControleDivergente.
        if (r_.inconsistente)
            r_.veredicto = Veredicto::VeredictoInconsistente;
        else if (r_.controleInformado != r_.controleCalculado)
            r_.veredicto = Veredicto::VeredictoControleDivergente;
        else
            r_.veredicto = Veredicto::VeredictoConfirmado;
    }

  private:
    // Every finding goes through here. It keeps the order in which the checks run and sets both
    // the file's situation and the run's flag, which Conclui reads.
    void Achado(ArquivoValidado& a, std::string texto) {
        r_.ocorrencias.push_back(std::move(texto));
        a.situacao = kSituacaoInconsistente;
        r_.inconsistente = true;
    }

    const VolumeAberto& v_;
    const Separadores& sep_;
    ResultadoValidacao& r_;
};

}  // namespace

void ValidaVolume(const VolumeAberto& v, const Separadores& sep, ResultadoValidacao& r,
                  const AcompanhaValidacao& acompanha) {
    // The result is reset first, so a reused ResultadoValidacao carries nothing from an earlier
    // run. If a check later throws, only this run's findings remain in it.
    r = ResultadoValidacao{};
    r.inicio = SegundosDoDia(Agora(acompanha.relogio));
    Validacao validacao(v, sep, r);
    const std::stop_token& parar = acompanha.parar;
    // A stopped run shows no section after the stop.
    const auto avisa = [&] {
        VerificaParada(parar);
        if (acompanha.secao) acompanha.secao(r);
    };
    // The Item pass on its own thread; it stops with the run, and when the run leaves early.
    MedidaArquivo item;
    Equipe equipe(parar);
    // The Item measurement uses the kVersao01 line size and sums whatever v.VersaoLayout says, and
    // it gets its own stop token from the Equipe. The variable item is written only on that thread
    // and read only after Junta.
    if (v.itemInformado)
        equipe.Inicia([&item, caminho = v.Caminho(TipoArquivo::Item),
                       progresso = acompanha.progresso](std::stop_token proprio) {
            item = MedeArquivo(caminho, TamanhoLinha(TipoArquivo::Item, kVersao01),
                               &SomasItem(kVersao01), progresso,
                               {Barra(BarraValidacao::ChaveItem), Barra(BarraValidacao::SomaItem)},
                               std::move(proprio));
        });

    const auto linha = [&](TipoArquivo t) { return TamanhoLinha(t, v.VersaoLayout); };
    // Mestre is measured, checked and reported before Cadastro's measurement starts.
    if (v.mestreInformado) {
        const MedidaArquivo m = MedeArquivo(
            v.Caminho(TipoArquivo::Mestre), linha(TipoArquivo::Mestre), &SomasMestre(),
            acompanha.progresso,
            {Barra(BarraValidacao::ChaveMestre), Barra(BarraValidacao::SomaMestre)}, parar);
        VerificaParada(parar);
        validacao.SecaoComSomas(kMestre, kSomasMestre, m, v.qtdeMestre, v.totaisMestre,
                                r.somaMestre);
        avisa();
    }
    MedidaArquivo cadastro;
    // Cadastro is measured on this thread while the Item thread may still be reading; Junta waits
    // for that thread only afterwards.
    if (v.cadastroInformado)
        cadastro = MedeArquivo(v.Caminho(TipoArquivo::Destinatario),
                               linha(TipoArquivo::Destinatario), nullptr, acompanha.progresso,
                               {Barra(BarraValidacao::ChaveCadastro)}, parar);
    if (v.itemInformado) {
        // Item is checked after Mestre and before Cadastro, whichever read ended first. A failure
        // stored in item is raised when SecaoComSomas reaches its stage.
        equipe.Junta();
        VerificaParada(parar);
        validacao.SecaoComSomas(kItem, kSomasItem, item, v.qtdeItem, v.totaisItem, r.somaItem);
        avisa();
    }
    VerificaParada(parar);
    if (v.cadastroInformado) {
        // This is the only call where a missing file makes the run inconsistent by itself.
        validacao.Secao(kCadastro, cadastro, v.qtdeCadastro, true);
        avisa();
    }
    // The cross-checks and the verdict run even when files were missing, over whatever the
    // sections left in r.
    validacao.Cruzamentos();
    validacao.Conclui();
    r.fim = SegundosDoDia(Agora(acompanha.relogio));
    // The last report carries the complete result with its end time.
    avisa();
}

// Returns the result by value. When the run throws, the partial result is lost along with it.
ResultadoValidacao ValidaVolume(const VolumeAberto& v, const Separadores& sep,
                                const AcompanhaValidacao& acompanha) {
    ResultadoValidacao r;
    ValidaVolume(v, sep, r, acompanha);
    return r;
}

void GuardaValidados(VolumeAberto& volume, const ResultadoValidacao& r) {
    const bool confirmado = r.veredicto == Veredicto::VeredictoConfirmado;
    // The slots follow the order of TipoArquivo: Mestre, Item, Cadastro.
    const ArquivoValidado* arquivos[] = {&r.mestre, &r.item, &r.cadastro};  // by TipoArquivo
    // Any verdict other than confirmed empties every slot, so no file's mark is kept from a run
    // that was not confirmed.
    for (std::size_t i = 0; i < std::size(arquivos); ++i)
        volume.validado[i] = confirmado ? arquivos[i]->marca : MarcaArquivo{};
}

}  // namespace triador
