#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/CampoNomeado.h"
#include "common/HorarioExecucao.h"
#include "formats/Arquivo.h"
#include "formats/Totais.h"

namespace triador {

// Status words of the main window's situation column.
inline constexpr const char* kSituacaoConsistente = "   consistente";
inline constexpr const char* kSituacaoInconsistente = " Inconsistente";
inline constexpr const char* kSituacaoNaoLocalizado = " não localizado";

// One display field of the validation window: its text and its red mark.
struct CampoValidacao {
    std::string texto;
    bool vermelho = false;
    bool operator==(const CampoValidacao&) const = default;
};

// The eighteen display fields of the validation window, by their names.
struct CamposValidacao {
    CampoValidacao EdMestreQtde, EdItemQtde, EdCadastroQtde;
    CampoValidacao EdHashMestre, EdHashItem, EdHashCadastro;
    CampoValidacao EdMestreVT, EdMestreBC, EdMestreICMS, EdMestreIsentas, EdMestreOutros;
    CampoValidacao EdItemV, EdItemD, EdItemA, EdItemBC, EdItemICMS, EdItemIsentas, EdItemOutros;

    // Every field with its name, grid order (counts, digests, sums).
    static std::span<const CampoNomeado<CamposValidacao, CampoValidacao>> Nomeados();
};

enum class Veredicto {
    Nenhum,
    VeredictoInconsistente,
    VeredictoControleDivergente,
    VeredictoConfirmado
};

// What one data file gave.
struct ArquivoValidado {
    bool encontrado = false;                   // named and present
    std::int64_t quantidade = 0;               // records counted; 0 when not counted
    std::string chave = std::string(32, ' ');  // computed digest; blanks when not computed
    std::string situacao;                      // empty, or one of the kSituacao words
    MarcaArquivo marca;                        // size and time of the file the digest read
};

struct ResultadoValidacao {
    ArquivoValidado mestre, item, cadastro;
    // Sums of the records not cancelled, in centavos.
    TotaisMestre<double> somaMestre;
    TotaisItem<double> somaItem;
    CamposValidacao campos;
    std::vector<std::string> ocorrencias;  // UTF-8, one finding per line, in the order found
    bool inconsistente = false;
    std::string controleInformado;  // receipt control number of the control record
    std::string controleCalculado;  // the same from the computed digests
    int inicio = 0, fim = 0;        // seconds since midnight
    Veredicto veredicto = Veredicto::Nenhum;
};

// "Confirmado", "Inconsistente", "ControleDivergente"; empty for Nenhum.
const char* NomeVeredicto(Veredicto v);

// The verdict dialog's text (UTF-8, CR line breaks); empty for Nenhum.
std::string TextoVeredicto(const ResultadoValidacao& r);

}  // namespace triador
