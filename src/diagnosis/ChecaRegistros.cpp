/*
 * Diagnoses blocks of fixed-width records of a Mestre, Item or Destinatário file and reports each
 * problem to a Coletor as an Ocorrencia with record number, document number, field label, value
 * found and value expected. ContextoRegistros is built once per file and fixes its layout, line
 * size, digest column and Destinatário filler template. For every record of a block,
 * ChecaRegistros checks the line end; for the first noLugar records it also checks numeric fields,
 * the issue date and the fields that repeat the file name, then batch-checks record digests and,
 * for Mestre, document digests with MD5Lote over the records in place.
 */
#include "diagnosis/ChecaRegistros.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "diagnosis/CamposDiagnostico.h"
#include "formats/Enchimento.h"
#include "formats/Md5.h"
#include "formats/Md5Lote.h"
#include "formats/Registros2017.h"
#include "formats/Texto.h"

namespace triador {
namespace {

// Destinatario, and any value outside the enum, falls through to the return after the switch.
ArquivoDiagnostico ArquivoDoTipo(TipoArquivo t) {
    switch (t) {
        case TipoArquivo::Mestre:
            return ArquivoDiagnostico::Mestre;
        case TipoArquivo::Item:
            return ArquivoDiagnostico::Item;
        case TipoArquivo::Destinatario:
            break;
    }
    return ArquivoDiagnostico::Destinatario;
}

// The stored digest, upper-cased, against the computed one.
bool ConfereHex(const MD5Digesto& d, const char* armazenado) {
    // Two stored characters per digest byte: 0x3F must be stored as "3F" or "3f". Only a-f are
    // upper-cased; any other character must already equal the computed digit.
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (int i = 0; i < 16; ++i) {
        char a = armazenado[2 * i], b = armazenado[2 * i + 1];
        // In ASCII, subtracting 32 maps 'a'..'f' to 'A'..'F'.
        if (a >= 'a' && a <= 'f') a = static_cast<char>(a - 32);
        if (b >= 'a' && b <= 'f') b = static_cast<char>(b - 32);
        if (a != kHex[d[static_cast<std::size_t>(i)] >> 4] ||
            b != kHex[d[static_cast<std::size_t>(i)] & 15])
            return false;
    }
    return true;
}

// Two uppercase hex digits of a byte, with a leading zero: 13 gives "0D".
std::string Hex(unsigned char b) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    return {kHex[b >> 4], kHex[b & 15]};
}

// Why a line end is misplaced, when the record shows it: an LF with no CR before it, or a
// UTF-8 multi-byte sequence (one character written as two or three bytes).
std::string CausaProvavel(const unsigned char* p, int tamanho) {
    // Starts at 1 so p[i-1] exists; an LF in the first byte is not named as a cause.
    for (int i = 1; i < tamanho; ++i)
        if (p[i] == '\n' && p[i - 1] != '\r')
            return " — provável causa: linhas terminadas só por LF";
    // A byte from C2 to F4 followed by one from 80 to BF is read as a UTF-8 pair; the first such
    // pair found is reported with its 1-based column, so C3 A7 at offsets 10 and 11 gives "bytes
    // C3 A7 na coluna 11".
    for (int i = 0; i + 1 < tamanho; ++i) {
        const unsigned char a = p[i], b = p[i + 1];
        if (a >= 0xC2 && a <= 0xF4 && b >= 0x80 && b <= 0xBF)
            return " — provável causa: texto gravado em UTF-8 (bytes " + Hex(a) + " " + Hex(b) +
                   " na coluna " + std::to_string(i + 1) + ")";
    }
    return {};
}

// `alinhado`: the record before this one ended in CR LF, so this one's fields are in their
// columns and its document number can be named.
void ChecaLinha(const ContextoRegistros& c, const char* r, std::int64_t indice, bool alinhado,
                Coletor& saida) {
    // t counts the whole line with its CR LF; the data are the first t-2 bytes.
    const int t = c.tamanho;
    const bool fimOk = FimNoLugar(c, r);
    // Only the data bytes are searched, since a CR or LF there lies inside the record, not at its
    // end.
    const void* cr = std::memchr(r, '\r', static_cast<std::size_t>(t - 2));
    const void* lf = std::memchr(r, '\n', static_cast<std::size_t>(t - 2));
    // End in place and no CR or LF inside the data: nothing to report.
    if (fimOk && !cr && !lf) return;
    const auto* u = reinterpret_cast<const unsigned char*>(r);
    saida.Registra(Verificacao::Linha, c.arquivo, [&] {
        // Off alignment the fields are shifted, so no document number is read and the field is
        // left empty.
        Ocorrencia o{c.arquivo, indice + 1, alinhado ? c.Nota(r, indice) : "", "", "", ""};
        // With t = 256 the end columns are "255-256".
        const std::string fim = std::to_string(t - 1) + "-" + std::to_string(t);
        if (!fimOk) {
            o.campo = "Fim de linha (" + fim + ")";
            // The two bytes actually found in the end columns, as hex.
            o.encontrado = Hex(u[t - 2]) + " " + Hex(u[t - 1]);
            o.esperado = "0D 0A (CR LF)";
        } else {
            const char* a = static_cast<const char*>(cr);
            const char* b = static_cast<const char*>(lf);
            // fimOk holds here, so at least one of CR and LF was found inside the data; the
            // earlier of the two is the one reported.
            const char* primeiro = !a ? b : !b ? a : std::min(a, b);
            const int coluna = static_cast<int>(primeiro - r) + 1;
            // The label covers the data columns only, "Registro (1-254)" for t = 256.
            o.campo = Rotulo("Registro", CampoDef{1, t - 2});
            o.encontrado = std::string(*primeiro == '\r' ? "CR" : "LF") + " na coluna " +
                           std::to_string(coluna);
            o.esperado = "CR LF somente nas colunas " + fim;
        }
        // A probable cause is appended in both branches; it stays empty when neither pattern
        // shows.
        o.encontrado += CausaProvavel(u, t);
        return o;
    });
}

void ChecaNumericos(const ContextoRegistros& c, std::span<const CampoDef> faixas,
                    std::span<const CampoNomeado> campos, const char* r, std::int64_t indice,
                    Coletor& saida) {
    // Fast path: when every digit range holds only digits, the per-field checks below are skipped;
    // otherwise each named field is checked so that a finding names the field itself.
    bool todos = true;
    for (const CampoDef& f : faixas) todos &= SoDigitos(r + f.coluna - 1, f.largura);
    if (todos) return;
    for (const CampoNomeado& campo : campos) {
        if (NumericoValido(r, campo)) continue;
        // One finding per field that fails, so a record can give several.
        saida.Registra(Verificacao::Numerico, c.arquivo, [&] {
            return Ocorrencia{c.arquivo,
                              indice + 1,
                              c.Nota(r, indice),
                              Rotulo(campo),
                              TextoCampo(r, campo.def),
                              campo.valor ? "somente dígitos, ou \"-\" na primeira coluna e dígitos"
                                          : "somente dígitos"};
        });
    }
}

void ChecaData(const ContextoRegistros& c, const char* r, std::int64_t indice, Coletor& saida) {
    const CampoDef d = Mestre::DataEmissao;
    const std::string_view data(r + d.coluna - 1, static_cast<std::size_t>(d.largura));
    // A date holding a non-digit is not reported here; only an all-digit date that is no real day
    // is.
    if (!SoDigitos(data.data(), d.largura) || DataValida(data)) return;
    saida.Registra(Verificacao::Data, c.arquivo, [&] {
        return Ocorrencia{c.arquivo,         indice + 1,
                          c.Nota(r, indice), Rotulo("DataEmissao", d),
                          std::string(data), "data existente (AAAAMMDD)"};
    });
}

// A 2017 field that must repeat what the file name says (`esperado`); nothing before 2017.
void ChecaNome(const ContextoRegistros& c, Verificacao v, const char* nome, CampoDef campo,
               const std::string& esperado, const char* origem, const char* r, std::int64_t indice,
               Coletor& saida) {
    // Width 0 marks a layout without the field, and an empty esperado means the file name gave
    // nothing to compare; both skip the check. Otherwise the raw bytes must equal esperado
    // exactly.
    if (campo.largura == 0 || esperado.empty() ||
        std::string_view(r + campo.coluna - 1, static_cast<std::size_t>(campo.largura)) == esperado)
        return;
    saida.Registra(v, c.arquivo, [&] {
        return Ocorrencia{c.arquivo,
                          indice + 1,
                          c.Nota(r, indice),
                          Rotulo(nome, campo),
                          TextoCampo(r, campo),
                          Cp1252ParaUtf8(esperado) + " (" + origem + ")"};
    });
}

// AutenticacaoRegistro of every record of the block, eight digests at a time.
void ChecaAutenticacaoRegistro(const ContextoRegistros& c, const char* dados, std::int64_t primeiro,
                               std::int64_t n, Coletor& saida) {
    // The record digest covers every byte before its column; a digest at column 223 gives a
    // 222-byte text.
    const auto tamanhoTexto = static_cast<std::size_t>(c.autenticacao.coluna - 1);
    std::vector<const char*> textos(static_cast<std::size_t>(n));
    std::vector<MD5Digesto> digestos(static_cast<std::size_t>(n));
    // The pointers point straight into the block, whose records lie c.tamanho bytes apart.
    for (std::int64_t i = 0; i < n; ++i)
        textos[static_cast<std::size_t>(i)] = dados + i * c.tamanho;
    // All n digests are computed in one batch over texts of the same length.
    MD5Lote(textos.data(), tamanhoTexto, textos.size(), digestos.data());
    for (std::int64_t i = 0; i < n; ++i) {
        const char* r = dados + i * c.tamanho;
        const char* armazenado = r + c.autenticacao.coluna - 1;
        const MD5Digesto& d = digestos[static_cast<std::size_t>(i)];
        std::string esperado;
        // A Destinatário record that matches the filler template must carry
        // kAutenticacaoCadastroEnchimento, compared over 32 bytes with exact case, instead of its
        // computed digest.
        if (c.tipo == TipoArquivo::Destinatario && c.EnchimentoCadastro(r)) {
            if (std::memcmp(armazenado, kAutenticacaoCadastroEnchimento.data(), 32) == 0) continue;
            esperado = std::string(kAutenticacaoCadastroEnchimento);
        } else if (ConfereHex(d, armazenado)) {
            continue;
        }
        saida.Registra(Verificacao::AutenticacaoRegistro, c.arquivo, [&] {
            return Ocorrencia{c.arquivo,
                              primeiro + i + 1,
                              c.Nota(r, primeiro + i),
                              Rotulo("AutenticacaoRegistro", c.autenticacao),
                              TextoCampo(r, c.autenticacao),
                              esperado.empty() ? MD5Hex(d) : esperado};
        });
    }
}

// The text the document digest is taken of: CnpjCpf, Numero, ValorTotal, BCICMS and ICMS (59
// characters), and in 2017 DataEmissao and CnpjEmitente after them (81).
std::size_t TextoDocumento(const char* r, bool regra2017, char* t) {
    // Text layout: CnpjCpf at 0-13, Numero at 14-22, the three 12-byte amounts at 23-58, then in
    // 2017 the date at 59-66 and CnpjEmitente at 67-80.
    std::memcpy(t, r + Mestre::CnpjCpf.coluna - 1, 14);
    std::memcpy(t + 14, r + Mestre::Numero.coluna - 1, 9);
    // A single 36-byte copy, so ValorTotal, BCICMS and ICMS must lie next to each other in the
    // record.
    std::memcpy(t + 23, r + Mestre::ValorTotal.coluna - 1, 36);  // ValorTotal, BCICMS, ICMS
    if (!regra2017) return 59;
    std::memcpy(t + 59, r + Mestre2017::DataEmissao.coluna - 1, 8);
    std::memcpy(t + 67, r + Mestre2017::CnpjEmitente.coluna - 1, 14);
    return 81;
}

// The stored document digest against the one of a reading of the fields: by the rule of 2017
// or the one before it, and with each leading "-" of the three amounts as written or read as "0"
// (false when none has one: that reading is the one as written).
bool ConfereLeitura(const char* r, bool regra2017, bool sinalComoZero) {
    // 81 bytes hold the longer 2017 text; the 59-byte text uses its first part.
    char texto[81];
    const std::size_t tamanho = TextoDocumento(r, regra2017, texto);
    if (sinalComoZero) {
        bool sinal = false;
        // 23, 35 and 47 are where each 12-byte amount begins in the text.
        for (const std::size_t coluna : {23, 35, 47}) {
            if (texto[coluna] != '-') continue;
            texto[coluna] = '0';
            sinal = true;
        }
        // With no "-" this reading equals the plain one, which the caller has already seen fail.
        if (!sinal) return false;
    }
    // Whatever reading was built is compared against the same stored AutenticacaoDocumento field.
    return ConfereHex(MD5Texto(std::string_view(texto, tamanho)),
                      r + Mestre::AutenticacaoDocumento.coluna - 1);
}

// What writers do that the stored digest may follow, said after it in a finding: one digests a
// negative amount without its "-"; one keeps the rule before 2017 for a document issued before
// 2017-01-01, though it writes the 2017 layout by the period.
std::string OutraLeitura(const char* r, bool regra2017) {
    const std::string sinal = "lendo o sinal \"-\" como \"0\"";
    // The sign reading is tried first, under the file's own rule.
    if (ConfereLeitura(r, regra2017, true)) return " — confere " + sinal;
    const std::string_view data(r + Mestre2017::DataEmissao.coluna - 1, 8);
    // The older rule is tried only under the 2017 rule for an all-digit date before 20170101; on 8
    // digits, string order is date order.
    if (!regra2017 || !SoDigitos(data.data(), 8) || data >= "20170101") return {};
    const std::string anterior =
        " — confere pela regra anterior a 2017 (59 caracteres, sem data de emissão e CNPJ do "
        "emitente)";
    // Under the older rule, the amounts as written first, then with each "-" read as "0".
    if (ConfereLeitura(r, false, false)) return anterior;
    if (ConfereLeitura(r, false, true)) return anterior + ", " + sinal;
    return {};
}

// AutenticacaoDocumento of every record of the block, as the layout composes it.
void ChecaAutenticacaoDocumento(const ContextoRegistros& c, const char* dados,
                                std::int64_t primeiro, std::int64_t n, Coletor& saida) {
    const bool regra2017 = c.leiaute.documento2017;
    // Each slot holds 81 bytes so that either rule fits. The text length depends only on
    // regra2017, so the last value serves the whole batch; ChecaRegistros calls this only with n >
    // 0.
    constexpr std::size_t kTexto = 81;
    std::vector<char> textos(static_cast<std::size_t>(n) * kTexto);
    std::vector<const char*> ponteiros(static_cast<std::size_t>(n));
    std::vector<MD5Digesto> digestos(static_cast<std::size_t>(n));
    std::size_t tamanho = 0;
    for (std::int64_t i = 0; i < n; ++i) {
        char* t = textos.data() + static_cast<std::size_t>(i) * kTexto;
        tamanho = TextoDocumento(dados + i * c.tamanho, regra2017, t);
        ponteiros[static_cast<std::size_t>(i)] = t;
    }
    MD5Lote(ponteiros.data(), tamanho, ponteiros.size(), digestos.data());
    const CampoDef campo = Mestre::AutenticacaoDocumento;
    for (std::int64_t i = 0; i < n; ++i) {
        const char* r = dados + i * c.tamanho;
        const MD5Digesto& d = digestos[static_cast<std::size_t>(i)];
        if (ConfereHex(d, r + campo.coluna - 1)) continue;
        saida.Registra(Verificacao::AutenticacaoDocumento, c.arquivo, [&] {
            return Ocorrencia{c.arquivo,
                              primeiro + i + 1,
                              c.Nota(r, primeiro + i),
                              Rotulo("AutenticacaoDocumento", campo),
                              TextoCampo(r, campo) + OutraLeitura(r, regra2017),
                              MD5Hex(d)};
        });
    }
}

}  // namespace

// One context per file: the layout, line size and record-digest column all come from the file type
// and version.
ContextoRegistros::ContextoRegistros(TipoArquivo t, std::string_view versao, std::int64_t primeira,
                                     std::int64_t ultima, DadosDoNome n)
    : tipo(t),
      arquivo(ArquivoDoTipo(t)),
      leiaute(LeiauteDe(versao)),
      tamanho(TamanhoLinha(t, versao)),
      autenticacao(CampoAutenticacaoRegistro(t, versao)),
      primeiraNota(primeira),
      ultimaNota(ultima),
      nome(std::move(n)) {
    // The extraction writes fillers in the layouts before 2017 only.
    if (t == TipoArquivo::Destinatario && versao != kVersao2017) {
        const std::string modelo = Enchimento(t, versao).Monta(std::string(tamanho, ' '));
        enchimento = modelo.substr(0, static_cast<std::size_t>(autenticacao.coluna - 1));
    }
}

bool ContextoRegistros::EnchimentoCadastro(const char* r) const {
    // An empty template, as in 2017 or any other file type, matches nothing.
    return !enchimento.empty() && std::memcmp(r, enchimento.data(), enchimento.size()) == 0;
}

std::string ContextoRegistros::Nota(const char* r, std::int64_t indice) const {
    CampoDef numero{};
    switch (tipo) {
        case TipoArquivo::Mestre:
            numero = Mestre::Numero;
            break;
        case TipoArquivo::Item:
            numero = Item::Numero;
            break;
        case TipoArquivo::Destinatario: {
            // Destinatário record n belongs to the document at the same position.
            const std::int64_t nota = primeiraNota + indice;
            return nota <= ultimaNota ? ZerosEsquerda(nota, 9) : std::string();
        }
    }
    const char* p = r + numero.coluna - 1;
    // Empty when the number field holds a non-digit.
    return SoDigitos(p, numero.largura) ? std::string(p, static_cast<std::size_t>(numero.largura))
                                        : std::string();
}

void ChecaRegistros(const ContextoRegistros& c, const char* dados, std::int64_t primeiro,
                    std::int64_t n, std::int64_t noLugar, Coletor& saida) {
    for (std::int64_t i = 0; i < n; ++i) {
        const char* r = dados + i * c.tamanho;
        // A record counts as aligned when it is the file's first, or when the two bytes before it
        // in this block are CR LF. The first record of a later block (i = 0, primeiro > 0) counts
        // as not aligned, since the bytes before it are not in this block.
        const bool alinhado = primeiro + i == 0 || (i > 0 && r[-2] == '\r' && r[-1] == '\n');
        // The line end is checked for every record, including those from noLugar on.
        ChecaLinha(c, r, primeiro + i, alinhado, saida);
        // Only the block's first noLugar records get field checks.
        if (i >= noLugar) continue;
        const LeiauteDiagnostico& l = c.leiaute;
        if (c.tipo == TipoArquivo::Mestre) {
            ChecaNumericos(c, l.faixasMestre, l.numericosMestre, r, primeiro + i, saida);
            ChecaData(c, r, primeiro + i, saida);
            ChecaNome(c, Verificacao::Emitente, "CnpjEmitente", l.cnpjEmitente, c.nome.cnpjEmitente,
                      "CNPJ do nome do arquivo", r, primeiro + i, saida);
            ChecaNome(c, Verificacao::Periodo, "AnoMesReferencia", l.periodoMestre, c.nome.periodo,
                      "período do nome do arquivo", r, primeiro + i, saida);
        } else if (c.tipo == TipoArquivo::Item) {
            ChecaNumericos(c, l.faixasItem, l.numericosItem, r, primeiro + i, saida);
            ChecaNome(c, Verificacao::Periodo, "AnoMesReferencia", l.periodoItem, c.nome.periodo,
                      "período do nome do arquivo", r, primeiro + i, saida);
        }
    }
    // Digests are checked in batches over the same first noLugar records.
    if (noLugar <= 0) return;
    ChecaAutenticacaoRegistro(c, dados, primeiro, noLugar, saida);
    // Only Mestre records carry a document digest.
    if (c.tipo == TipoArquivo::Mestre)
        ChecaAutenticacaoDocumento(c, dados, primeiro, noLugar, saida);
}

void ChecaLinhaIncompleta(const ContextoRegistros& c, std::int64_t quantidade, std::int64_t resto,
                          Coletor& saida) {
    // resto counts the bytes past the last whole record; zero means the file ends on a record
    // boundary.
    if (resto <= 0) return;
    saida.Registra(Verificacao::Linha, c.arquivo, [&] {
        // The partial line is numbered right after the last complete record, and no document
        // number is given.
        return Ocorrencia{c.arquivo,
                          quantidade + 1,
                          "",
                          Rotulo("Registro", CampoDef{1, c.tamanho}),
                          "última linha incompleta: " + std::to_string(resto) + " bytes",
                          std::to_string(c.tamanho) + " bytes terminados em CR LF"};
    });
}

}  // namespace triador
