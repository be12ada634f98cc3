#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/Campos.h"

namespace triador {

// The sums of amount fields that lie side by side in a record (the five of the Mestre, the
// seven of the Item), added digit column by digit column: a record whose amount columns are all
// digits costs a few vector instructions, and the sums are exact. A record with any other
// character (a "-", a blank) is left to the caller.
class SomaColunas {
  public:
    static constexpr std::size_t kCampos = 7;

    // Off (Acumula always false) unless the fields, at most kCampos, lie side by side over 60
    // or 77 columns.
    explicit SomaColunas(std::span<const CampoDef> campos);

    // Adds the record's amount digits; false, and nothing added, when one of them is not a digit.
    bool Acumula(const char* registro) {
        if (!acumula_ || !acumula_(registro + inicio_, parcial_)) return false;
        if (++pendentes_ == kAntesDeDescarregar) Descarrega();
        return true;
    }
    // The sum of field k over the records added, in the field's units.
    unsigned __int128 Soma(std::size_t k);

  private:
    static constexpr int kAntesDeDescarregar = 7000;  // 7000 × 9 fits in 16 bits
    static constexpr std::size_t kColunas = 80;
    void Descarrega();

    bool (*acumula_)(const char*, std::uint16_t*) = nullptr;
    std::size_t inicio_ = 0;
    std::size_t campos_ = 0;
    int larguras_[kCampos] = {};
    int pendentes_ = 0;
    std::uint16_t parcial_[kColunas] = {};
    std::uint64_t total_[kColunas] = {};
};

}  // namespace triador
