#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace triador {

namespace detalhe {
struct Ouvintes;
}

// A listener's registration with an Observavel. It leaves when destroyed (or on Cancela), and
// stays safe when the observed object is gone first. Moving it hands the registration over.
class Inscricao {
  public:
    Inscricao() = default;
    Inscricao(std::weak_ptr<detalhe::Ouvintes> ouvintes, int id);
    ~Inscricao();
    Inscricao(Inscricao&& outra) noexcept;
    Inscricao& operator=(Inscricao&& outra) noexcept;
    Inscricao(const Inscricao&) = delete;
    Inscricao& operator=(const Inscricao&) = delete;

    void Cancela();
    bool Ativa() const;

  private:
    std::weak_ptr<detalhe::Ouvintes> ouvintes_;
    int id_ = 0;
};

// Change notification shared by every model and the page document: views and other listeners
// subscribe a callback and are called, in subscription order, whenever the fields or states
// change, for as long as they keep the Inscricao that Observa returned. A copy of an observed
// object starts with no listeners.
class Observavel {
  public:
    using Ouvinte = std::function<void()>;

    Observavel();
    Observavel(const Observavel&);
    Observavel& operator=(const Observavel&);
    ~Observavel();

    [[nodiscard]] Inscricao Observa(Ouvinte ouvinte);
    // Calls every listener still subscribed; one may leave, or subscribe another, meanwhile.
    void Notifica() const;

  private:
    std::shared_ptr<detalhe::Ouvintes> ouvintes_;
};

}  // namespace triador
