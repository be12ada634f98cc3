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
    std::string modelo = "22";
    bool negativos = false;
    app.add_option("pasta", pasta, "Pasta de destino")->required();
    app.add_option("-n,--documentos", documentos, "Quantidade de documentos fiscais");
    app.add_option("-i,--itens", itens, "Média de itens por documento")->check(CLI::Range(1, 500));
    app.add_option("-v,--versao", versao,
                   "Leiaute: v_01, v_02 ou 2017. O leiaute 2017 grava só os arquivos Mestre, "
                   "Item e Destinatário (nomes de 33 caracteres), sem arquivo de controle")
        ->check(CLI::IsMember({"v_01", "v_02", "2017"}));
    app.add_option("-u,--uf", uf, "UF do emitente");
    app.add_option("-m,--modelo", modelo,
                   "Modelo do leiaute 2017 (06, 21 ou 22), no nome e em todos os documentos")
        ->check(CLI::IsMember({"06", "21", "22"}));
    app.add_flag("--negativos", negativos,
                 "Inclui itens de crédito com valores negativos, e documentos de total negativo");
    // CLI11_PARSE returns from main on a parse error or --help, so nothing below runs unless every
    // option passed its check.
    CLI11_PARSE(app, argc, argv);

    try {
        OpcoesVolume o;
        o.pasta = pasta;
        o.versao = versao;
        o.ufEmitente = uf;
        o.modelo = modelo;
        o.quantidade = documentos;
        const bool leiaute2017 = versao == "2017";
        // GeraVolume calls this with each 0-based index to build a document; the index also gives
        // its number. The values are captured by copy.
        o.documento = [=](std::int64_t k) {
            DocumentoGerado d = DocumentoVariado(k, itens, negativos);
            // Only the 2017 layout forces the chosen model onto every document, matching the model
            // in its file names. The other layouts keep each document's own model.
            if (leiaute2017) d.modelo = modelo;
            return d;
        };
        const VolumeGerado v = GeraVolume(o);
        // In the 2017 layout no control file is written and controle stays empty, so only three
        // paths are printed.
        if (!v.controle.empty()) std::cout << v.controle.string() << "\n";
        std::cout << v.mestre.string() << "\n"
                  << v.item.string() << "\n"
                  << v.cadastro.string() << "\n";
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        // Any exception thrown while generating or writing ends the program with exit code 4.
        return 4;
    }
    return 0;
}
