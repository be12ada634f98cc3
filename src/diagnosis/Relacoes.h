#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "diagnosis/ChecaRegistros.h"
#include "diagnosis/Coletor.h"
#include "diagnosis/Fluxo.h"
#include "formats/Arquivo.h"
#include "formats/Totais.h"

namespace triador {

// The positional relation between the three files, walked once in step: Mestre record n with
// Destinatário record n and with the Item records of its document. Checks the numbering of the
// documents, the item reference, the order and numbering of the lines, the sums of each
// document, cancelled documents, the recipient copy and the UFs.
class Relacoes {
  public:
    struct Arquivos {
        const ContextoRegistros& mestre;
        const ContextoRegistros& item;
        const ContextoRegistros& cadastro;
        Fluxo& fluxoMestre;
        Fluxo& fluxoItem;
        Fluxo& fluxoCadastro;
        std::filesystem::path caminhoItem;  // read by position when a reference leaves the order
        bool controle;  // the last document is the control record's; else the Mestre file's last
    };
    Relacoes(Arquivos arquivos, const Separadores& sep, Coletor& saida);
    void Executa();

  private:
    // One Mestre amount summed over its lines. A sum with a field that is not a number is left
    // out.
    struct SomaLinhas {
        std::int64_t valor = 0;
        bool valido = true;
    };
    // The five Mestre amounts against its lines: ValorTotal (net line values), BCICMS, ICMS,
    // Isentas, Outros.
    struct Somas {
        TotaisMestre<SomaLinhas> totais;
        std::int64_t linhas = 0;
    };
    struct Documento {
        const char* m;
        std::int64_t indice;
        std::int64_t numero;
        std::string nota;
        bool cancelado;
        Somas somas;
    };

    void Sequencia(const Documento& d);
    void Cadastro(const Documento& d);
    void ItensDoDocumento(Documento& d);
    void Linha(Documento& d, const char* item, std::int64_t indice);
    void Referencia(Documento& d, std::int64_t primeiraLinha);
    std::string ItemPorPosicao(std::int64_t indice);
    void LinhasPorPosicao(Documento& d, std::int64_t inicio);
    void SomaNota(const Documento& d);
    void ForaDaOrdem(const char* item, std::int64_t indice, std::int64_t numero);
    void NumeracaoItem(const char* item, std::int64_t indice, std::int64_t numero);
    void UltimaNota(std::int64_t quantidadeMestre);
    void Finais(std::int64_t quantidadeMestre);
    std::int64_t NumeroItem(const char* item) const;

    Arquivos a_;
    const Separadores& sep_;
    Coletor& saida_;
    std::int64_t primeira_ = 0, ultima_ = 0;
    std::int64_t cursor_ = 0;  // next Item record in file order
    std::int64_t numeroAnterior_ = -2, sequenciaEsperada_ = 0;
    // A record out of place met in the file: the checks over it stop there.
    bool itemParado_ = false, cadastroParado_ = false;
    std::unique_ptr<ArquivoLeitura> itemPorPosicao_;
};

}  // namespace triador
