#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace triador {

// The checks of a diagnosis, in the order they are shown. The last two read fields only the
// 2017 layout has.
enum class Verificacao {
    Linha,
    AutenticacaoRegistro,
    AutenticacaoDocumento,
    Numerico,
    Data,
    SequenciaNotas,
    ReferenciaItem,
    Itens,
    SomaNota,
    Cancelamento,
    Destinatario,
    UF,
    Emitente,
    Periodo,
};
inline constexpr int kVerificacoes = 14;

// The file a finding is in; Controle is the control record.
enum class ArquivoDiagnostico { Controle, Mestre, Item, Destinatario };
inline constexpr int kArquivosDiagnostico = 4;

struct DefinicaoVerificacao {
    const char* codigo;     // "SOMA_NOTA"
    const char* titulo;     // short Portuguese title
    const char* descricao;  // what is checked, and why where it is not obvious
};
const DefinicaoVerificacao& Definicao(Verificacao v);
// "Controle", "Mestre", "Item", "Destinatario": the names of the JSON output.
const char* NomeArquivo(ArquivoDiagnostico a);
// The same as the window, the text output and the CSV show them ("Destinatário").
const char* NomeArquivoExibido(ArquivoDiagnostico a);

// One record that breaks a rule.
struct Ocorrencia {
    ArquivoDiagnostico arquivo = ArquivoDiagnostico::Mestre;
    std::int64_t registro = 0;  // 1-based, as a user counts lines
    std::string nota;           // the 9-digit document number; empty when none applies
    std::string campo;          // field name and columns: "Valor (132-142)"
    std::string encontrado;     // UTF-8
    std::string esperado;
};

// At most this many findings are kept per check; the count is always exact.
inline constexpr std::size_t kOcorrenciasGuardadas = 1000;

struct ResultadoVerificacao {
    Verificacao verificacao = Verificacao::Linha;
    std::int64_t quantidade = 0;
    std::vector<Ocorrencia> ocorrencias;  // the first ones, by file and record
    std::string observacao;  // why (part of) the check could not run; empty when it ran whole
};

struct ResultadoDiagnostico {
    ResultadoDiagnostico();

    std::string nomeControle;  // what labels the set: its control file, or the data file given
    std::array<ResultadoVerificacao, kVerificacoes> verificacoes;

    std::int64_t Total() const;
    const ResultadoVerificacao& operator[](Verificacao v) const {
        return verificacoes[static_cast<std::size_t>(v)];
    }
};

}  // namespace triador
