#include "diagnosis/Relacoes.h"

#include "diagnosis/CamposDiagnostico.h"
#include "formats/RegistroControle.h"
#include "formats/Registros.h"

namespace triador {
namespace {

constexpr ArquivoDiagnostico kMestre = ArquivoDiagnostico::Mestre;
constexpr ArquivoDiagnostico kItem = ArquivoDiagnostico::Item;
constexpr ArquivoDiagnostico kCadastro = ArquivoDiagnostico::Destinatario;

std::string_view Texto(const char* linha, CampoDef c) {
    return std::string_view(linha + c.coluna - 1, static_cast<std::size_t>(c.largura));
}

std::string Nove(std::int64_t n) { return ZerosEsquerda(n, 9); }

}  // namespace

Relacoes::Relacoes(Arquivos arquivos, const Separadores& sep, Coletor& saida)
    : a_(std::move(arquivos)),
      sep_(sep),
      saida_(saida),
      primeira_(a_.mestre.primeiraNota),
      ultima_(a_.mestre.ultimaNota) {}

std::int64_t Relacoes::NumeroItem(const char* item) const {
    std::int64_t n = -1;
    LeInteiro(item, Item::Numero, n);
    return n;
}

void Relacoes::Executa() {
    const std::int64_t quantidade = a_.fluxoMestre.Quantidade();
    for (std::int64_t n = 0; n < quantidade; ++n) {
        Documento d{a_.fluxoMestre.Registro(n), n, -1, "", false, {}};
        if (a_.fluxoMestre.ForaDeLugar(n)) return;  // every check here reads the Mestre record
        if (LeInteiro(d.m, Mestre::Numero, d.numero))
            d.nota = std::string(d.m + Mestre::Numero.coluna - 1, 9);
        d.cancelado = Cancelado(std::string_view(d.m, Mestre::Situacao.coluna), Mestre::Situacao);
        Sequencia(d);
        // A number out of sequence whose place holds the expected document's lines (or that is
        // no number) matches them by the expected number, so one bad field gives one finding.
        const std::int64_t esperado = primeira_ + n;
        if (d.numero != esperado) {
            const char* proximo = itemParado_ ? nullptr : a_.fluxoItem.Registro(cursor_);
            if (d.numero < 0 ||
                (proximo && !a_.fluxoItem.ForaDeLugar(cursor_) && NumeroItem(proximo) == esperado))
                d.numero = esperado;
        }
        Cadastro(d);
        if (!itemParado_) ItensDoDocumento(d);
        if (!itemParado_) SomaNota(d);
    }
    Finais(quantidade);
}

// Mestre record n holds document F + n − 1.
void Relacoes::Sequencia(const Documento& d) {
    const std::int64_t esperado = primeira_ + d.indice;
    if (d.numero == esperado) return;
    saida_.Registra(Verificacao::SequenciaNotas, kMestre, [&] {
        return Ocorrencia{kMestre,
                          d.indice + 1,
                          d.nota,
                          Rotulo("Numero", Mestre::Numero),
                          TextoCampo(d.m, Mestre::Numero),
                          Nove(esperado)};
    });
}

// Destinatário record n repeats the identity of Mestre record n and its UF.
void Relacoes::Cadastro(const Documento& d) {
    if (cadastroParado_) return;
    const char* c = a_.fluxoCadastro.Registro(d.indice);
    if (c && a_.fluxoCadastro.ForaDeLugar(d.indice)) {
        cadastroParado_ = true;
        return;
    }
    if (!c) {
        saida_.Registra(Verificacao::Destinatario, kMestre, [&] {
            return Ocorrencia{kMestre,
                              d.indice + 1,
                              d.nota,
                              "Registro",
                              "sem registro Destinatário na mesma posição",
                              "registro Destinatário " + std::to_string(d.indice + 1)};
        });
        return;
    }
    for (const CampoRepetido& campo : a_.cadastro.leiaute.repetidos) {
        if (Texto(c, campo.destinatario) == Texto(d.m, campo.mestre)) continue;
        saida_.Registra(Verificacao::Destinatario, kCadastro, [&] {
            return Ocorrencia{kCadastro,
                              d.indice + 1,
                              d.nota,
                              Rotulo(campo.nome, campo.destinatario),
                              TextoCampo(c, campo.destinatario),
                              TextoCampo(d.m, campo.mestre)};
        });
    }
    // A filler carries no UF; it is accepted as it is.
    if (a_.cadastro.EnchimentoCadastro(c)) return;
    if (std::string_view(c + Destinatario::UF.coluna - 1, 2) ==
        std::string_view(d.m + Mestre::UF.coluna - 1, 2))
        return;
    saida_.Registra(Verificacao::UF, kCadastro, [&] {
        return Ocorrencia{kCadastro,
                          d.indice + 1,
                          d.nota,
                          Rotulo("UF", Destinatario::UF),
                          TextoCampo(c, Destinatario::UF),
                          TextoCampo(d.m, Mestre::UF) + " (UF do Mestre)"};
    });
}

// Takes the Item records in file order up to the end of this document's lines. Records of an
// earlier document, or of none, met on the way are out of order. A record out of place stops
// every check over the Item file, this document's included.
void Relacoes::ItensDoDocumento(Documento& d) {
    std::int64_t primeiraLinha = -1;
    const std::int64_t quantidade = a_.fluxoItem.Quantidade();
    while (cursor_ < quantidade) {
        const char* item = a_.fluxoItem.Registro(cursor_);
        if (a_.fluxoItem.ForaDeLugar(cursor_)) {
            itemParado_ = true;
            return;
        }
        const std::int64_t numero = NumeroItem(item);
        if (numero == d.numero) {
            if (primeiraLinha < 0) primeiraLinha = cursor_;
            NumeracaoItem(item, cursor_, numero);
            Linha(d, item, cursor_);
            ++cursor_;
            continue;
        }
        if (primeiraLinha >= 0) break;                      // its lines ended
        if (numero > d.numero && numero <= ultima_) break;  // a later document's lines
        ForaDaOrdem(item, cursor_, numero);
        ++cursor_;
    }
    Referencia(d, primeiraLinha);
}

// One line of the document: its amounts, its status against the document's, its UF.
void Relacoes::Linha(Documento& d, const char* item, std::int64_t indice) {
    ++d.somas.linhas;
    const LeiauteDiagnostico& l = a_.item.leiaute;
    const bool cancelada = item[l.situacaoItem.coluna - 1] == 'S';
    if (!cancelada) {
        using Totais = TotaisMestre<SomaLinhas>;
        using Campos = TotaisItem<CampoDef>;
        // The other amounts are the line fields of the same name.
        static constexpr std::pair<SomaLinhas Totais::*, CampoDef Campos::*> kValoresLinha[] = {
            {&Totais::BCICMS, &Campos::BCICMS},
            {&Totais::ICMS, &Campos::ICMS},
            {&Totais::Isentas, &Campos::Isentas},
            {&Totais::Outros, &Campos::Outros}};
        Totais& t = d.somas.totais;
        const Campos& campos = l.valoresItem;
        std::int64_t v, desc, acr;
        if (LeValor(item, campos.Valor, v) && LeValor(item, campos.Descontos, desc) &&
            LeValor(item, campos.Acrescimos, acr))
            t.ValorTotal.valor += v - desc + acr;
        else
            t.ValorTotal.valido = false;
        for (const auto& [membro, campo] : kValoresLinha) {
            if (LeValor(item, campos.*campo, v))
                (t.*membro).valor += v;
            else
                (t.*membro).valido = false;
        }
    }
    if (d.cancelado && !cancelada) {
        saida_.Registra(Verificacao::Cancelamento, kItem, [&] {
            return Ocorrencia{kItem,
                              indice + 1,
                              d.nota,
                              Rotulo("Situacao", l.situacaoItem),
                              TextoCampo(item, l.situacaoItem),
                              "S (a nota está cancelada)"};
        });
    }
    if (std::string_view(item + Item::UF.coluna - 1, 2) !=
        std::string_view(d.m + Mestre::UF.coluna - 1, 2)) {
        saida_.Registra(Verificacao::UF, kItem, [&] {
            return Ocorrencia{kItem,
                              indice + 1,
                              d.nota,
                              Rotulo("UF", Item::UF),
                              TextoCampo(item, Item::UF),
                              TextoCampo(d.m, Mestre::UF) + " (UF do Mestre)"};
        });
    }
}

// Sequencia runs 1, 2, 3 … over each run of records of one document number.
void Relacoes::NumeracaoItem(const char* item, std::int64_t indice, std::int64_t numero) {
    sequenciaEsperada_ = numero == numeroAnterior_ && numero >= 0 ? sequenciaEsperada_ + 1 : 1;
    numeroAnterior_ = numero;
    std::int64_t sequencia;
    if (!LeInteiro(item, Item::Sequencia, sequencia) || sequencia == sequenciaEsperada_) return;
    saida_.Registra(Verificacao::Itens, kItem, [&] {
        return Ocorrencia{kItem,
                          indice + 1,
                          numero >= 0 ? Nove(numero) : "",
                          Rotulo("Sequencia", Item::Sequencia),
                          TextoCampo(item, Item::Sequencia),
                          ZerosEsquerda(sequenciaEsperada_, 3)};
    });
}

// A line out of place: its numbering is not checked, the run it is in is broken already.
void Relacoes::ForaDaOrdem(const char* item, std::int64_t indice, std::int64_t numero) {
    numeroAnterior_ = -2;
    const bool deNota = numero >= primeira_ && numero <= ultima_;
    saida_.Registra(Verificacao::Itens, kItem, [&] {
        Ocorrencia o{kItem,
                     indice + 1,
                     deNota ? Nove(numero) : "",
                     Rotulo("Numero", Item::Numero),
                     TextoCampo(item, Item::Numero),
                     ""};
        if (deNota) {
            o.encontrado += " (fora da ordem das notas ou longe das demais linhas da nota)";
            o.esperado = "linhas da nota " + Nove(numero) + " juntas, na ordem das notas";
        } else {
            o.esperado = "número de nota do Mestre, de " + Nove(primeira_) + " a " + Nove(ultima_);
        }
        return o;
    });
}

// ReferenciaItem points at an Item record of the document. Where its lines are not in file
// order, the reference alone finds them, as the lookup does.
void Relacoes::Referencia(Documento& d, std::int64_t primeiraLinha) {
    std::int64_t ref = -1;
    LeInteiro(d.m, Mestre::ReferenciaItem, ref);
    if (primeiraLinha >= 0 && ref == primeiraLinha + 1) return;
    bool aponta = false;
    if (ref >= 1 && ref <= a_.fluxoItem.Quantidade()) {
        const std::string linha = ItemPorPosicao(ref - 1);
        aponta = !linha.empty() && NumeroItem(linha.data()) == d.numero;
    }
    if (aponta && primeiraLinha < 0) LinhasPorPosicao(d, ref - 1);
    if (aponta) return;
    saida_.Registra(Verificacao::ReferenciaItem, kMestre, [&] {
        return Ocorrencia{kMestre,
                          d.indice + 1,
                          d.nota,
                          Rotulo("ReferenciaItem", Mestre::ReferenciaItem),
                          TextoCampo(d.m, Mestre::ReferenciaItem),
                          primeiraLinha >= 0 ? Nove(primeiraLinha + 1)
                                             : "registro Item da nota (a nota não tem itens)"};
    });
}

// Item record `indice` read by position; empty when it is not a whole record in place.
std::string Relacoes::ItemPorPosicao(std::int64_t indice) {
    if (a_.fluxoItem.ForaDeLugar(indice)) return {};
    if (!itemPorPosicao_) itemPorPosicao_ = std::make_unique<ArquivoLeitura>(a_.caminhoItem);
    const auto tamanho = static_cast<std::size_t>(a_.item.tamanho);
    std::string linha(tamanho, '\0');
    if (itemPorPosicao_->LeEm(indice * a_.item.tamanho, linha.data(), tamanho) < tamanho ||
        !FimNoLugar(a_.item, linha.data()))
        return {};
    return linha;
}

// The lines the reference points at, read by position.
void Relacoes::LinhasPorPosicao(Documento& d, std::int64_t inicio) {
    for (std::int64_t j = inicio; j < a_.fluxoItem.Quantidade(); ++j) {
        const std::string linha = ItemPorPosicao(j);
        if (linha.empty() || NumeroItem(linha.data()) != d.numero) break;
        Linha(d, linha.data(), j);
    }
}

void Relacoes::SomaNota(const Documento& d) {
    if (d.cancelado || d.somas.linhas == 0) return;
    for (const auto& c : TotaisMestre<SomaLinhas>::kCampos) {
        const SomaLinhas& soma = d.somas.totais.*c.membro;
        std::int64_t total;
        if (!soma.valido || !LeValor(d.m, c.registro, total)) continue;
        if (total == soma.valor) continue;
        saida_.Registra(Verificacao::SomaNota, kMestre, [&] {
            return Ocorrencia{kMestre,
                              d.indice + 1,
                              d.nota,
                              Rotulo(c.nome, c.registro),
                              FormataNumero(total, 2, sep_),
                              FormataNumero(soma.valor, 2, sep_) + " (soma dos itens)"};
        });
    }
}

// The last document's number against the control record's.
void Relacoes::UltimaNota(std::int64_t quantidadeMestre) {
    if (quantidadeMestre > 0) {
        const char* m = a_.fluxoMestre.Registro(quantidadeMestre - 1);
        std::int64_t numero = -1;
        if (!LeInteiro(m, Mestre::Numero, numero) || numero != ultima_) {
            saida_.Registra(Verificacao::SequenciaNotas, kMestre, [&] {
                return Ocorrencia{kMestre,
                                  quantidadeMestre,
                                  numero >= 0 ? Nove(numero) : "",
                                  Rotulo("Numero", Mestre::Numero),
                                  TextoCampo(m, Mestre::Numero),
                                  Nove(ultima_) + " (última nota do controle)"};
            });
        }
        return;
    }
    saida_.Registra(Verificacao::SequenciaNotas, ArquivoDiagnostico::Controle, [&] {
        return Ocorrencia{ArquivoDiagnostico::Controle,
                          1,
                          "",
                          Rotulo("Número da última nota", Controle::NumeroUltima),
                          Nove(ultima_),
                          "nenhuma nota: o arquivo Mestre não tem registros"};
    });
}

// What is left after the last document: its number against the control record (when there
// is one), Destinatário records without a Mestre record, Item records after the last
// document's lines.
void Relacoes::Finais(std::int64_t quantidadeMestre) {
    if (a_.controle) UltimaNota(quantidadeMestre);
    for (std::int64_t n = quantidadeMestre; !cadastroParado_ && n < a_.fluxoCadastro.Quantidade();
         ++n) {
        a_.fluxoCadastro.Registro(n);
        if (a_.fluxoCadastro.ForaDeLugar(n)) break;
        saida_.Registra(Verificacao::Destinatario, kCadastro, [&] {
            return Ocorrencia{
                kCadastro,
                n + 1,
                "",
                "Registro",
                "sem registro Mestre na mesma posição",
                "tantos registros quantos o Mestre (" + std::to_string(quantidadeMestre) + ")"};
        });
    }
    for (; !itemParado_ && cursor_ < a_.fluxoItem.Quantidade(); ++cursor_) {
        const char* item = a_.fluxoItem.Registro(cursor_);
        if (a_.fluxoItem.ForaDeLugar(cursor_)) break;
        ForaDaOrdem(item, cursor_, NumeroItem(item));
    }
}

}  // namespace triador
