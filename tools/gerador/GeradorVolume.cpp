/*
 * Writes test volumes of fixed-width fiscal records: a Mestre line and a Destinatario line for
 * each document, plus one Item line for each of its items, each line sealed with a record digest.
 * Documents come from the callback in OpcoesVolume, and the vector overload wraps a vector so it
 * can serve as that callback. The 2017 layout writes only the three data files and checks each
 * record's length. Other versions also sum the totals of what was not cancelled while writing,
 * then build one control record from the counts, the first and last dates and numbers, those
 * totals and the MD5 that Saida computes for each file, which it can only do once the data files
 * are closed. Escreve, SelaRegistro, GravaArquivo and AlteraByte let tests change a record or a
 * file afterwards.
 */
#include "GeradorVolume.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "formats/Erros.h"
#include "formats/Md5.h"
#include "formats/RegistroControle.h"
#include "formats/Registros.h"
#include "formats/Registros2017.h"
#include "formats/Totais.h"

namespace triador::gerador {
namespace {

// A file written in large blocks and digested as it is written.
class Saida {
  public:
    // Opened in binary mode, so the "\r\n" endings are written byte for byte and the digest
    // matches the file's real contents.
    explicit Saida(const std::filesystem::path& caminho) : caminho_(caminho) {
        arquivo_ = std::fopen(caminho.c_str(), "wb");
        if (!arquivo_) throw ErroArquivo("Não foi possível criar " + caminho.string());
        // Full buffering of 1 << 20 = 1,048,576 bytes, so most Escreve calls only copy into
        // memory.
        std::setvbuf(arquivo_, nullptr, _IOFBF, 1 << 20);
        // Each Escreve feeds the same bytes to the digest and to the file, so the final hash
        // covers exactly the file's content.
        MD5Inicia(ctx_);
    }
    // Closes only if Fecha has not already done so, for example when an exception interrupts
    // generation.
    ~Saida() {
        if (arquivo_) std::fclose(arquivo_);
    }
    void Escreve(std::string_view linha) {
        MD5Atualiza(ctx_, linha.data(), linha.size());
        if (std::fwrite(linha.data(), 1, linha.size(), arquivo_) != linha.size())
            throw ErroArquivo("Não foi possível gravar " + caminho_.string());
    }
    // Closing flushes the buffer, so a failed write may only show up here. The handle is cleared
    // before the check so the destructor never closes it again.
    std::string Fecha() {
        const bool ok = std::fclose(arquivo_) == 0;
        arquivo_ = nullptr;
        if (!ok) throw ErroArquivo("Não foi possível gravar " + caminho_.string());
        return MD5Hex(MD5Finaliza(ctx_));
    }

  private:
    std::filesystem::path caminho_;
    std::FILE* arquivo_ = nullptr;
    MD5Contexto ctx_;
};

std::string Ajusta(std::string_view texto, int largura) { return AlinhaEsquerda(texto, largura); }
std::string Zeros(std::int64_t v, int largura) { return ZerosEsquerda(v, largura); }

// Fills the stretch between the last named field and the record digest, then seals the line.
void Sela(std::string& linha, TipoArquivo tipo, std::string_view versao) {
    // The authentication field's column fixes the record length: the line is padded with '0' or
    // cut to coluna − 1 characters, then the digest of that text and CRLF are appended.
    const CampoDef aut = CampoAutenticacaoRegistro(tipo, versao);
    linha.resize(static_cast<std::size_t>(aut.coluna - 1), '0');
    linha += CalculaAutenticacaoRegistro(linha);
    linha += "\r\n";
}

using ValoresMestre = TotaisMestre<std::int64_t>;

// The Mestre totals of a document: its lines not cancelled.
ValoresMestre SomaItens(const DocumentoGerado& d) {
    // Sums only the lines not cancelled, whether or not the document is cancelled. ValorTotal per
    // line is valor − descontos + acrescimos, so 1000 − 50 + 25 gives 975.
    ValoresMestre vm;
    for (const ItemGerado& it : d.itens) {
        if (it.cancelado) continue;
        vm.ValorTotal += it.valor - it.descontos + it.acrescimos;
        vm.BCICMS += it.bcicms;
        vm.ICMS += it.icms;
        vm.Isentas += it.isentas;
        vm.Outros += it.outros;
    }
    return vm;
}

using ValoresItem = TotaisItem<std::int64_t>;

// The totals the control record declares: canceladas counts whole cancelled documents, while
// mestre and item hold the summed amounts.
struct Somas {
    ValoresMestre mestre;
    ValoresItem item;
    std::int64_t canceladas = 0;
};

// The seven amounts, braced in member order, so they line up with ValoresItem::kCampos when
// written.
ValoresItem Valores(const ItemGerado& it) {
    return {it.valor, it.descontos, it.acrescimos, it.bcicms, it.icms, it.isentas, it.outros};
}

// referencia is the 1-based position in the Item file of this document's first line: after
// documents of 2 and 3 lines, the third document gets 6.
std::string LinhaMestre(const DocumentoGerado& d, std::string_view numero, std::int64_t referencia,
                        const ValoresMestre& v, std::string_view data, std::string_view versao) {
    std::string m = Ajusta(d.cnpjCpf, 14) + Ajusta(d.ie, 14) + Ajusta(d.razaoSocial, 35) +
                    Ajusta(d.uf, 2) + "0101" + Ajusta(d.numeroReferencia, 12) + Ajusta(data, 8) +
                    Ajusta(d.modelo, 2) + Ajusta(d.serie, 3) + std::string(numero);
    std::string valores;
    // Each amount is zero-padded to its width in the data record, which can differ from its width
    // in the control record.
    for (const auto& c : ValoresMestre::kCampos) valores += Zeros(v.*c.membro, c.registro.largura);
    // A digest of the first 14 characters (the padded CNPJ/CPF), the number and the first 36
    // characters of the amounts, placed before the amounts themselves.
    m += MD5HexTexto(m.substr(0, 14) + std::string(numero) + valores.substr(0, 36));
    m += valores;
    m += d.cancelado ? "S" : "N";
    m += "0000";
    m += Zeros(referencia, 9);
    // Trailing filler whose width depends on the version; Sela then settles the final length.
    m += versao == kVersao02 ? std::string(17, ' ') : std::string(13, ' ');
    Sela(m, TipoArquivo::Mestre, versao);
    return m;
}

std::string LinhaCadastro(const DocumentoGerado& d, std::string_view versao) {
    std::string c = Ajusta(d.cnpjCpf, 14) + Ajusta(d.ie, 14) + Ajusta(d.razaoSocial, 35) +
                    Ajusta(d.logradouro, 45) + Ajusta(d.numeroLogradouro, 5) +
                    Ajusta(d.complemento, 15) + Ajusta(d.cep, 8) + Ajusta(d.bairro, 15) +
                    Ajusta(d.municipio, 30) + Ajusta(d.uf, 2);
    // The terminal number is 12 characters in version 02 and 10 otherwise.
    c += versao == kVersao02 ? "001234567890" : "1234567890";
    c += std::string(versao == kVersao02 ? 31 : 29, ' ');
    Sela(c, TipoArquivo::Destinatario, versao);
    return c;
}

// Empty item fields fall back to the document's UF, CFOP "0101" and classification "0000". Sealing
// passes an empty version, so the Item digest column does not depend on the version here.
std::string LinhaItem(const DocumentoGerado& d, const ItemGerado& it, std::string_view numero,
                      int sequencia, std::string_view data) {
    std::string i = Ajusta(d.cnpjCpf, 14) + Ajusta(it.uf.empty() ? d.uf : it.uf, 2) + "01" +
                    Ajusta(data, 8) + "0101" + Ajusta(d.serie, 3) + std::string(numero) +
                    Ajusta(it.cfop.empty() ? "0101" : it.cfop, 4) + Zeros(sequencia, 3) +
                    "0000000001" + Ajusta(it.descricao, 40) +
                    Ajusta(it.classificacao.empty() ? "0000" : it.classificacao, 4) +
                    std::string(28, '0');
    const ValoresItem v = Valores(it);
    for (const auto& c : ValoresItem::kCampos) i += Zeros(v.*c.membro, c.registro.largura);
    i += Zeros(it.aliquota, 4);
    i += it.cancelado ? "S" : "N";
    i += "000000000";
    Sela(i, TipoArquivo::Item, "");
    return i;
}

// A 2017 record built field by field: its length must be the layout's before it is sealed.
void Sela2017(std::string& linha, TipoArquivo tipo) {
    // Unlike Sela, this never pads or cuts: any field of the wrong width throws logic_error
    // instead of shifting every later column.
    const CampoDef aut = CampoAutenticacaoRegistro(tipo, kVersao2017);
    if (linha.size() != static_cast<std::size_t>(aut.coluna - 1))
        throw std::logic_error("2017 record of " + std::to_string(linha.size()) + " characters");
    linha += CalculaAutenticacaoRegistro(linha);
    linha += "\r\n";
}

// 1 CNPJ, 2 CPF (three leading zeros), 4 neither.
char IndicadorCnpjCpf(std::string_view cnpjCpf) {
    // An all-zero or empty value gives '4'; "00012345678900" gives '2'; "12345678000100" gives
    // '1'.
    if (cnpjCpf.find_first_not_of('0') == std::string_view::npos) return '4';
    return cnpjCpf.substr(0, 3) == "000" ? '2' : '1';
}

// Consumption class, use and voltage group: energy (model 06) only.
std::string ClasseTipoTensao(const DocumentoGerado& d) {
    return d.modelo == "06" ? "1101" : "0100";
}

std::string LinhaMestre2017(const DocumentoGerado& d, const OpcoesVolume& o,
                            std::string_view periodo, std::string_view numero,
                            std::int64_t referencia, const ValoresMestre& v,
                            std::string_view data) {
    // Same field order as the older Mestre line, except that the four characters after the UF come
    // from ClasseTipoTensao.
    std::string m = Ajusta(d.cnpjCpf, 14) + Ajusta(d.ie, 14) + Ajusta(d.razaoSocial, 35) +
                    Ajusta(d.uf, 2) + ClasseTipoTensao(d) + Ajusta(d.numeroReferencia, 12) +
                    Ajusta(data, 8) + Ajusta(d.modelo, 2) + Ajusta(d.serie, 3) +
                    std::string(numero);
    std::string valores;
    for (const auto& c : ValoresMestre::kCampos) valores += Zeros(v.*c.membro, c.registro.largura);
    const std::string cnpjEmitente = Ajusta(o.cnpjEmitente, 14);
    // In this layout the embedded digest also covers the emission date and the issuer's CNPJ.
    m += MD5HexTexto(m.substr(0, 14) + std::string(numero) + valores.substr(0, 36) +
                     std::string(data) + cnpjEmitente);
    m += valores;
    m += d.cancelado ? "S" : "N";
    m += periodo;
    m += Zeros(referencia, 9);
    m += Ajusta(d.numeroTerminal, 12);
    const char indicador = IndicadorCnpjCpf(d.cnpjCpf);
    m += indicador;
    m += indicador == '2' ? "03" : "01";  // residential or commercial customer
    m += "00";
    m += std::string(12, ' ');
    m += cnpjEmitente;
    m += Ajusta("FAT" + std::string(numero), 20);
    m += Zeros(v.ValorTotal, 12);
    // Meter readings: the period's first day and the month before's, for energy only.
    if (d.modelo == "06") {
        // For period "1701", aamm is 1701 and, since the month is 01, the previous one is 1701 −
        // 100 + 11 = 1612; for "1705" it is 1704. Either branch adds 16 characters.
        const int aamm = std::stoi(std::string(periodo));
        const int anterior = aamm % 100 == 1 ? aamm - 100 + 11 : aamm - 1;
        m += "20" + Zeros(anterior, 4) + "01" + "20" + std::string(periodo) + "01";
    } else {
        m += std::string(16, '0');
    }
    // Remaining filler. Sela2017 confirms that the total reaches the layout's length.
    m += std::string(50, ' ') + std::string(8, '0') + std::string(30, ' ') + std::string(5, ' ');
    Sela2017(m, TipoArquivo::Mestre);
    return m;
}

std::string LinhaCadastro2017(const DocumentoGerado& d, std::string_view numero,
                              std::string_view data) {
    std::string c = Ajusta(d.cnpjCpf, 14) + Ajusta(d.ie, 14) + Ajusta(d.razaoSocial, 35) +
                    Ajusta(d.logradouro, 45) + Ajusta(d.numeroLogradouro, 5) +
                    Ajusta(d.complemento, 15) + Ajusta(d.cep, 8) + Ajusta(d.bairro, 15) +
                    Ajusta(d.municipio, 30) + Ajusta(d.uf, 2);
    // Terminal, reference, terminal again and UF, followed by the document's date, model, series
    // and number.
    c += Ajusta(d.numeroTerminal, 12) + Ajusta(d.numeroReferencia, 12) +
         Ajusta(d.numeroTerminal, 12) + Ajusta(d.uf, 2);
    c += Ajusta(data, 8) + Ajusta(d.modelo, 2) + Ajusta(d.serie, 3) + std::string(numero);
    c += Ajusta(d.codigoMunicipio, 7) + std::string(5, ' ');
    Sela2017(c, TipoArquivo::Destinatario);
    return c;
}

std::string LinhaItem2017(const DocumentoGerado& d, const ItemGerado& it, std::string_view periodo,
                          std::string_view numero, int sequencia, std::string_view data) {
    std::string i = Ajusta(d.cnpjCpf, 14) + Ajusta(it.uf.empty() ? d.uf : it.uf, 2) +
                    ClasseTipoTensao(d) + Ajusta(data, 8) + Ajusta(d.modelo, 2) +
                    Ajusta(d.serie, 3) + std::string(numero);
    // Without a CFOP, energy (model 06) lines get "5258" and the others "5307".
    i += !it.cfop.empty() ? Ajusta(it.cfop, 4) : d.modelo == "06" ? "5258" : "5307";
    const std::string ordem = Zeros(sequencia % 1000, 3);
    i += ordem + Ajusta("SRV" + ordem, 10) + Ajusta(it.descricao, 40);
    i += Ajusta(it.classificacao.empty() ? "0101" : it.classificacao, 4) + Ajusta("UN", 6) +
         "000000001000" + "000000001000";
    const ValoresItem v = Valores(it);
    for (const auto& c : ValoresItem::kCampos) i += Zeros(v.*c.membro, c.registro.largura);
    i += Zeros(it.aliquota, 4);
    i += it.cancelado ? "S" : "N";
    i += periodo;
    i += Ajusta("CT" + std::string(d.numeroReferencia), 15);
    i += "000000001000";
    // One unit billed: the rate, with 6 decimals, is the amount.
    const std::int64_t tarifa = (it.valor < 0 ? -it.valor : it.valor) * 10000;
    i += Zeros(std::min<std::int64_t>(tarifa, 99999999999), 11);
    // Integer division truncates: for valor 1500, PIS is 97500 / 10000 = 9 and COFINS is 450000 /
    // 10000 = 45.
    i += "006500" + Zeros(it.valor * 65 / 10000, 11);   // PIS 0,65 %
    i += "030000" + Zeros(it.valor * 300 / 10000, 11);  // COFINS 3 %
    i += " 00" + std::string(5, ' ');
    Sela2017(i, TipoArquivo::Item);
    return i;
}

// The 2017 file name: UF, CNPJ, model, series, period, status, sequence, the type letter ('M', 'I'
// or 'D'), then the volume as extension.
std::string Nome2017(const OpcoesVolume& o, const std::string& periodo, char tipo) {
    return Ajusta(o.ufEmitente, 2) + Ajusta(o.cnpjEmitente, 14) + Ajusta(o.modelo, 2) +
           Ajusta(o.serie, 3) + periodo + o.status + Ajusta(o.sequencia, 2) + tipo + "." +
           Ajusta(o.volume, 3);
}

// The shorter name of the other versions; 'C' marks the control file.
std::string Nome(const OpcoesVolume& o, const std::string& periodo, char tipo) {
    return Ajusta(o.ufEmitente, 2) + Ajusta(o.serie, 3) + periodo + o.status + tipo + "." +
           Ajusta(o.volume, 3);
}

}  // namespace

// Replaces the field's columns in place (coluna is 1-based) with the value left-aligned to the
// field's width.
void Escreve(std::string& linha, CampoDef campo, std::string_view valor) {
    linha.replace(static_cast<std::size_t>(campo.coluna - 1),
                  static_cast<std::size_t>(campo.largura),
                  AlinhaEsquerda(valor, static_cast<std::size_t>(campo.largura)));
}

// The control code is written first because the authentication is then computed over the record
// that already holds it. Passing false keeps the current code and refreshes only the
// authentication.
void SelaRegistro(std::string& r, bool recalculaCodigo) {
    if (recalculaCodigo) Escreve(r, Controle::CodigoControle, CodigoControleDoRegistro(r));
    Escreve(r, Controle::Autenticacao, AutenticacaoRegistro(r));
}

// Truncates and writes the bytes exactly as given; a failed open or write shows up in the stream
// state checked afterwards.
void GravaArquivo(const std::filesystem::path& caminho, std::string_view bytes) {
    std::ofstream f(caminho, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!f) throw ErroArquivo("Não foi possível gravar " + caminho.string());
}

// Opened for input and output so the file is not truncated: one byte at posicao is overwritten and
// the size stays the same.
void AlteraByte(const std::filesystem::path& caminho, std::int64_t posicao, char valor) {
    std::fstream f(caminho, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(posicao);
    f.put(valor);
    if (!f) throw ErroArquivo("Não foi possível alterar " + caminho.string());
}

// Everything follows from k, so the same k always gives the same document. For example, documents
// cancel when k % 17 == 5 (k = 5, 22, 39…), and models cycle 22, 21, 06.
DocumentoGerado DocumentoVariado(std::int64_t k, int itensPorDocumento, bool negativos) {
    static const char* const kUFs[] = {"SP", "RJ", "MG", "BA", "PR", "RS", "PE", "CE", "AC", "TO"};
    DocumentoGerado d;
    d.uf = kUFs[k % 10];
    d.cancelado = k % 17 == 5;
    d.modelo = k % 3 == 0 ? "22" : (k % 3 == 1 ? "21" : "06");
    // When k is a multiple of 4, the value starts with "000", which IndicadorCnpjCpf reads as a
    // CPF.
    d.cnpjCpf =
        k % 4 == 0 ? "000" + Zeros(12345678900 + k % 1000, 11) : Zeros(12345678000100 + k % 97, 14);
    d.ie = d.uf == "SP" && k % 5 != 0 ? Zeros(110042490114 + k % 1000, 12) : "ISENTO";
    d.razaoSocial = "CLIENTE " + std::to_string(k) + (k % 2 ? " CONCEI\xC7\xC3O LTDA" : " S.A.");
    d.numeroReferencia = Zeros(k, 12);
    d.municipio = d.uf == "SP" ? "S\xC3O PAULO" : "CAPITAL";
    static const char* const kCapitais[] = {"3550308", "3304557", "3106200", "2927408", "4106902",
                                            "4314902", "2611606", "2304400", "1200401", "1721000"};
    d.codigoMunicipio = kCapitais[k % 10];
    d.numeroTerminal = "11" + Zeros(30000000 + k % 10000000, 8);
    d.itens.clear();
    // Line counts run over 1 .. 2 × average − 1; the step must not share a factor with the range.
    const std::int64_t faixa = 2 * itensPorDocumento - 1;
    const std::int64_t passo = faixa % 7 != 0 ? 7 : (faixa % 11 != 0 ? 11 : 13);
    const int n = 1 + static_cast<int>((k * passo) % faixa);
    // Operations inside the issuer's state (5…) or with another (6…): energy, or communication
    // to a non-taxpayer or to a business; the monthly fee, then services of other classes.
    const std::string cfop =
        std::string(d.uf == "SP" ? "5" : "6") + (d.modelo == "06" ? "258" : "307");
    static const char* const kClasses[] = {"0201", "0301", "0601", "0901"};
    static const int kAliquotas[] = {1800, 2500, 1200};
    for (int j = 0; j < n; ++j) {
        ItemGerado it;
        // Line amounts range from 1000 to 9999 centavos.
        it.valor = 1000 + (k * 7 + j * 13) % 9000;
        it.descontos = j % 3 == 1 ? 50 : 0;
        it.acrescimos = j % 4 == 2 ? 25 : 0;
        it.bcicms = it.valor;
        it.aliquota = kAliquotas[(k + j) % 3];
        // Rates are in hundredths of a percent: 2000 × 1800 / 10000 = 360, which is 18 %.
        it.icms = it.bcicms * it.aliquota / 10000;
        it.cfop = d.modelo != "06" && j % 4 == 3 ? cfop.substr(0, 1) + "303" : cfop;
        it.classificacao = j == 0 ? "0101" : kClasses[(k + j) % 4];
        it.isentas = j % 5 == 3 ? 100 : 0;
        it.outros = j % 7 == 4 ? 30 : 0;
        it.cancelado = d.cancelado;
        it.descricao =
            j == 0 ? "ASSINATURA B\xC1SICA MENSAL" : "SERVI\xC7O ADICIONAL " + std::to_string(j);
        d.itens.push_back(it);
    }
    // Used for k = 2, 8, 14… When k % 12 == 2, the credit is −(soma + 500), which leaves the
    // document at −500. Otherwise it is small, for example −308 when k = 8.
    if (negativos && k % 6 == 2) {
        // A credit line; every other one outweighs the rest of the document.
        std::int64_t soma = 0;
        for (const ItemGerado& it : d.itens) soma += it.valor - it.descontos + it.acrescimos;
        ItemGerado credito;
        credito.valor = k % 12 == 2 ? -(soma + 500) : -(300 + k % 200);
        credito.bcicms = credito.valor;
        // Truncates toward zero: −308 × 18 / 100 = −55.
        credito.icms = credito.bcicms * 18 / 100;
        credito.cfop = cfop;
        credito.classificacao = "0901";
        credito.cancelado = d.cancelado;
        credito.descricao = "CREDITO POR INTERRUPCAO";
        d.itens.push_back(credito);
    }
    return d;
}

VolumeGerado GeraVolume(OpcoesVolume opcoes, std::vector<DocumentoGerado> documentos) {
    // Shared ownership keeps the vector alive for as long as any copy of the callback exists. Each
    // call returns a copy of one document, and quantidade is set to the list's size.
    auto lista = std::make_shared<std::vector<DocumentoGerado>>(std::move(documentos));
    opcoes.quantidade = static_cast<std::int64_t>(lista->size());
    opcoes.documento = [lista](std::int64_t i) { return (*lista)[static_cast<std::size_t>(i)]; };
    return GeraVolume(opcoes);
}

namespace {

VolumeGerado GeraVolume2017(const OpcoesVolume& o) {
    // Defaults to period "1701", which gives the date "20170101" to documents that have none. No
    // control file is written, so v.controle is left unset.
    const std::string periodo = !o.periodo.empty() ? o.periodo : "1701";
    const std::string dataPadrao = "20" + periodo + "01";
    std::filesystem::create_directories(o.pasta);
    VolumeGerado v;
    v.mestre = o.pasta / Nome2017(o, periodo, 'M');
    v.item = o.pasta / Nome2017(o, periodo, 'I');
    v.cadastro = o.pasta / Nome2017(o, periodo, 'D');
    Saida mestre(v.mestre), item(v.item), cadastro(v.cadastro);
    std::int64_t itens = 0;
    for (std::int64_t k = 0; k < o.quantidade; ++k) {
        const DocumentoGerado d = o.documento(k);
        const std::string numero = Zeros(o.primeiroNumero + k, 9);
        const std::string data = d.dataEmissao.empty() ? dataPadrao : d.dataEmissao;
        const ValoresMestre vm = SomaItens(d);
        // itens + 1 is where this document's first Item line will land, since itens counts the
        // lines written so far.
        mestre.Escreve(LinhaMestre2017(d, o, periodo, numero, itens + 1, vm, data));
        cadastro.Escreve(LinhaCadastro2017(d, numero, data));
        int sequencia = 1;
        for (const ItemGerado& it : d.itens) {
            item.Escreve(LinhaItem2017(d, it, periodo, numero, sequencia++, data));
            ++itens;
        }
    }
    // The digests are not needed here, but closing still reports write failures.
    mestre.Fecha();
    item.Fecha();
    cadastro.Fecha();
    return v;
}

}  // namespace

VolumeGerado GeraVolume(const OpcoesVolume& o) {
    if (o.versao == kVersao2017) return GeraVolume2017(o);
    // Without a period given, version 02 uses "1207" and the others "1206".
    const std::string periodo =
        !o.periodo.empty() ? o.periodo : (o.versao == kVersao02 ? "1207" : "1206");
    const std::string dataPadrao = "20" + periodo + "01";
    std::filesystem::create_directories(o.pasta);
    VolumeGerado v;
    const std::string nomeM = Nome(o, periodo, 'M'), nomeI = Nome(o, periodo, 'I'),
                      nomeD = Nome(o, periodo, 'D');
    v.controle = o.pasta / Nome(o, periodo, 'C');
    v.mestre = o.pasta / nomeM;
    v.item = o.pasta / nomeI;
    v.cadastro = o.pasta / nomeD;

    // The three files must be closed before the control record is built, because it holds their
    // digests.
    Saida mestre(v.mestre), item(v.item), cadastro(v.cadastro);
    Somas s;
    std::int64_t itens = 0, itensCancelados = 0;
    std::string primeiraData, ultimaData;
    for (std::int64_t k = 0; k < o.quantidade; ++k) {
        const DocumentoGerado d = o.documento(k);
        const std::string numero = Zeros(o.primeiroNumero + k, 9);
        const std::string data = d.dataEmissao.empty() ? dataPadrao : d.dataEmissao;
        if (k == 0) primeiraData = data;
        ultimaData = data;
        const ValoresMestre vm = SomaItens(d);
        mestre.Escreve(LinhaMestre(d, numero, itens + 1, vm, data, o.versao));
        cadastro.Escreve(LinhaCadastro(d, o.versao));
        // A cancelled document is counted but adds nothing to the Mestre totals. The Item totals
        // skip each cancelled line on its own terms.
        if (d.cancelado)
            ++s.canceladas;
        else
            s.mestre += vm;
        int sequencia = 1;
        for (const ItemGerado& it : d.itens) {
            item.Escreve(LinhaItem(d, it, numero, sequencia++, data));
            ++itens;
            if (it.cancelado) {
                ++itensCancelados;
                continue;
            }
            s.item += Valores(it);
        }
    }
    const std::string chaveM = mestre.Fecha(), chaveI = item.Fecha(), chaveD = cadastro.Fecha();

    // Fixed identification fields of the issuer; only the corporate name and the UF come from the
    // options.
    std::string r = Ajusta("12.345.678/0001-95", 18) + Ajusta("110042490114", 15) +
                    Ajusta(o.razaoEmitente, 50) + Ajusta("AVENIDA PAULISTA, 1000", 50) +
                    Ajusta("01310-100", 9) + Ajusta("BELA VISTA", 30) + Ajusta("S\xC3O PAULO", 30) +
                    Ajusta(o.ufEmitente, 2) + Ajusta("JO\xC3O DA SILVA", 30) +
                    Ajusta("CONTADOR", 20) + Ajusta("1133334444", 12) +
                    Ajusta("fiscal@empresa.com.br", 40);
    const std::string numeroPrimeira = Zeros(o.primeiroNumero, 9);
    // With zero documents the max keeps the last number equal to the first; with primeiroNumero 1
    // and 5 documents it is 000000005.
    const std::string numeroUltima =
        Zeros(o.primeiroNumero + std::max<std::int64_t>(o.quantidade - 1, 0), 9);
    r += Zeros(o.quantidade, 7) + Zeros(s.canceladas, 7) + Ajusta(primeiraData, 8) +
         Ajusta(ultimaData, 8) + numeroPrimeira + numeroUltima;
    // Totals are written at their control-record widths, in kCampos order, which is the order the
    // check pairs them in.
    for (const auto& c : ValoresMestre::kCampos) r += Zeros(s.mestre.*c.membro, c.controle.largura);
    // For each data file: its name, the status and its MD5.
    r += nomeM + o.status + chaveM;
    r += Zeros(itens, 9) + Zeros(itensCancelados, 7) + Ajusta(primeiraData, 8) +
         Ajusta(ultimaData, 8) + numeroPrimeira + numeroUltima;
    for (const auto& c : ValoresItem::kCampos) r += Zeros(s.item.*c.membro, c.controle.largura);
    r += nomeI + o.status + chaveI;
    r += Zeros(o.quantidade, 7) + nomeD + o.status + chaveD;
    r += Ajusta(o.versaoValidador, 3) + "000000" + "000000003" + std::string(24, ' ');
    r += std::string(32, '0');
    // Computes the control code, then the authentication over the finished record.
    SelaRegistro(r, true);
    // The line is kept without CRLF so tests can edit fields and rewrite it with Escreve,
    // SelaRegistro and GravaArquivo.
    v.registro = r;
    GravaArquivo(v.controle, r + "\r\n");
    return v;
}

}  // namespace triador::gerador
