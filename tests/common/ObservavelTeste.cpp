/*
 * Tests Observavel and its Inscricao handles. A listener stays registered while its handle lives,
 * and a handle that outlives the observed object does nothing. A move passes on exactly one
 * registration, removal during Notifica takes effect at once, and copies never take listeners.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "common/Observavel.h"

namespace triador {
namespace {

TEST(Observavel, OuvinteSaiQuandoAInscricaoSeDesfaz) {
    Observavel o;
    std::vector<int> chamadas;
    const Inscricao primeiro = o.Observa([&] { chamadas.push_back(1); });
    {
        const Inscricao segundo = o.Observa([&] { chamadas.push_back(2); });
        // Both handles are alive, so both listeners run in registration order: 1, then 2.
        o.Notifica();
    }
    // segundo's destructor removed its listener, so only 1 is added.
    o.Notifica();
    EXPECT_EQ(chamadas, (std::vector<int>{1, 2, 1}));
}

TEST(Observavel, InscricaoSobreviveAoObservadoSemEfeito) {
    auto o = std::make_unique<Observavel>();
    int chamadas = 0;
    Inscricao inscricao = o->Observa([&] { ++chamadas; });
    EXPECT_TRUE(inscricao.Ativa());
    // Ativa turns false once the observed object is destroyed.
    o.reset();
    EXPECT_FALSE(inscricao.Ativa());
    inscricao.Cancela();  // and its destructor after it: neither touches the gone object
    EXPECT_EQ(chamadas, 0);
}

TEST(Observavel, MoverPassaAInscricaoSemDuplicarNemPerder) {
    Observavel o;
    int chamadas = 0;
    Inscricao destino;
    {
        Inscricao origem = o.Observa([&] { ++chamadas; });
        destino = std::move(origem);
    }  // the moved-from handle leaves nothing behind when destroyed
    o.Notifica();
    EXPECT_EQ(chamadas, 1);
    // Assigning over a live handle cancels the registration it held.
    destino = o.Observa([&] { chamadas += 10; });
    o.Notifica();
    EXPECT_EQ(chamadas, 11);
}

TEST(Observavel, QuemSaiDuranteANotificacaoNaoEChamadoDepois) {
    Observavel o;
    std::vector<int> chamadas;
    std::optional<Inscricao> segundo;
    const Inscricao primeiro = o.Observa([&] {
        chamadas.push_back(1);
        // Removing the second handle here means its listener is skipped within this same Notifica.
        segundo.reset();  // the second leaves before its turn
    });
    segundo = o.Observa([&] { chamadas.push_back(2); });
    o.Notifica();
    EXPECT_EQ(chamadas, (std::vector<int>{1}));
}

TEST(Observavel, CopiaComecaSemOuvintes) {
    Observavel original;
    int chamadas = 0;
    const Inscricao inscricao = original.Observa([&] { ++chamadas; });
    Observavel copia = original;
    copia.Notifica();
    EXPECT_EQ(chamadas, 0);
    // Assignment also leaves the copy without listeners, so only the original's Notifica counts.
    copia = original;
    copia.Notifica();
    original.Notifica();
    EXPECT_EQ(chamadas, 1);
}

}  // namespace
}  // namespace triador
