// Extracts one UF from a volume set without validating it first: the timed part of
// bench/extracao.sh. usage: extrai-uf CONTROLE UF DESTINO
#include <iostream>

#include "extraction/ExtraiUF.h"
#include "extraction/TabelaUF.h"
#include "opening/AbreVolume.h"

// Opens the set of the control file in argv[1] with Brazilian separators and rethrows an
// unforeseen failure. It then extracts the UF of argv[2], labelled from its TabelaUF row, into
// argv[3] and prints the path of the control file written. Exit 3 covers wrong usage, a refused
// Open (its text on stderr), a UF that IndiceUF rejects, and an extraction not done or not
// written; exit 4 covers any exception, and 0 means success.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "uso: extrai-uf CONTROLE UF DESTINO\n";
        return 3;
    }
    try {
        const triador::ResultadoAbertura aberto =
            triador::AbreVolume(argv[1], triador::SeparadoresBrasileiros(), {});
        if (const triador::Falha* falha = aberto.Falhou()) falha->Relanca();
        if (const triador::Recusa* recusa = aberto.Recusado()) {
            std::cerr << recusa->texto << "\n";
            return 3;
        }
        const int i = triador::IndiceUF(argv[2]);
        if (i < 0) return 3;
        const auto r = triador::ExtraiUF(aberto.valor.volume, argv[2],
                                         triador::TabelaUF()[static_cast<std::size_t>(i)].rotulo,
                                         argv[3], nullptr);
        if (!r.Feito() || !r.valor.Gravada()) return 3;
        std::cout << r.valor.controle.string() << "\n";
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 4;
    }
    return 0;
}
