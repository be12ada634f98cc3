#pragma once

#include "cli/LinhaDeComando.h"

// Each subcommand registers itself, its options and the function that runs it.
namespace triador::cli {

void RegistraMd5(LinhaDeComando& linha);
void RegistraAbrir(LinhaDeComando& linha);
void RegistraValidar(LinhaDeComando& linha);
void RegistraConsultar(LinhaDeComando& linha);
void RegistraEspelho(LinhaDeComando& linha);
void RegistraRecibo(LinhaDeComando& linha);
void RegistraExtrair(LinhaDeComando& linha);
void RegistraDiagnosticar(LinhaDeComando& linha);
void RegistraResumo(LinhaDeComando& linha);
void RegistraTotais(LinhaDeComando& linha);
void RegistraExportar(LinhaDeComando& linha);

// In the order --help lists them.
inline constexpr void (*kComandos[])(LinhaDeComando&) = {
    RegistraMd5,          RegistraAbrir,   RegistraResumo,   RegistraValidar,
    RegistraConsultar,    RegistraEspelho, RegistraRecibo,   RegistraExtrair,
    RegistraDiagnosticar, RegistraTotais,  RegistraExportar,
};

}  // namespace triador::cli
