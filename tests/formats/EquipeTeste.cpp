#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <system_error>

#include "formats/Equipe.h"
#include "formats/Progresso.h"

namespace triador {
namespace {

// A worker that holds on until its run is stopped; then it marks that it got to its end.
Equipe::Tarefa AteParar(std::atomic<bool>& acabou) {
    return [&acabou](std::stop_token parada) {
        std::mutex m;
        std::condition_variable_any cv;
        std::unique_lock<std::mutex> trava(m);
        cv.wait(trava, parada, [] { return false; });
        acabou = true;
    };
}

std::string Mensagem(Equipe& equipe) {
    try {
        equipe.Junta();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "nenhuma falha";
}

TEST(Equipe, SemFalhaJuntaDevolveOQueAsThreadsFizeram) {
    int a = 0, b = 0;
    Equipe equipe;
    equipe.Inicia([&a](std::stop_token) { a = 1; });
    equipe.Inicia([&b](std::stop_token) { b = 2; });
    EXPECT_NO_THROW(equipe.Junta());
    EXPECT_EQ(a + b, 3);
    EXPECT_FALSE(equipe.Parada().stop_requested());
}

// The failure of one worker stops the one still waiting; Junta raises the first failure once
// both have ended, not what the stopped one raises afterwards.
TEST(Equipe, PrimeiraFalhaDeUmaThreadChegaAQuemJunta) {
    std::atomic<bool> acabou{false};
    std::atomic<int> depois{0};
    Equipe equipe;
    equipe.Inicia(
        [&acabou](std::stop_token parada) {
            AteParar(acabou)(parada);
            throw std::runtime_error("segunda");
        },
        [&depois] { ++depois; });
    equipe.Inicia([](std::stop_token) { throw std::runtime_error("primeira"); },
                  [&depois] { ++depois; });
    EXPECT_EQ(Mensagem(equipe), "primeira");
    EXPECT_TRUE(acabou);
    EXPECT_EQ(depois, 2);  // run on each worker, failed or not
}

TEST(Equipe, FalhaDeQuemChamaParaAsThreads) {
    std::atomic<bool> acabou{false};
    Equipe equipe;
    equipe.Inicia(AteParar(acabou));
    equipe.Falha(std::make_exception_ptr(std::runtime_error("progresso")));
    equipe.Falha(std::make_exception_ptr(std::runtime_error("depois")));
    EXPECT_EQ(Mensagem(equipe), "progresso");
    EXPECT_TRUE(acabou);
}

// A thread that cannot start: the worker started before it is stopped and joined before
// Inicia raises the failure, and the task that had no thread never runs.
TEST(Equipe, FalhaAoIniciarUmaThreadJuntaAsAnteriores) {
    int lancadas = 0;
    const Equipe::Lancador lancador = [&lancadas](std::function<void()> corpo) {
        if (++lancadas == 2)
            throw std::system_error(
                std::make_error_code(std::errc::resource_unavailable_try_again));
        return std::thread(std::move(corpo));
    };
    std::atomic<bool> acabou{false};
    bool segundaRodou = false;
    Equipe equipe({}, lancador);
    equipe.Inicia(AteParar(acabou));
    EXPECT_THROW(equipe.Inicia([&segundaRodou](std::stop_token) { segundaRodou = true; }),
                 std::system_error);
    EXPECT_TRUE(acabou);
    EXPECT_FALSE(segundaRodou);
    EXPECT_TRUE(equipe.Parada().stop_requested());
}

// The caller's stop reaches the workers and comes back as ExecucaoCancelada; a stop already
// requested before the run stops it at once.
TEST(Equipe, ParadaDeQuemChamaChegaAsThreads) {
    for (const bool antes : {false, true}) {
        SCOPED_TRACE(antes ? "parada antes" : "parada durante");
        std::stop_source parar;
        if (antes) parar.request_stop();
        std::atomic<bool> acabou{false};
        Equipe equipe(parar.get_token());
        equipe.Inicia(AteParar(acabou));
        parar.request_stop();
        EXPECT_THROW(equipe.Junta(), ExecucaoCancelada);
        EXPECT_TRUE(acabou);
    }
}

TEST(Equipe, DestrutorParaEJuntaSemJunta) {
    std::atomic<bool> acabou{false};
    {
        Equipe equipe;
        equipe.Inicia(AteParar(acabou));
        equipe.Inicia([](std::stop_token) { throw std::runtime_error("nunca lida"); });
    }
    EXPECT_TRUE(acabou);
}

}  // namespace
}  // namespace triador
