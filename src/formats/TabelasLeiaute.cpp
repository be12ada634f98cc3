// The record tables of every layout, field by field.
#include "formats/TabelasLeiaute.h"

#include <array>

namespace triador {
namespace {

using T = TipoCampo;

// The columns every layout shares, then those of one layout.
template <std::size_t A, std::size_t B>
constexpr std::array<CampoLeiaute, A + B> Junta(const std::array<CampoLeiaute, A>& a,
                                                const std::array<CampoLeiaute, B>& b) {
    // Value-initialised, then filled: a's A fields go to slots 0..A-1 and b's to A..A+B-1, so
    // column order holds as long as b starts one column past where a ends.
    std::array<CampoLeiaute, A + B> r{};
    for (std::size_t i = 0; i < A; ++i) r[i] = a[i];
    // For example, the 21 shared Mestre fields end at column 209 and each Mestre tail starts at
    // 210, giving 23 fields for v_01, 24 for v_02 and 36 for 2017.
    for (std::size_t i = 0; i < B; ++i) r[A + i] = b[i];
    return r;
}

// Mestre columns 1-209 are the same in every layout.
constexpr auto kMestreComum = std::to_array<CampoLeiaute>({
    {"CnpjCpf", 1, 14, T::Codigo},
    {"IE", 15, 28},
    {"RazaoSocial", 29, 63},
    {"UF", 64, 65},
    {"ClasseConsumo", 66, 66, T::Codigo},
    {"TipoUtilizacao", 67, 67, T::Codigo},
    {"GrupoTensao", 68, 69, T::Codigo},
    {"NumeroReferencia", 70, 81},
    {"DataEmissao", 82, 89, T::Data},
    {"Modelo", 90, 91, T::Codigo},
    {"Serie", 92, 94},
    {"Numero", 95, 103, T::Inteiro},
    {"AutenticacaoDocumento", 104, 135, T::Autenticacao},
    {"ValorTotal", 136, 147, T::Valor, 2},
    {"BCICMS", 148, 159, T::Valor, 2},
    {"ICMS", 160, 171, T::Valor, 2},
    {"Isentas", 172, 183, T::Valor, 2},
    {"Outros", 184, 195, T::Valor, 2},
    {"Situacao", 196, 196},
    {"AnoMesReferencia", 197, 200, T::Codigo},
    {"ReferenciaItem", 201, 209, T::Inteiro},
});

// v_01 Mestre: 13 unnamed columns 210-222, then the 32-column digest 223-254, so the line has 254
// characters before CR LF and 256 bytes with it.
constexpr auto kMestre01 =
    Junta(kMestreComum, std::to_array<CampoLeiaute>({
                            {"Reservado_210_222", 210, 222},
                            {"AutenticacaoRegistro", 223, 254, T::Autenticacao},
                        }));

// v_02 puts NumeroTerminal (12 columns) before a 5-column reserve, pushing the digest to 227-258.
// That is four columns more than v_01, which gives the 260-byte lines.
constexpr auto kMestre02 =
    Junta(kMestreComum, std::to_array<CampoLeiaute>({
                            {"NumeroTerminal", 210, 221},
                            {"Reservado_222_226", 222, 226},
                            {"AutenticacaoRegistro", 227, 258, T::Autenticacao},
                        }));

// Each field's first column is one past the previous field's last. The tail runs 210-425, and the
// digest at 394-425 has Def() {394, 32}, the same as Mestre2017::AutenticacaoRegistro.
constexpr auto kMestre2017 =
    Junta(kMestreComum, std::to_array<CampoLeiaute>({
                            {"NumeroTerminal", 210, 221},
                            {"IndicadorCnpjCpf", 222, 222, T::Codigo},
                            {"TipoCliente", 223, 224, T::Codigo},
                            {"SubclasseConsumo", 225, 226, T::Codigo},
                            {"NumeroTerminalPrincipal", 227, 238},
                            {"CnpjEmitente", 239, 252, T::Codigo},
                            {"NumeroFatura", 253, 272},
                            {"ValorFatura", 273, 284, T::Valor, 2},
                            {"DataLeituraAnterior", 285, 292, T::Data},
                            {"DataLeituraAtual", 293, 300, T::Data},
                            {"ChaveAcesso", 301, 350},
                            {"DataAutorizacao", 351, 358, T::Data},
                            {"InformacoesAdicionais", 359, 388},
                            {"Brancos", 389, 393},
                            {"AutenticacaoRegistro", 394, 425, T::Autenticacao},
                        }));

// Item columns 1-109 are the same in every layout; after them the 2017 quantities widen and
// the amounts move two columns on.
constexpr auto kItemComum = std::to_array<CampoLeiaute>({
    {"CnpjCpf", 1, 14, T::Codigo},
    {"UF", 15, 16},
    {"ClasseConsumo", 17, 17, T::Codigo},
    {"TipoUtilizacao", 18, 18, T::Codigo},
    {"GrupoTensao", 19, 20, T::Codigo},
    {"DataEmissao", 21, 28, T::Data},
    {"Modelo", 29, 30, T::Codigo},
    {"Serie", 31, 33},
    {"Numero", 34, 42, T::Inteiro},
    {"CFOP", 43, 46, T::Codigo},
    {"Sequencia", 47, 49, T::Inteiro},
    {"CodigoItem", 50, 59},
    {"Descricao", 60, 99},
    {"ClassificacaoItem", 100, 103, T::Codigo},
    {"Unidade", 104, 109},
});

// Shared by v_01 and v_02, since the Item line is 254 characters in both. The seven amounts at
// 132-208 form 7 × 11 = 77 adjacent columns, one of the two spans SomaColunas accepts; the other
// is the Mestre's 5 × 12 = 60 at 136-195.
constexpr auto kItem0102 =
    Junta(kItemComum, std::to_array<CampoLeiaute>({
                          {"Reservado_110_120", 110, 120},
                          {"Reservado_121_131", 121, 131},
                          {"Valor", 132, 142, T::Valor, 2},
                          {"Descontos", 143, 153, T::Valor, 2},
                          {"Acrescimos", 154, 164, T::Valor, 2},
                          {"BCICMS", 165, 175, T::Valor, 2},
                          {"ICMS", 176, 186, T::Valor, 2},
                          {"Isentas", 187, 197, T::Valor, 2},
                          {"Outros", 198, 208, T::Valor, 2},
                          {"Aliquota", 209, 212, T::Quantidade, 2},
                          {"Situacao", 213, 213},
                          {"Reservado_214_217", 214, 217},
                          {"Reservado_218_222", 218, 222},
                          {"AutenticacaoRegistro", 223, 254, T::Autenticacao},
                      }));

// Two 12-column quantities replace the 22 reserved columns 110-131, so every later field moves two
// columns on: Valor at 132-142 becomes 134-144. Rates and the tariff are Quantidade with their own
// decimals; for example, TarifaAplicada's 11 columns carry 6 implied decimals.
constexpr auto kItem2017 =
    Junta(kItemComum, std::to_array<CampoLeiaute>({
                          {"QuantidadeContratada", 110, 121, T::Quantidade, 3},
                          {"QuantidadeMedida", 122, 133, T::Quantidade, 3},
                          {"Valor", 134, 144, T::Valor, 2},
                          {"Descontos", 145, 155, T::Valor, 2},
                          {"Acrescimos", 156, 166, T::Valor, 2},
                          {"BCICMS", 167, 177, T::Valor, 2},
                          {"ICMS", 178, 188, T::Valor, 2},
                          {"Isentas", 189, 199, T::Valor, 2},
                          {"Outros", 200, 210, T::Valor, 2},
                          {"Aliquota", 211, 214, T::Quantidade, 2},
                          {"Situacao", 215, 215},
                          {"AnoMesReferencia", 216, 219, T::Codigo},
                          {"NumeroContrato", 220, 234},
                          {"QuantidadeFaturada", 235, 246, T::Quantidade, 3},
                          {"TarifaAplicada", 247, 257, T::Quantidade, 6},
                          {"AliquotaPIS", 258, 263, T::Quantidade, 4},
                          {"PIS", 264, 274, T::Valor, 2},
                          {"AliquotaCOFINS", 275, 280, T::Quantidade, 4},
                          {"COFINS", 281, 291, T::Valor, 2},
                          {"IndicadorDescontoJudicial", 292, 292},
                          {"TipoIsencaoReducaoBC", 293, 294, T::Codigo},
                          {"Brancos", 295, 299},
                          {"AutenticacaoRegistro", 300, 331, T::Autenticacao},
                      }));

// Destinatário columns 1-183 are the same in every layout.
constexpr auto kDestinatarioComum = std::to_array<CampoLeiaute>({
    {"CnpjCpf", 1, 14, T::Codigo},
    {"IE", 15, 28},
    {"RazaoSocial", 29, 63},
    {"Logradouro", 64, 108},
    {"NumeroLogradouro", 109, 113, T::Codigo},
    {"Complemento", 114, 128},
    {"CEP", 129, 136, T::Codigo},
    {"Bairro", 137, 151},
    {"Municipio", 152, 181},
    {"UF", 182, 183},
});

// v_01 Destinatário: two reserved blocks, 184-193 and 194-222, fill the gap up to the digest at
// 223-254.
constexpr auto kDestinatario01 =
    Junta(kDestinatarioComum, std::to_array<CampoLeiaute>({
                                  {"Reservado_184_193", 184, 193},
                                  {"Reservado_194_222", 194, 222},
                                  {"AutenticacaoRegistro", 223, 254, T::Autenticacao},
                              }));

// v_02 Destinatário names columns 184-221 and keeps 222-226 reserved, so its digest sits at
// 227-258, the same as the v_02 Mestre.
constexpr auto kDestinatario02 =
    Junta(kDestinatarioComum, std::to_array<CampoLeiaute>({
                                  {"TelefoneContato", 184, 195},
                                  {"CodigoConsumidor", 196, 207},
                                  {"NumeroTerminal", 208, 219},
                                  {"UFTerminal", 220, 221},
                                  {"Reservado_222_226", 222, 226},
                                  {"AutenticacaoRegistro", 227, 258, T::Autenticacao},
                              }));

// Fills 222-250, then five blanks before the digest at 256-287, for the 287 characters of a 2017
// Destinatário line. The digest's Def(), {256, 32}, equals Destinatario2017::AutenticacaoRegistro.
constexpr auto kDestinatario2017 =
    Junta(kDestinatarioComum, std::to_array<CampoLeiaute>({
                                  {"TelefoneContato", 184, 195},
                                  {"CodigoConsumidor", 196, 207},
                                  {"NumeroTerminal", 208, 219},
                                  {"UFTerminal", 220, 221},
                                  {"DataEmissao", 222, 229, T::Data},
                                  {"Modelo", 230, 231, T::Codigo},
                                  {"Serie", 232, 234},
                                  {"Numero", 235, 243, T::Inteiro},
                                  {"CodigoMunicipio", 244, 250, T::Codigo},
                                  {"Brancos", 251, 255},
                                  {"AutenticacaoRegistro", 256, 287, T::Autenticacao},
                              }));

}  // namespace

// Maps the layout name to an index into per-type tables of spans. The spans view the
// namespace-scope constexpr arrays above, which have static storage, so a returned span stays
// valid for the whole run.
std::span<const CampoLeiaute> CamposDoLeiaute(TipoArquivo tipo, std::string_view versao) {
    // Exact comparison: "v_01" selects 0, "v_02" 1 and "2017" 2. Any other text, including a
    // blank-padded or upper-case name, yields -1.
    const int v = versao == kVersao01     ? 0
                  : versao == kVersao02   ? 1
                  : versao == kVersao2017 ? 2
                                          : -1;
    // An unknown layout gets an empty span, so the tables below are never indexed with -1.
    if (v < 0) return {};
    switch (tipo) {
        case TipoArquivo::Mestre: {
            // Function-local static, built once on first use with thread-safe initialisation, then
            // indexed by v.
            static const std::span<const CampoLeiaute> t[] = {kMestre01, kMestre02, kMestre2017};
            return t[v];
        }
        case TipoArquivo::Item: {
            // Indices 0 and 1 both point at kItem0102, because the Item line is the same under
            // v_01 and v_02.
            static const std::span<const CampoLeiaute> t[] = {kItem0102, kItem0102, kItem2017};
            return t[v];
        }
        case TipoArquivo::Destinatario: {
            static const std::span<const CampoLeiaute> t[] = {kDestinatario01, kDestinatario02,
                                                              kDestinatario2017};
            return t[v];
        }
    }
    // Reached only when tipo holds a value outside the three enumerators, for example one made by
    // a cast. Such a value gets an empty span, like an unknown layout.
    return {};
}

}  // namespace triador
