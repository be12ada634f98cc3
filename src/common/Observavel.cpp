/*
 * Observavel keeps its listeners in a shared Ouvintes list, each under an increasing id, and
 * Observa returns an Inscricao holding a weak pointer to that list plus the id. Cancelling or
 * destroying the Inscricao erases its entry only if the list still exists, so a registration that
 * outlives the observed object does nothing. Notifica walks a snapshot of the list and calls only
 * those listeners still present when their turn comes.
 */
#include "common/Observavel.h"

#include <algorithm>

namespace triador {

namespace detalhe {
struct Ouvintes {
    // Each callback sits behind a shared_ptr, so the snapshot in Notifica keeps it alive even when
    // its registration erases the entry during the call.
    std::vector<std::pair<int, std::shared_ptr<Observavel::Ouvinte>>> lista;
    // Last id handed out; ids start at 1, so an Inscricao with id 0 holds no registration.
    int ultimo = 0;
};
}  // namespace detalhe

Inscricao::Inscricao(std::weak_ptr<detalhe::Ouvintes> ouvintes, int id)
    : ouvintes_(std::move(ouvintes)), id_(id) {}

Inscricao::~Inscricao() { Cancela(); }

Inscricao::Inscricao(Inscricao&& outra) noexcept
    : ouvintes_(std::move(outra.ouvintes_)), id_(std::exchange(outra.id_, 0)) {}

Inscricao& Inscricao::operator=(Inscricao&& outra) noexcept {
    if (this != &outra) {
        // The registration held so far is dropped first; otherwise its listener would stay
        // subscribed with no handle left to remove it.
        Cancela();
        ouvintes_ = std::move(outra.ouvintes_);
        id_ = std::exchange(outra.id_, 0);
    }
    return *this;
}

void Inscricao::Cancela() {
    if (auto ouvintes = ouvintes_.lock())
        std::erase_if(ouvintes->lista, [this](const auto& o) { return o.first == id_; });
    ouvintes_.reset();
    id_ = 0;
}

bool Inscricao::Ativa() const { return id_ != 0 && !ouvintes_.expired(); }

Observavel::Observavel() : ouvintes_(std::make_shared<detalhe::Ouvintes>()) {}
// A copy gets a fresh, empty list instead of sharing the original's, and assignment keeps this
// object's own list, so listeners stay with the object they subscribed to.
Observavel::Observavel(const Observavel&) : Observavel() {}
Observavel& Observavel::operator=(const Observavel&) { return *this; }
Observavel::~Observavel() = default;

Inscricao Observavel::Observa(Ouvinte ouvinte) {
    // Ids only grow, so a cancelled id cannot match a later listener.
    const int id = ++ouvintes_->ultimo;
    ouvintes_->lista.emplace_back(id, std::make_shared<Ouvinte>(std::move(ouvinte)));
    return Inscricao(ouvintes_, id);
}

void Observavel::Notifica() const {
    // A listener may leave, or subscribe another, while notified: walk a copy and skip those
    // that left before their turn.
    const auto ouvintes = ouvintes_;  // and keep the list alive should the object go
    const auto copia = ouvintes->lista;
    for (const auto& [id, ouvinte] : copia) {
        // Each listener's id is looked up in the live list, which also catches one that an earlier
        // listener in this same call cancelled.
        const bool inscrito = std::any_of(ouvintes->lista.begin(), ouvintes->lista.end(),
                                          [id](const auto& o) { return o.first == id; });
        if (inscrito) (*ouvinte)();
    }
}

}  // namespace triador
