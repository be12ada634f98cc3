#pragma once

#include <functional>
#include <vector>

namespace triador {

// Change notification shared by every model: views and other listeners register a callback and
// are called, in registration order, whenever the model's fields or states change.
class Observavel {
  public:
    using Ouvinte = std::function<void()>;

    void Observa(Ouvinte ouvinte) { ouvintes_.push_back(std::move(ouvinte)); }
    void Notifica() const {
        for (const Ouvinte& o : ouvintes_) o();
    }

  private:
    std::vector<Ouvinte> ouvintes_;
};

}  // namespace triador
