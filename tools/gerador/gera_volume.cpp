// gera-volume: writes consistent volume sets (the demo set, large sets for benchmarks).
#include <CLI/CLI.hpp>
#include <iostream>

#include "GeradorVolume.h"
#include "formats/Erros.h"

using namespace triador::gerador;

int main(int argc, char** argv) {
    CLI::App app{"Gera um conjunto de volumes consistente (Convênio ICMS 115/03)"};
    std::string pasta;
    std::int64_t documentos = 200;
    int itens = 3;
    std::string versao = "v_02";
    std::string uf = "SP";
    app.add_option("pasta", pasta, "Pasta de destino")->required();
    app.add_option("-n,--documentos", documentos, "Quantidade de documentos fiscais");
    app.add_option("-i,--itens", itens, "Média de itens por documento")->check(CLI::Range(1, 500));
    app.add_option("-v,--versao", versao, "Leiaute: v_01 ou v_02")
        ->check(CLI::IsMember({"v_01", "v_02"}));
    app.add_option("-u,--uf", uf, "UF do emitente");
    CLI11_PARSE(app, argc, argv);

    try {
        OpcoesVolume o;
        o.pasta = pasta;
        o.versao = versao;
        o.ufEmitente = uf;
        o.quantidade = documentos;
        o.documento = [itens](std::int64_t k) { return DocumentoVariado(k, itens); };
        const VolumeGerado v = GeraVolume(o);
        std::cout << v.controle.string() << "\n"
                  << v.mestre.string() << "\n"
                  << v.item.string() << "\n"
                  << v.cadastro.string() << "\n";
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 4;
    }
    return 0;
}
