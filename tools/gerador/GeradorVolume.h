#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/Campos.h"

namespace triador::gerador {

// One invoice line. Amounts are centavos.
struct ItemGerado {
    std::int64_t valor = 10000;
    std::int64_t descontos = 0;
    std::int64_t acrescimos = 0;
    std::int64_t bcicms = 10000;
    std::int64_t icms = 1800;
    std::int64_t isentas = 0;
    std::int64_t outros = 0;
    int aliquota = 1800;
    bool cancelado = false;
    std::string descricao = "ASSINATURA MENSAL";
    std::string uf;  // empty: the document's UF
    // Empty: "0101" and "0000", or under 2017 "5258" (model 06) or "5307", and "0101".
    std::string cfop, classificacao;
};

// One invoice: its Mestre record, its Destinatário record and its Item records. The Mestre
// amounts are the sums of its lines that are not cancelled.
struct DocumentoGerado {
    std::string uf = "SP";
    bool cancelado = false;
    std::string modelo = "22";
    std::string serie = "001";
    std::string dataEmissao;  // empty: first day of the period
    std::string cnpjCpf = "12345678000195";
    std::string ie = "123456789012";
    std::string razaoSocial = "CLIENTE EXEMPLO LTDA";
    std::string numeroReferencia = "000000012345";
    std::string logradouro = "RUA DAS FLORES";
    std::string numeroLogradouro = "00100";
    std::string complemento = "SALA 1";
    std::string cep = "01001000";
    std::string bairro = "CENTRO";
    std::string municipio = "SAO PAULO";
    // Written in the 2017 layout only.
    std::string numeroTerminal = "1133334444";
    std::string codigoMunicipio = "3550308";  // IBGE
    std::vector<ItemGerado> itens = {ItemGerado{}};
};

struct OpcoesVolume {
    std::filesystem::path pasta;
    std::string versao = "v_02";  // "v_01", "v_02" or "2017"
    std::string periodo;          // AAMM; empty: "1207" for v_02, "1206" for v_01, "1701" for 2017
    std::string ufEmitente = "SP";
    std::string serie = "001";
    char status = 'N';
    std::string volume = "001";
    // Names and records of the 2017 layout: the issuer, the set's model (also each document's)
    // and the sequence of the file.
    std::string cnpjEmitente = "12345678000195";
    std::string modelo = "22";
    std::string sequencia = "01";
    std::string versaoValidador = "209";
    std::int64_t primeiroNumero = 1;
    std::string razaoEmitente =
        "EMPRESA DE TELECOMUNICA\xC7\xD5"
        "ES S\xC3O PAULO S.A.";
    // Documents, by 0-based index; the index also gives the document number.
    std::int64_t quantidade = 0;
    std::function<DocumentoGerado(std::int64_t)> documento;
};

struct VolumeGerado {
    std::filesystem::path controle, mestre, item, cadastro;
    std::string registro;  // the 797-character control record
};

// Writes the four files of a consistent set: record digests, file digests, totals, counts,
// control code and authentication digest all agree. The 2017 layout gets the three data files
// only (33-character names, digests by the 2017 rules): its control record is not written, and
// controle and registro stay empty.
VolumeGerado GeraVolume(const OpcoesVolume& opcoes);

// A set from a list of documents.
VolumeGerado GeraVolume(OpcoesVolume opcoes, std::vector<DocumentoGerado> documentos);

// Documents of the demo and benchmark sets: rotating UFs, several lines each, some cancelled.
// With negativos, some documents get a credit line with negative amounts, and some of those
// end with a negative total.
DocumentoGerado DocumentoVariado(std::int64_t indice, int itensPorDocumento,
                                 bool negativos = false);

// Editing a control record: write a field, then reseal (control code from the record's own
// digests when asked, then the closing authentication digest).
void Escreve(std::string& linha, CampoDef campo, std::string_view valor);
void SelaRegistro(std::string& registro, bool recalculaCodigo = false);
void GravaArquivo(const std::filesystem::path& caminho, std::string_view bytes);
void AlteraByte(const std::filesystem::path& caminho, std::int64_t posicao, char valor);

}  // namespace triador::gerador
