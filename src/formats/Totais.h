#pragma once

#include <array>
#include <stdexcept>

#include "formats/Campos.h"
#include "formats/RegistroControle.h"
#include "formats/Registros.h"

namespace triador {

// The five amounts of the Mestre file: of one record, summed over records, or as the control
// record states them. T is whatever each amount is held as (centavos, text, ...).
template <class T>
struct TotaisMestre {
    T ValorTotal{}, BCICMS{}, ICMS{}, Isentas{}, Outros{};

    // One amount: its name, its member, its field in the Mestre record and in the control record.
    struct Membro {
        const char* nome;
        T TotaisMestre::*membro;
        CampoDef registro;
        CampoDef controle;
    };
    // The amounts in the order both records hold them.
    static constexpr std::array<Membro, 5> kCampos = {{
        {"ValorTotal", &TotaisMestre::ValorTotal, Mestre::ValorTotal, Controle::MestreValorTotal},
        {"BCICMS", &TotaisMestre::BCICMS, Mestre::BCICMS, Controle::MestreBCICMS},
        {"ICMS", &TotaisMestre::ICMS, Mestre::ICMS, Controle::MestreICMS},
        {"Isentas", &TotaisMestre::Isentas, Mestre::Isentas, Controle::MestreIsentas},
        {"Outros", &TotaisMestre::Outros, Mestre::Outros, Controle::MestreOutros},
    }};
    // The entry of a member; every member has one.
    static constexpr const Membro& DoMembro(T TotaisMestre::*membro) {
        for (const Membro& c : kCampos)
            if (c.membro == membro) return c;
        throw std::logic_error("not an amount");
    }

    // Field by field.
    template <class U>
    TotaisMestre& operator+=(const TotaisMestre<U>& outros) {
        for (std::size_t k = 0; k < kCampos.size(); ++k)
            this->*kCampos[k].membro += outros.*TotaisMestre<U>::kCampos[k].membro;
        return *this;
    }
    bool operator==(const TotaisMestre&) const = default;
};

// The seven amounts of the Item file, as TotaisMestre.
template <class T>
struct TotaisItem {
    T Valor{}, Descontos{}, Acrescimos{}, BCICMS{}, ICMS{}, Isentas{}, Outros{};

    struct Membro {
        const char* nome;
        T TotaisItem::*membro;
        CampoDef registro;
        CampoDef controle;
    };
    static constexpr std::array<Membro, 7> kCampos = {{
        {"Valor", &TotaisItem::Valor, Item::Valor, Controle::ItemValor},
        {"Descontos", &TotaisItem::Descontos, Item::Descontos, Controle::ItemDescontos},
        {"Acrescimos", &TotaisItem::Acrescimos, Item::Acrescimos, Controle::ItemAcrescimos},
        {"BCICMS", &TotaisItem::BCICMS, Item::BCICMS, Controle::ItemBCICMS},
        {"ICMS", &TotaisItem::ICMS, Item::ICMS, Controle::ItemICMS},
        {"Isentas", &TotaisItem::Isentas, Item::Isentas, Controle::ItemIsentas},
        {"Outros", &TotaisItem::Outros, Item::Outros, Controle::ItemOutros},
    }};
    // The entry of one member.
    static constexpr const Membro& DoMembro(T TotaisItem::*membro) {
        for (const Membro& c : kCampos)
            if (c.membro == membro) return c;
        throw std::logic_error("not an amount");
    }

    template <class U>
    TotaisItem& operator+=(const TotaisItem<U>& outros) {
        for (std::size_t k = 0; k < kCampos.size(); ++k)
            this->*kCampos[k].membro += outros.*TotaisItem<U>::kCampos[k].membro;
        return *this;
    }
    bool operator==(const TotaisItem&) const = default;
};

}  // namespace triador
