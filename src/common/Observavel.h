#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace triador {

// Change notification shared by every model and the page document: views and other listeners
// register a callback and are called, in registration order, whenever the fields or states
// change. A listener that goes away before the model leaves with Desobserva.
class Observavel {
  public:
    using Ouvinte = std::function<void()>;

    int Observa(Ouvinte ouvinte) {
        ouvintes_.emplace_back(++ultimo_, std::move(ouvinte));
        return ultimo_;
    }
    void Desobserva(int id) {
        std::erase_if(ouvintes_, [id](const auto& o) { return o.first == id; });
    }
    void Notifica() const {
        const auto ouvintes = ouvintes_;  // a listener may leave while notified
        for (const auto& [id, o] : ouvintes) o();
    }

  private:
    std::vector<std::pair<int, Ouvinte>> ouvintes_;
    int ultimo_ = 0;
};

}  // namespace triador
