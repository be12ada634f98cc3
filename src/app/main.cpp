// Start-up: the application, then every window in its fixed order (the main window first),
// then the event loop until the main window closes. Only creation and wiring here.
#include "app/DialogosQt.h"
#include "app/ModeloPrincipal.h"
#include "app/TfrmSobre.h"
#include "app/Tprincipal.h"
#include "app/TratamentoErros.h"

int main(int argc, char** argv) {
    triador::AplicacaoTriador app(argc, argv);

    triador::DialogosQt dialogos;
    triador::ModeloPrincipal modelo(dialogos, triador::SeparadoresDoLocal());
    triador::Tprincipal principal(modelo);
    dialogos.DefinePai(&principal);

    // TFrmConsulta: created here
    // TFrmValida: created here
    triador::TfrmSobre sobre(&principal);
    principal.abreSobre = [&sobre] { sobre.exec(); };
    // TFrmImprime: created here
    // TFrmRecibo: created here
    // TFrmExtrair: created here

    principal.show();
    return app.exec();
}
