/*
 * Fixed UTF-8 texts printed on the delivery receipt page. These are the title and footer, the six
 * section headings A to F, the captions of the taxpayer, file and receipt fields, the sum captions
 * of the Mestre and Item files, and the agreement and origin paragraphs. Each is a constexpr view
 * over a string literal, so it lasts for the whole program and can be passed by value without
 * copying text. Nothing here computes; the arrays fix how many lines or captions each block
 * prints.
 */
#pragma once

#include <array>
#include <string_view>

// Labels and fixed texts of the delivery receipt page (UTF-8).
namespace triador::Rotulos {

// Page heading; kRodape below is the footer line.
constexpr std::string_view kTitulo = "Recibo de Entrega de Arquivo - Convênio ICMS 52/05";
constexpr std::string_view kRodape = "Recibo Triador v. 2.09";

// Section headings in page order, A through F; the lettering is part of each text.
constexpr std::string_view kSecaoA = "A. CONTRIBUINTE";
constexpr std::string_view kSecaoB = "B. ARQUIVO MESTRE DE DOCUMENTO FISCAL";
constexpr std::string_view kSecaoC = "C. ARQUIVO ITEM DE DOCUMENTO FISCAL";
constexpr std::string_view kSecaoD = "D. ARQUIVO DESTINATÁRIO DE DOCUMENTO FISCAL";
constexpr std::string_view kSecaoE = "E. TERMO DE ACORDO";
constexpr std::string_view kSecaoF = "F. RECEBIMENTO";

// Captions of the taxpayer fields in section A.
constexpr std::string_view kRazaoSocial = "Razão Social";
constexpr std::string_view kInscricaoEstadual = "Inscrição Estadual";
constexpr std::string_view kEndereco = "Endereço";
constexpr std::string_view kCnpj = "CNPJ";
constexpr std::string_view kBairro = "Bairro";
constexpr std::string_view kMunicipio = "Município";
constexpr std::string_view kCep = "CEP";
constexpr std::string_view kUF = "UF";

// Captions shared by the three file sections B, C and D.
constexpr std::string_view kQtdeRegistros = "Qtde de registros";
constexpr std::string_view kNomeArquivo = "Nome do Arquivo";
constexpr std::string_view kChave = "Chave de Codificação Digital do Arquivo";
constexpr std::string_view kStatus = "Status";
constexpr std::string_view kCanceladas = "Qtde de NF canceladas";
constexpr std::string_view kDataPrimeira = "Data emissão 1ª NF";
constexpr std::string_view kDataUltima = "Data emissão última NF";
constexpr std::string_view kNumeroPrimeira = "Número da 1ª NF";
constexpr std::string_view kNumeroUltima = "Número da última NF";

// Five Mestre sums, in the same order as the five Mestre captions of the summary totals: total,
// ICMS base, ICMS, exempt and other.
constexpr std::array<std::string_view, 5> kSomasMestre = {
    "Somatório do Valor Total", "Somatório do Valor da Base de Cálculo ICMS",
    "Somatório do Valor do ICMS", "Somatório de Operações Isentas e Não Tributadas",
    "Somatório de Outros Valores"};
// The sixth label is printed as the receipt has always printed it.
constexpr std::array<std::string_view, 7> kSomasItem = {
    "Somatório do Valor Total",
    "Somatório de Descontos e Redutores",
    "Somatório de Acréscimos e Despesas Acessórias",
    "Somatório do Valor da Base de Cálculo ICMS",
    "Somatório do Valor do ICMS",
    "Somatóro de Operações Isentas e Não Tributadas",
    "Somatório de Outros Valores"};

// Four elements, one per printed line of the agreement paragraph; adjacent literals are joined at
// compile time, so each element is still a single line.
constexpr std::array<std::string_view, 4> kTermo = {
    "A integridade das informações digitais contidas nos arquivos eletrônicos, relacionados "
    "neste recibo, é",
    "assegurada através da vinculação de Chave de Codificação Digital obtidas através do uso do "
    "algoritmo",
    "hash MD5 (Message Digest 5), de domínio público, que conhecemos e aceitamos,sem qualquer "
    "ressalvas,",
    "como meio válido de comprovação de integridade."};
// Captions of the receipt section F, including the signature and contact fields.
constexpr std::string_view kNome = "Nome";
constexpr std::string_view kData = "Data";
constexpr std::string_view kCargo = "Cargo";
constexpr std::string_view kAssinatura = "Assinatura";
constexpr std::string_view kTelefone = "Telefone";
constexpr std::string_view kEmail = "e-mail";

// Texts of the occurrence line, which reports consistent or inconsistent files.
constexpr std::string_view kOcorrencia = "Ocorrência:";
constexpr std::string_view kConsistentes = "arquivos consistentes";
constexpr std::string_view kInconsistentes = "arquivos inconsistentes";
// Three printed lines that lead into the list of source digests, each followed by one of the three
// file tags below.
constexpr std::array<std::string_view, 3> kOrigem = {
    "Os arquivos eletrônicos relacionados neste Recibo de Entrega",
    "foram extraídos de arquivos do Convênio ICMS 115/03 com as",
    "seguintes Chaves de Codificação Digital:"};
constexpr std::string_view kMestre = "(Mestre)";
constexpr std::string_view kItem = "(Item)";
constexpr std::string_view kDestinatario = "(Destinatário)";
// Captions under the place, date and stamp lines.
constexpr std::string_view kLocalData = "Local e Data";
constexpr std::string_view kAssinaturaCarimbo = "Assinatura e Carimbo";

}  // namespace triador::Rotulos
