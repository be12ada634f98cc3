#include "extraction/ExtraiUF.h"

#include <array>
#include <cerrno>
#include <optional>

#include "extraction/ArquivoSaida.h"
#include "extraction/ConfirmaConjunto.h"
#include "extraction/PassesExtracao.h"
#include "extraction/PastaDestino.h"
#include "formats/Campos.h"
#include "formats/ControleExtracao.h"
#include "formats/Erros.h"
#include "formats/RegistroControle.h"
#include "formats/Texto.h"

namespace fs = std::filesystem;

namespace triador {
namespace {

std::string ComSeparador(std::string pasta) {
    if (pasta.empty() || pasta.back() != '/') pasta += '/';
    return pasta;
}

std::string TextoInteiro(__int128 v) {
    if (v == 0) return "0";
    const bool negativo = v < 0;
    std::string s;
    while (v != 0) {
        const int d = static_cast<int>(v % 10);
        s.insert(s.begin(), static_cast<char>('0' + (d < 0 ? -d : d)));
        v /= 10;
    }
    return negativo ? "-" + s : s;
}

// ZerosEsquerda at width 14, or a clear error: a longer total would not fit the record.
std::string Total14(__int128 soma, std::string_view nome, std::string_view uf) {
    constexpr __int128 kLimite = 100000000000000;  // 10^14
    if (soma >= kLimite || soma <= -kLimite / 10)
        throw ErroTriador("O total " + std::string(nome) + " da UF " + std::string(uf) + " (" +
                          TextoInteiro(soma) +
                          " centavos) não cabe nos 14 caracteres do registro de controle; o "
                          "arquivo de controle não foi gravado.");
    return ZerosEsquerda(static_cast<std::int64_t>(soma), 14);
}

// A name from the control record must name a file inside the destination folder.
std::string NomeSeguro(std::string nome) {
    if (nome.empty() || nome == "." || nome == ".." ||
        nome.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
        throw ErroTriador("O nome de arquivo \"" + Cp1252ParaUtf8(nome) +
                          "\" do registro de controle não é um nome de arquivo válido.");
    return nome;
}

bool MesmoArquivo(const fs::path& a, const fs::path& b) {
    std::error_code erro;
    return fs::equivalent(a, b, erro) && !erro;
}

using SomasMestre = TotaisMestre<__int128>;
using SomasItem = TotaisItem<__int128>;

// How an overflow names each total, in record order.
constexpr std::pair<__int128 SomasMestre::*, std::string_view> kNomesMestre[] = {
    {&SomasMestre::ValorTotal, "Valor Total do arquivo Mestre"},
    {&SomasMestre::BCICMS, "Base de Cálculo do ICMS do arquivo Mestre"},
    {&SomasMestre::ICMS, "ICMS do arquivo Mestre"},
    {&SomasMestre::Isentas, "Isentas e Não Tributadas do arquivo Mestre"},
    {&SomasMestre::Outros, "Outros do arquivo Mestre"}};
constexpr std::pair<__int128 SomasItem::*, std::string_view> kNomesItem[] = {
    {&SomasItem::Valor, "Valor Total do arquivo Item"},
    {&SomasItem::Descontos, "Descontos e Redutores do arquivo Item"},
    {&SomasItem::Acrescimos, "Acréscimos e Despesas Acessórias do arquivo Item"},
    {&SomasItem::BCICMS, "Base de Cálculo do ICMS do arquivo Item"},
    {&SomasItem::ICMS, "ICMS do arquivo Item"},
    {&SomasItem::Isentas, "Isentas e Não Tributadas do arquivo Item"},
    {&SomasItem::Outros, "Outros do arquivo Item"}};

// A record written left to right over a source record: what is not written is copied.
class RegistroSobre {
  public:
    explicit RegistroSobre(std::string_view origem) : origem_(origem) {}
    // The source columns from the end of the last field written up to `campo`.
    void CopiaAte(CampoDef campo) {
        texto_ += Campo(origem_, coluna_, campo.coluna - coluna_);
        coluna_ = campo.coluna;
    }
    void Escreve(CampoDef campo, std::string_view valor) {
        CopiaAte(campo);
        texto_ += valor;
        coluna_ = campo.coluna + campo.largura;
    }
    std::string& Texto() { return texto_; }

  private:
    std::string_view origem_;
    std::string texto_;
    int coluna_ = 1;
};

// The UF over the first two characters of a file name field.
constexpr CampoDef PrefixoUF(CampoDef nome) { return {nome.coluna, 2}; }

std::string MontaRegistro(const std::string& r, std::string_view uf, const SomasExtracao& s,
                          const std::string& chaveM, const std::string& chaveI,
                          const std::string& chaveD) {
    RegistroSobre n(r);
    for (const auto& [membro, nome] : kNomesMestre)
        n.Escreve(SomasMestre::DoMembro(membro).controle, Total14(s.mestre.*membro, nome, uf));
    n.Escreve(PrefixoUF(Controle::NomeMestre), uf);
    n.Escreve(Controle::ChaveMestre, AlinhaEsquerda(chaveM, 32));
    for (const auto& [membro, nome] : kNomesItem)
        n.Escreve(SomasItem::DoMembro(membro).controle, Total14(s.item.*membro, nome, uf));
    n.Escreve(PrefixoUF(Controle::NomeItem), uf);
    n.Escreve(Controle::ChaveItem, AlinhaEsquerda(chaveI, 32));
    n.Escreve(PrefixoUF(Controle::NomeCadastro), uf);
    n.Escreve(Controle::ChaveCadastro, AlinhaEsquerda(chaveD, 32));
    const std::string_view versao = Campo(r, Controle::Versao);
    n.Escreve(Controle::CodigoControle,
              CodigoControle(versao[0], versao[1], versao[2], chaveM, chaveI, chaveD));
    n.CopiaAte(Controle::Autenticacao);
    std::string& texto = n.Texto();
    texto += AutenticacaoRegistro(texto);
    if (texto.size() != static_cast<std::size_t>(Controle::kTamanho))
        throw ErroTriador("Registro de controle da UF " + std::string(uf) + " com " +
                          std::to_string(texto.size()) + " caracteres em vez de 797.");
    return texto;
}

// The sources must be the files validated, and stay as they are while the records are copied:
// each has the size and modification time expected (when one was taken), or the UF fails.
std::array<MarcaArquivo, 3> ConfereFontes(const ArquivoLeitura* const (&lidos)[3],
                                          const MarcaArquivo* esperadas, const char* quando,
                                          const std::string& uf) {
    std::array<MarcaArquivo, 3> marcas;
    for (std::size_t i = 0; i < marcas.size(); ++i) {
        marcas[i] = lidos[i]->Marca();
        if (!esperadas[i].Tomada() || marcas[i] == esperadas[i]) continue;
        throw ErroArquivo("O arquivo \"" + lidos[i]->Caminho().string() + "\" mudou " + quando +
                          " (tamanho ou data de modificação): a extração da UF " + uf +
                          " não foi feita. Abra e valide o volume de novo.");
    }
    return marcas;
}

// The Mestre totals against the Item totals, as validation compares them.
std::vector<std::string> Divergencias(const SomasExtracao& s) {
    const SomasMestre& m = s.mestre;
    const SomasItem& i = s.item;
    const std::pair<bool, const char*> comparacoes[] = {
        {(i.Valor + i.Acrescimos) - i.Descontos != m.ValorTotal, "Valor Total"},
        {m.BCICMS != i.BCICMS, "Base de Cálculo do ICMS"},
        {m.ICMS != i.ICMS, "ICMS"},
        {m.Isentas != i.Isentas, "Isentas e Não Tributadas"},
        {m.Outros != i.Outros, "Outros"}};
    std::vector<std::string> nomes;
    for (const auto& [difere, nome] : comparacoes)
        if (difere) nomes.emplace_back(nome);
    return nomes;
}

}  // namespace

ResultadoExtracao ExtraiUF(const VolumeAberto& volume, std::string_view uf, std::string_view rotulo,
                           std::string_view destino, Progresso* progresso, std::stop_token parar) {
    ResultadoExtracao resultado;
    const std::string nomeMestre = volume.NomeArquivo(TipoArquivo::Mestre);
    if (Maiusculas(Campo(nomeMestre, 1, 2)) == uf) {
        resultado.situacao = ResultadoExtracao::Situacao::Recusada;
        resultado.recusa = {std::string(kRecusaEmitente), TipoCaixa::Erro};
        return resultado;
    }
    if (!ArquivoExiste(volume.Caminho(TipoArquivo::Mestre))) return resultado;

    const std::string pastaTexto = std::string(TiraBrancos(destino));
    if (pastaTexto.empty())
        throw ErroTriador("Nenhum diretório de destino foi escolhido para a extração.");
    const std::string pasta = ComSeparador(pastaTexto);
    std::error_code erro;
    if (!fs::is_directory(pasta, erro)) {
        fs::create_directory(pasta, erro);
        if (!fs::is_directory(pasta, erro))
            throw ErroArquivo("Não foi possível criar o diretório" + pasta);
    }

    const std::string ufTexto(uf);
    // One run at a time in a folder; what a killed run left there goes first.
    const TravaDestino trava(pasta);
    if (!trava.Obtida()) {
        resultado.situacao = ResultadoExtracao::Situacao::Recusada;
        resultado.recusa.texto = "Não é possível gerar os arquivos da UF " + ufTexto +
                                 ": outra extração está gravando no diretório \"" + pasta +
                                 "\" neste momento. Aguarde o fim dela e extraia de novo.";
        return resultado;
    }
    RemoveTemporariosOrfaos(pasta);

    const std::string& r = volume.RegistroControle;
    const fs::path novoMestre = pasta + NomeSeguro(NomeArquivoExtraido(nomeMestre, uf));
    const fs::path novoItem =
        pasta + NomeSeguro(NomeArquivoExtraido(volume.NomeArquivo(TipoArquivo::Item), uf));
    const fs::path novoCadastro =
        pasta + NomeSeguro(NomeArquivoExtraido(volume.NomeArquivo(TipoArquivo::Destinatario), uf));
    const fs::path novoControle = pasta + NomeSeguro(NomeControleExtraido(r, uf));

    // Never write over a file being read, nor give two new files one name.
    const std::array<fs::path, 4> novos = {novoMestre, novoItem, novoCadastro, novoControle};
    const std::array<fs::path, 4> fontes = {
        volume.Caminho(TipoArquivo::Mestre), volume.Caminho(TipoArquivo::Item),
        volume.Caminho(TipoArquivo::Destinatario), volume.CaminhoControle()};
    for (std::size_t i = 0; i < novos.size(); ++i) {
        for (const fs::path& fonte : fontes) {
            if (!MesmoArquivo(novos[i], fonte)) continue;
            resultado.situacao = ResultadoExtracao::Situacao::Recusada;
            resultado.recusa.texto = "Não é possível gerar os arquivos da UF " + ufTexto +
                                     ": o arquivo de destino \"" + novos[i].string() +
                                     "\" é um dos arquivos do volume de origem e não será "
                                     "substituído.";
            return resultado;
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (novos[i] != novos[j]) continue;
            resultado.situacao = ResultadoExtracao::Situacao::Recusada;
            resultado.recusa.texto = "Não é possível gerar os arquivos da UF " + ufTexto +
                                     ": dois dos arquivos a gerar teriam o mesmo nome \"" +
                                     novos[i].string() + "\".";
            return resultado;
        }
    }

    const std::string& versao = volume.VersaoLayout;
    ArquivoLeitura mestre(fontes[0]);
    ArquivoLeitura cadastro(fontes[2]);
    const std::int64_t M = QuantidadeRegistros(mestre, TipoArquivo::Mestre, versao);
    const std::int64_t D = QuantidadeRegistros(cadastro, TipoArquivo::Destinatario, versao);
    if (D < M)
        throw ErroTriador("O arquivo Destinatário \"" + fontes[2].string() + "\" tem " +
                          std::to_string(D) + " registros, menos que os " + std::to_string(M) +
                          " do arquivo Mestre: a extração da UF " + ufTexto + " não foi feita.");
    ArquivoLeitura item(fontes[1]);
    const std::int64_t I = QuantidadeRegistros(item, TipoArquivo::Item, versao);
    const ArquivoLeitura* lidos[] = {&mestre, &item, &cadastro};  // by TipoArquivo
    const auto marcas = ConfereFontes(lidos, volume.validado, "depois da validação", ufTexto);

    if (progresso) progresso->Titulo("Extraindo operações " + std::string(rotulo));

    ArquivoSaida saidaMestre(novoMestre), saidaCadastro(novoCadastro), saidaItem(novoItem);
    SaidasExtracao saidas{saidaMestre, saidaCadastro, saidaItem};
    const SomasExtracao somas = ExecutaPasses(
        FontesExtracao{mestre, cadastro, item, M, I, versao, ufTexto}, saidas, progresso, parar);
    ConfereFontes(lidos, marcas.data(), "durante a extração", ufTexto);
    saidaMestre.Fecha();
    saidaItem.Fecha();
    saidaCadastro.Fecha();

    const std::string registro =
        MontaRegistro(r, uf, somas, saidaMestre.Chave(), saidaItem.Chave(), saidaCadastro.Chave());
    const std::string arquivo = MontaControleExtracao(registro, LinhaOrigem(r, uf));
    if (arquivo.size() != static_cast<std::size_t>(Extracao::kTamanhoArquivo))
        throw ErroTriador("Arquivo de controle da UF " + ufTexto + " com tamanho errado.");
    ArquivoSaida controle(novoControle);
    controle.Escreve(arquivo.data(), arquivo.size());
    controle.Fecha();

    // All four are complete: into place together, the control file last. A stop asked until
    // now still leaves nothing behind.
    VerificaParada(parar);
    ConfirmaConjunto({&saidaMestre, &saidaItem, &saidaCadastro, &controle});

    resultado.situacao = ResultadoExtracao::Situacao::Extraida;
    resultado.controle = novoControle;
    resultado.registro = registro;
    resultado.divergencias = Divergencias(somas);
    return resultado;
}

}  // namespace triador
