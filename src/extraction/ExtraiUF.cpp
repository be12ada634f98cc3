#include "extraction/ExtraiUF.h"

#include <array>
#include <cerrno>
#include <optional>

#include "extraction/ArquivoSaida.h"
#include "extraction/ConfirmaConjunto.h"
#include "extraction/PassesExtracao.h"
#include "extraction/PastaDestino.h"
#include "extraction/RegistroTroca.h"
#include "extraction/RetomaTroca.h"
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

// The destination folder with its trailing separator, created when missing.
std::string PreparaPasta(std::string_view destino) {
    const std::string pastaTexto = std::string(TiraBrancos(destino));
    if (pastaTexto.empty())
        throw ErroTriador("Nenhum diretório de destino foi escolhido para a extração.");
    const std::string pasta = ComSeparador(pastaTexto);
    std::error_code erro;
    if (!fs::is_directory(pasta, erro)) {
        fs::create_directory(pasta, erro);
        // The text is kept as users know it, folder name right after the last word.
        if (!fs::is_directory(pasta, erro))
            throw ErroArquivo("Não foi possível criar o diretório" + pasta);
    }
    return pasta;
}

std::string PastaOcupada(const std::string& uf, const std::string& pasta) {
    return "Não é possível gerar os arquivos da UF " + uf +
           ": outra extração está gravando no diretório \"" + pasta +
           "\" neste momento. Aguarde o fim dela e extraia de novo.";
}

// The four files of the new set, in the order of the volume's files.
struct NovosArquivos {
    fs::path mestre, item, cadastro, controle;

    std::array<fs::path, 4> Todos() const { return {mestre, item, cadastro, controle}; }
};

NovosArquivos NomeiaNovos(const VolumeAberto& volume, const std::string& pasta,
                          std::string_view uf) {
    const auto novo = [&](TipoArquivo tipo) {
        return fs::path(pasta + NomeSeguro(NomeArquivoExtraido(volume.NomeArquivo(tipo), uf)));
    };
    NovosArquivos n;
    n.mestre = novo(TipoArquivo::Mestre);
    n.item = novo(TipoArquivo::Item);
    n.cadastro = novo(TipoArquivo::Destinatario);
    n.controle = pasta + NomeSeguro(NomeControleExtraido(volume.RegistroControle, uf));
    return n;
}

std::array<fs::path, 4> ArquivosDoVolume(const VolumeAberto& volume) {
    return {volume.Caminho(TipoArquivo::Mestre), volume.Caminho(TipoArquivo::Item),
            volume.Caminho(TipoArquivo::Destinatario), volume.CaminhoControle()};
}

// Never write over a file being read, nor give two new files one name: the refusal's text when
// two new files would share one. A new file that is one of the set's own is a failure, as for
// every output that would replace a file being read.
std::optional<std::string> Colisao(const NovosArquivos& novosArquivos,
                                   const std::array<fs::path, 4>& fontes, const std::string& uf) {
    const std::array<fs::path, 4> novos = novosArquivos.Todos();
    for (std::size_t i = 0; i < novos.size(); ++i) {
        for (const fs::path& fonte : fontes) {
            if (!MesmoArquivo(novos[i], fonte)) continue;
            throw ErroArquivo("Não é possível gerar os arquivos da UF " + uf +
                              ": o arquivo de destino \"" + novos[i].string() +
                              "\" é um dos arquivos do volume de origem e não será substituído.");
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (novos[i] != novos[j]) continue;
            return "Não é possível gerar os arquivos da UF " + uf +
                   ": dois dos arquivos a gerar teriam o mesmo nome \"" + novos[i].string() + "\".";
        }
    }
    return std::nullopt;
}

// The Destinatário count, which must hold a record for each Mestre record.
std::int64_t ContaCadastro(const ArquivoLeitura& cadastro, std::int64_t quantidadeMestre,
                           const std::string& versao, const std::string& uf) {
    const std::int64_t D = QuantidadeRegistros(cadastro, TipoArquivo::Destinatario, versao);
    if (D < quantidadeMestre)
        throw ErroTriador("O arquivo Destinatário \"" + cadastro.Caminho().string() + "\" tem " +
                          std::to_string(D) + " registros, menos que os " +
                          std::to_string(quantidadeMestre) +
                          " do arquivo Mestre: a extração da UF " + uf + " não foi feita.");
    return D;
}

// The volume's data files, open and counted, as the last validation saw them.
struct Fontes {
    Fontes(const VolumeAberto& volume, const std::array<fs::path, 4>& caminhos,
           const std::string& uf)
        : versao(volume.VersaoLayout),
          mestre(caminhos[0]),
          cadastro(caminhos[2]),
          quantidadeMestre(QuantidadeRegistros(mestre, TipoArquivo::Mestre, versao)),
          quantidadeCadastro(ContaCadastro(cadastro, quantidadeMestre, versao, uf)),
          item(caminhos[1]),
          quantidadeItem(QuantidadeRegistros(item, TipoArquivo::Item, versao)),
          marcas(ConfereFontes(lidos, volume.validado, "depois da validação", uf)) {}

    const std::string& versao;
    ArquivoLeitura mestre, cadastro;
    const std::int64_t quantidadeMestre, quantidadeCadastro;
    ArquivoLeitura item;
    const std::int64_t quantidadeItem;
    const ArquivoLeitura* const lidos[3] = {&mestre, &item, &cadastro};  // by TipoArquivo
    const std::array<MarcaArquivo, 3> marcas;
};

// The new data files, nameless or under temporary names until the set is confirmed. A
// temporary name goes into the record right after its file is created.
struct NovasSaidas {
    NovasSaidas(const NovosArquivos& n, ModoTemporario modo, RegistroTroca& registro)
        : mestre(n.mestre, modo), cadastro(n.cadastro, modo), item(n.item, modo) {
        for (const ArquivoSaida* s : {&mestre, &cadastro, &item})
            if (!s->Temporario().empty()) registro.Temporario(s->Temporario());
    }
    ArquivoSaida mestre, cadastro, item;
};

// Copies the UF's records with fillers elsewhere and closes the new data files; the sources
// must not change meanwhile.
SomasExtracao CopiaRegistros(const Fontes& f, NovasSaidas& novas, const std::string& uf,
                             Progresso* progresso, std::stop_token parar) {
    SaidasExtracao saidas{novas.mestre, novas.cadastro, novas.item};
    const SomasExtracao somas =
        ExecutaPasses(FontesExtracao{f.mestre, f.cadastro, f.item, f.quantidadeMestre,
                                     f.quantidadeItem, f.versao, uf},
                      saidas, progresso, std::move(parar));
    ConfereFontes(f.lidos, f.marcas.data(), "durante a extração", uf);
    novas.mestre.Fecha();
    novas.item.Fecha();
    novas.cadastro.Fecha();
    return somas;
}

// The extraction control file: the new record and the origin line.
void GravaControle(ArquivoSaida& controle, const std::string& registro,
                   const std::string& registroOrigem, const std::string& uf) {
    const std::string arquivo = MontaControleExtracao(registro, LinhaOrigem(registroOrigem, uf));
    if (arquivo.size() != static_cast<std::size_t>(Extracao::kTamanhoArquivo))
        throw ErroTriador("Arquivo de controle da UF " + uf + " com tamanho errado.");
    controle.Escreve(arquivo.data(), arquivo.size());
    controle.Fecha();
}

}  // namespace

ResultadoExtracao ExtraiUF(const VolumeAberto& volume, std::string_view uf, std::string_view rotulo,
                           std::string_view destino, Progresso* progresso, std::stop_token parar,
                           const OpcoesGravacao& opcoes) {
    ResultadoExtracao resultado;
    ExtraiUFEm(resultado, volume, uf, rotulo, destino, progresso, std::move(parar), opcoes);
    return resultado;
}

void ExtraiUFEm(ResultadoExtracao& resultado, const VolumeAberto& volume, std::string_view uf,
                std::string_view rotulo, std::string_view destino, Progresso* progresso,
                std::stop_token parar, const OpcoesGravacao& opcoes) {
    if (Maiusculas(Campo(volume.NomeArquivo(TipoArquivo::Mestre), 1, 2)) == uf) {
        resultado.fim = Recusa{std::string(kRecusaEmitente), TipoCaixa::Erro};
        return;
    }
    if (!ArquivoExiste(volume.Caminho(TipoArquivo::Mestre))) return;

    const std::string pasta = PreparaPasta(destino);
    const std::string ufTexto(uf);
    // One run at a time in a folder; what a stopped run left there is put right first.
    const TravaDestino trava(pasta);
    if (!trava.Obtida()) {
        resultado.fim = Recusa{PastaOcupada(ufTexto, pasta)};
        return;
    }
    RetomaTrocas(pasta, resultado.valor.retomadas);

    const NovosArquivos novos = NomeiaNovos(volume, pasta, uf);
    const std::array<fs::path, 4> fontes = ArquivosDoVolume(volume);
    if (std::optional<std::string> colisao = Colisao(novos, fontes, ufTexto)) {
        resultado.fim = Recusa{std::move(*colisao)};
        return;
    }

    const Fontes f(volume, fontes, ufTexto);
    if (progresso) progresso->Titulo("Extraindo operações " + std::string(rotulo));
    RegistroTroca registro(pasta, novos.controle.filename().string());
    NovasSaidas saidas(novos, opcoes.temporario, registro);
    const SomasExtracao somas = CopiaRegistros(f, saidas, ufTexto, progresso, parar);

    const std::string registroControle =
        MontaRegistro(volume.RegistroControle, uf, somas, saidas.mestre.Chave(),
                      saidas.item.Chave(), saidas.cadastro.Chave());
    ArquivoSaida controle(novos.controle, opcoes.temporario);
    if (!controle.Temporario().empty()) registro.Temporario(controle.Temporario());
    GravaControle(controle, registroControle, volume.RegistroControle, ufTexto);

    // All four are complete: into place together, the control file last. A stop asked until
    // now still leaves nothing behind.
    VerificaParada(parar);
    ConfirmaConjunto({&saidas.mestre, &saidas.item, &saidas.cadastro, &controle}, registro,
                     opcoes.antesDeRenomear);

    resultado.valor.controle = novos.controle;
    resultado.valor.registro = registroControle;
    resultado.valor.divergencias = Divergencias(somas);
}

}  // namespace triador
