/*
 * Holds the fixed texts of each check and the names of the files, and sets up an empty result.
 * kDefinicoes is indexed by the Verificacao value, so its rows must stay in the enum's order, with
 * kVerificacoes of them; Definicao reads it by that index. The ResultadoDiagnostico constructor
 * tags each slot with its check, so verificacoes[i] always belongs to Verificacao i, which
 * operator[] relies on.
 */
#include "diagnosis/ResultadoDiagnostico.h"

namespace triador {
namespace {

// The array is sized by kVerificacoes. A row left out would still compile and leave null texts in
// the last slot. A row out of order would give one check another check's code, title and
// description.
constexpr DefinicaoVerificacao kDefinicoes[kVerificacoes] = {
    {"LINHA", "Fim de linha CR LF",
     "Todo registro termina em CR LF nos dois últimos bytes, sem CR nem LF antes deles, e o "
     "arquivo não tem última linha incompleta."},
    {"AUTENTICACAO_REGISTRO", "Autenticação digital do registro",
     "O código de autenticação digital de cada registro Mestre, Item e Destinatário confere "
     "com o MD5 das colunas que o precedem."},
    {"AUTENTICACAO_DOCUMENTO", "Autenticação digital do documento fiscal",
     "O código de autenticação digital do documento fiscal de cada registro Mestre confere, "
     "calculado sobre os campos como estão escritos (o valor negativo com o seu \"-\"); no "
     "leiaute 2017, com a data de emissão e o CNPJ do emitente depois dos valores. Quando não "
     "confere, diz se confere lendo o sinal \"-\" como \"0\" ou, no leiaute 2017 e em nota "
     "emitida antes de 2017, pela regra anterior."},
    {"NUMERICO", "Campos numéricos",
     "Número da nota, referência ao item, número do item, alíquota e data de emissão contêm "
     "somente dígitos; os valores também, ou um \"-\" na primeira coluna seguido de dígitos "
     "(valor negativo). No leiaute 2017, também as alíquotas de PIS e COFINS, e entre os "
     "valores o da fatura, o PIS e a COFINS."},
    {"DATA", "Data de emissão", "A data de emissão é uma data existente no calendário."},
    {"SEQUENCIA_NOTAS", "Sequência dos números das notas",
     "O registro Mestre n contém a nota inicial do controle + n − 1, e a última é a nota "
     "final do controle. Sem arquivo de controle, a nota inicial é a do primeiro registro "
     "Mestre."},
    {"REFERENCIA_ITEM", "Referência ao primeiro item",
     "A referência ao item do Mestre aponta um registro Item da mesma nota; nota sem itens "
     "também é apontada aqui."},
    {"ITENS", "Ordem e numeração dos itens",
     "Os itens seguem a ordem das notas, os de cada nota são consecutivos, todo item pertence "
     "a uma nota, e o número do item corre 1, 2, 3 … em cada nota."},
    {"SOMA_NOTA", "Soma dos itens da nota",
     "Em cada nota não cancelada, os itens não cancelados somam o valor total (valor − "
     "descontos + acréscimos), a base de cálculo, o ICMS, as isentas e os outros do Mestre."},
    {"CANCELAMENTO", "Itens de nota cancelada",
     "Uma nota cancelada tem somente itens cancelados; do contrário seus itens entram nas "
     "somas e a nota não."},
    {"DESTINATARIO", "Destinatário igual ao Mestre",
     "O registro Destinatário n repete CNPJ/CPF, IE e razão social (colunas 1-63) do registro "
     "Mestre n; no leiaute 2017, também data de emissão, modelo, série e número da nota "
     "(colunas 222-243)."},
    {"UF", "UF do Mestre, Item e Destinatário",
     "A UF dos itens e do destinatário de cada nota é a UF do Mestre. A extração separa cada "
     "arquivo pela sua própria UF: uma diferença torna inconsistentes todos os conjuntos "
     "extraídos."},
    {"EMITENTE", "CNPJ do emitente",
     "No leiaute 2017, o CNPJ do emitente de cada registro Mestre é o do nome do arquivo "
     "(caracteres 3 a 16)."},
    {"PERIODO", "Período de referência",
     "No leiaute 2017, o ano e mês de referência de cada registro Mestre e Item é o período do "
     "nome do arquivo (caracteres 22 a 25, AAMM)."},
};

}  // namespace

// There is no bounds check here: v must be one of the enum's values.
const DefinicaoVerificacao& Definicao(Verificacao v) {
    return kDefinicoes[static_cast<std::size_t>(v)];
}

// Destinatario breaks out of the switch to the final return, and so does any value outside the
// enum, so a name is always returned.
const char* NomeArquivo(ArquivoDiagnostico a) {
    switch (a) {
        case ArquivoDiagnostico::Controle:
            return "Controle";
        case ArquivoDiagnostico::Mestre:
            return "Mestre";
        case ArquivoDiagnostico::Item:
            return "Item";
        case ArquivoDiagnostico::Destinatario:
            break;
    }
    return "Destinatario";
}

// Only Destinatario differs, gaining its accent; every other file uses the same name as in
// NomeArquivo.
const char* NomeArquivoExibido(ArquivoDiagnostico a) {
    return a == ArquivoDiagnostico::Destinatario ? "Destinatário" : NomeArquivo(a);
}

ResultadoDiagnostico::ResultadoDiagnostico() {
    // Without this loop every slot would keep the default Verificacao::Linha, and slot i would not
    // name its own check.
    for (int i = 0; i < kVerificacoes; ++i)
        verificacoes[static_cast<std::size_t>(i)].verificacao = static_cast<Verificacao>(i);
}

// Counts every finding of every check, not only the kept ones, because quantidade is exact.
std::int64_t ResultadoDiagnostico::Total() const {
    std::int64_t total = 0;
    for (const ResultadoVerificacao& v : verificacoes) total += v.quantidade;
    return total;
}

}  // namespace triador
