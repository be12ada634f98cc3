/*
 * Checks the three data files of a set before it is read, and decides its layout. ConfereArquivos
 * runs the name and presence checks on all three files, and runs the format checks only when all
 * three passed. DecideLeiaute then acts only if no finding was recorded. Findings build up in one
 * string, one CR LF line each, so an empty result means every check passed. Line lengths, sizes
 * and VersaoLayout are written into the VolumeAberto.
 */
#include "opening/ConfereArquivos.h"

#include "formats/Arquivo.h"
#include "formats/Texto.h"

namespace triador {
namespace {

// Points at the VolumeAberto members where ConfereLinha stores a file's line length and size.
struct Alvo {
    TipoArquivo tipo;
    const char* nome;  // as the messages name the file
    int* linha;
    std::int64_t* tamanho;
};

void Anota(std::string& achados, const std::string& linha) { achados += linha + "\r\n"; }

// Used only in messages, so the name is converted to UTF-8.
std::string Nome(const VolumeAberto& v, TipoArquivo tipo) {
    return Cp1252ParaUtf8(v.NomeArquivo(tipo));
}

// Presence of the three files: true when all three files are there (and named safely).
bool ConferePresenca(VolumeAberto& v, std::string& achados) {
    struct {
        TipoArquivo tipo;
        const char* rotulo;
        const char* papel;
    } const arquivos[] = {{TipoArquivo::Mestre, "Arquivo Mestre (", "Mestre"},
                          {TipoArquivo::Item, "Arquivo de Itens (", "Item"},
                          {TipoArquivo::Destinatario, "Arquivo de Destinatário (", "Destinatário"}};
    bool presentes = true;
    // Every file is checked and every problem noted, not just the first; per file, path characters
    // come first, then control characters, then existence.
    for (const auto& a : arquivos) {
        if (NomeForaDaPasta(v.NomeArquivo(a.tipo))) {
            Anota(achados,
                  std::string("Nome do arquivo ") + a.papel + " (" + Nome(v, a.tipo) +
                      ") inválido: não pode conter \"/\", \"\\\", \"..\" nem caracteres nulos; "
                      "os arquivos devem estar na pasta do arquivo de controle. ");
            presentes = false;
        } else if (TemCaracteresDeControle(v.NomeArquivo(a.tipo))) {
            Anota(achados, std::string("Nome do arquivo ") + a.papel + " (" + Nome(v, a.tipo) +
                               ") inválido no registro de controle: contém caracteres de "
                               "controle. ");
            presentes = false;
        } else if (!ArquivoExiste(v.Caminho(a.tipo))) {
            Anota(achados, a.rotulo + Nome(v, a.tipo) + ") não localizado...");
            presentes = false;
        }
    }
    return presentes;
}

// The position of the first CR LF among the first `limite` bytes read, or npos.
std::size_t PrimeiroFimDeLinha(const std::string& inicio, std::size_t limite) {
    // Searches only the first `limite` bytes, so a CR LF further on is not counted.
    return std::string_view(inicio).substr(0, limite).find("\r\n");
}

// First-line length of one file; also records its size.
void ConfereLinha(VolumeAberto& v, const Alvo& a, const Separadores& sep, std::string& achados) {
    ArquivoLeitura arquivo(v.Caminho(a.tipo));
    *a.tamanho = arquivo.Tamanho();
    // At most 260 bytes are read, enough for a 258-character line and its CR LF.
    std::string inicio(260, '\0');
    inicio.resize(arquivo.LeEm(0, inicio.data(), inicio.size()));
    const std::string nome = a.nome;
    const bool item = a.tipo == TipoArquivo::Item;
    // A 254-character line has its CR at 254, inside the first 256 bytes; only Mestre and
    // Destinatário may instead have it at 258, inside 260. On any failure the line length stays 0.
    if (inicio.size() < 256) {
        Anota(achados, "Quantidade de caracteres da 1a. linha do arquivo " + nome + " (" +
                           NumeroMensagem(static_cast<std::int64_t>(inicio.size()), sep) +
                           ") não pode ser inferior a 254, seguidos de CR + LF. ");
    } else if (PrimeiroFimDeLinha(inicio, 256) == 254) {
        *a.linha = 254;
    } else if (!item && PrimeiroFimDeLinha(inicio, 260) == 258) {
        *a.linha = 258;
    } else if (item) {
        Anota(achados,
              "Quantidade de caracteres da 1ª linha do arquivo Item deve ser igual a 254, "
              "seguidos de CR + LF. ");
    } else {
        Anota(achados, "Quantidade de caracteres da 1ª linha do arquivo " + nome +
                           " deve ser igual a 254 ou 258, seguidos de CR + LF. ");
    }
}

// Size of one file.
void ConfereTamanho(const Alvo& a, const Separadores& sep, std::string& achados) {
    // Example: Mestre at 2600 bytes passes (2600 % 260 == 0), 2570 is flagged, and Item accepts
    // only multiples of 256.
    const std::int64_t s = *a.tamanho;
    const std::string prefixo = std::string("Quantidade de bytes do arquivo ") + a.nome + " (" +
                                NumeroMensagem(s, sep) + ")";
    if (s < 256) {
        Anota(achados, prefixo + " não pode ser inferior a 256. ");
    } else if (a.tipo != TipoArquivo::Item) {
        if (s % 256 != 0 && s % 260 != 0)
            Anota(achados, prefixo + " não é um múltiplo de 256, nem de 260. ");
    } else if (s % 256 != 0) {
        Anota(achados, prefixo + " não é um múltiplo de 256. ");
    }
}

void ConfereFormato(VolumeAberto& v, const Separadores& sep, std::string& achados) {
    // Reset so that a file skipped by an error never keeps the previous set's values.
    v.linhaMestre = v.linhaCadastro = v.linhaItem = 0;
    v.tamanhoMestre = v.tamanhoCadastro = v.tamanhoItem = 0;
    const Alvo alvos[] = {
        {TipoArquivo::Mestre, "Mestre", &v.linhaMestre, &v.tamanhoMestre},
        {TipoArquivo::Destinatario, "Destinatário", &v.linhaCadastro, &v.tamanhoCadastro},
        {TipoArquivo::Item, "Item", &v.linhaItem, &v.tamanhoItem}};
    // Line checks come first because ConfereLinha records the sizes that ConfereTamanho reads.
    for (const Alvo& a : alvos) ConfereLinha(v, a, sep, achados);
    for (const Alvo& a : alvos) ConfereTamanho(a, sep, achados);
    // Destinatário must match Mestre in line length and byte size; Item is never compared with
    // them.
    if (v.linhaCadastro != v.linhaMestre) {
        Anota(achados,
              "Quantidade de caracteres da linha do arquivo Destinatário (" +
                  NumeroMensagem(v.linhaCadastro, sep) +
                  ") deve ser igual à quantidade de caracteres da linha do arquivo Mestre (" +
                  NumeroMensagem(v.linhaMestre, sep) + "). ");
    }
    if (v.tamanhoCadastro != v.tamanhoMestre) {
        Anota(achados, "Quantidade de bytes do arquivo Destinatário (" +
                           NumeroMensagem(v.tamanhoCadastro, sep) +
                           ") deve ser igual à quantidade de bytes do arquivo Mestre (" +
                           NumeroMensagem(v.tamanhoMestre, sep) + "). ");
    }
}

// Layout from the Mestre line length, then the reference-period rule.
void DecideLeiaute(VolumeAberto& v, std::string& achados) {
    // With any finding no layout is chosen, so VersaoLayout stays empty.
    if (!achados.empty()) return;
    if (v.linhaMestre == 254) v.VersaoLayout = kVersao01;
    if (v.linhaMestre == 258) v.VersaoLayout = kVersao02;
    // Example: a 254 line gives kVersao01; if the period's rule requires kVersao02, the 260-byte
    // message is added.
    const std::string_view devida = VersaoDoPeriodo(v.PeriodoReferencia);
    if (v.VersaoLayout == devida) return;
    if (devida == kVersao02)
        Anota(achados,
              "A partir da referência de apuração 1207, os arquivos Mestre e Destinatário "
              "devem conter linhas com comprimento de 260 bytes, já incluídos os "
              "caracteres CR + LF no final. ");
    else
        Anota(achados,
              "Até a referência de apuração 1206, os arquivos Mestre e Destinatário devem "
              "conter linhas com comprimento de 256 bytes, já incluídos os caracteres CR + LF "
              "no final. ");
}

}  // namespace

bool TemCaracteresDeControle(std::string_view nome) {
    // Bytes 0x80 and above pass, since CP1252 letters use them.
    for (unsigned char c : nome)
        if (c < 0x20 || c == 0x7F) return true;
    return false;
}

std::string NumeroMensagem(std::int64_t valor, const Separadores& separadores) {
    // Zero is shown as nothing, so a message about it reads "()".
    return valor == 0 ? std::string() : FormataNumero(valor, 0, separadores);
}

bool NomeForaDaPasta(std::string_view nome) {
    // ".." anywhere counts, even inside a name such as "a..b".
    return nome.find('/') != std::string_view::npos || nome.find('\\') != std::string_view::npos ||
           nome.find("..") != std::string_view::npos || nome.find('\0') != std::string_view::npos;
}

std::string ConfereArquivos(VolumeAberto& volume, const Separadores& separadores) {
    std::string achados;
    if (ConferePresenca(volume, achados)) ConfereFormato(volume, separadores, achados);
    // Runs even when files are missing; it then returns at once because there are findings.
    DecideLeiaute(volume, achados);
    return achados;
}

}  // namespace triador
