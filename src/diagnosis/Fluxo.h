#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <stop_token>
#include <vector>

#include "diagnosis/ChecaRegistros.h"
#include "diagnosis/Coletor.h"
#include "diagnosis/Oficina.h"
#include "formats/Arquivo.h"

namespace triador {

// The whole records of one data file, read once from start to end in blocks; a stop request
// raises ExecucaoCancelada before the next block. Each block is
// checked record by record on either core as soon as it is read, while the caller walks the
// records in order; its findings join `destino` in file order. Memory holds a few blocks.
class Fluxo {
  public:
    // A file that does not exist gives no records.
    Fluxo(const ContextoRegistros& contexto, const std::filesystem::path& caminho, bool existe,
          Oficina& oficina, Coletor& destino, std::stop_token parar,
          std::function<void(std::int64_t)> lidos);
    ~Fluxo();

    std::int64_t Quantidade() const { return quantidade_; }
    std::int64_t Resto() const { return resto_; }  // bytes of an incomplete last line
    // Record `indice` (0-based), valid until a later record is asked for; indices only grow.
    const char* Registro(std::int64_t indice);
    // Reads and checks the records not asked for yet, and merges every block.
    void Conclui();
    // The record was read and it, or one before it, does not end in CR LF: from the first such
    // record on the fields are out of their columns, and only line ends are checked.
    bool ForaDeLugar(std::int64_t indice) const { return indice >= corte_; }
    // That first record (0-based), or Quantidade() when every record ends in place; known after
    // Conclui.
    std::int64_t Corte() const { return corte_; }

  private:
    struct Bloco {
        explicit Bloco(const Coletor* principal) : achados(principal) {}
        std::vector<char> dados;
        std::int64_t primeiro = 0, n = 0, noLugar = 0;
        Coletor achados;
        std::exception_ptr falha;
        std::atomic<bool> pronto{false};
    };
    void Carrega();
    void Retira();

    const ContextoRegistros& contexto_;
    std::unique_ptr<ArquivoLeitura> arquivo_;
    Oficina& oficina_;
    Coletor& destino_;
    std::stop_token parar_;
    std::function<void(std::int64_t)> lidos_;
    std::int64_t quantidade_ = 0, resto_ = 0, proximo_ = 0, corte_ = 0;
    std::deque<std::unique_ptr<Bloco>> vivos_;
    std::vector<std::unique_ptr<Bloco>> livres_;
};

}  // namespace triador
