#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/Resultado.h"
#include "formats/Campos.h"

namespace triador {

// One file block of the receipt (Mestre, Item or Destinatário). Texts are UTF-8, already in
// their printed form; an absent block (blank first column of its file name) keeps them empty.
struct BlocoRecibo {
    bool presente = false;
    std::string quantidade;  // FormataQuantidade
    std::string nome;        // as stored
    std::string status;      // as stored
    std::string chave;       // grouped digest
    // Mestre and Item only.
    std::string canceladas;
    std::string dataPrimeira, dataUltima;
    std::string numeroPrimeira, numeroUltima;
    std::vector<std::string> somas;  // FormataValor, in the order of TotaisMestre / TotaisItem
};

// Every text the delivery receipt prints, taken from the extraction control file alone.
struct TextosRecibo {
    // Taxpayer, as stored (trailing blanks kept).
    std::string razaoSocial, inscricaoEstadual, endereco, cnpj, bairro, municipio, cep, uf;
    // Responsible person.
    std::string nome, cargo, telefone, email;
    BlocoRecibo mestre, item, cadastro;
    // Origin line: grouped digests of the source set and the UF of the extraction.
    std::string chaveMestreOrigem, chaveItemOrigem, chaveCadastroOrigem;
    std::string ufExtracao;
    std::string conjunto;  // the extracted set's control file name as the extraction gave it
    std::string cabecalho1, cabecalho2;  // state government and finance secretariat
    std::string controle;                // "Controle: ABC.DEF-2.09"
};

// The texts of a receipt, or the message that refused the file (in an error box).
using LeituraRecibo = Resultado<TextosRecibo>;

// Reads and checks an extraction control file: its size, the validator version, the control
// code and the record's closing authentication digest, in this order. A file that cannot be
// read (ErroArquivo) or a count or amount of a present block that is not a number
// (ErroConversao, naming the file, record 1 and the field's columns) is its failure.
LeituraRecibo LeReciboEntrega(const std::filesystem::path& caminho, const Separadores& sep);
// The same checks and texts over the file's bytes; a field that is not a number raises, naming
// the file by `nome`, record 1 and the field's columns.
LeituraRecibo MontaTextosRecibo(std::string_view arquivo, std::string_view nome,
                                const Separadores& sep);

// The two header lines of a state, by the UF of the extraction (case-sensitive); five blanks
// each for an unknown UF.
std::pair<std::string, std::string> CabecalhoUF(std::string_view uf);

// Refusal messages.
std::string MensagemTamanhoRecibo();
std::string MensagemVersaoRecibo(std::string_view versao);

}  // namespace triador
