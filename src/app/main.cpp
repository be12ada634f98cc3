// Start-up: the application, then every window in its fixed order (the main window first),
// then the event loop until the main window closes. Only creation and wiring here.
#include <QCoreApplication>
#include <QFile>
#include <QIcon>
#include <QTimer>
#include <string>

#include "app/Inicio.h"
#include "app/ListaRecentes.h"
#include "app/ModeloPrincipal.h"
#include "app/TfrmSobre.h"
#include "app/Tprincipal.h"
#include "common/DialogosQt.h"
#include "common/PonteQt.h"
#include "common/ProgressoQt.h"
#include "common/TratamentoErros.h"
#include "diagnosis/TFrmDiagnostico.h"
#include "extraction/ArquivoIni.h"
#include "extraction/TFrmExtrair.h"
#include "lookup/TFrmConsulta.h"
#include "lookup/TFrmImprime.h"
#include "receipt/TFrmRecibo.h"
#include "summary/TFrmResumo.h"
#include "validation/TFrmValida.h"
#include "workbench/TFrmExporta.h"
#include "workbench/TFrmTotais.h"

int main(int argc, char** argv) {
    if (int status = 0; triador::RespondeLinhaDeComando(argc, argv, status)) return status;
    triador::AplicacaoTriador app(argc, argv);
    triador::InstalaTraducoesQt(app);
    app.setWindowIcon(QIcon(QStringLiteral(":/triador/triador.png")));
    const triador::LocaisPrograma locais = triador::LocalizaConfiguracao();
    triador::ListaRecentes recentes(locais.recentes);

    triador::DialogosQt dialogos;
    triador::ModeloPrincipal modelo(dialogos, triador::SeparadoresDoLocal());
    triador::Tprincipal principal(modelo, &recentes);
    dialogos.DefinePai(&principal);

    triador::DialogosQt dialogosConsulta;  // over the lookup window while it is shown
    triador::ModeloConsulta modeloConsulta(modelo.volume, dialogosConsulta,
                                           triador::SeparadoresDoLocal());
    triador::TFrmConsulta consulta(modeloConsulta, &principal);
    dialogosConsulta.DefinePai(&consulta);
    principal.abreConsulta = [&consulta] { consulta.Abre(); };
    triador::DialogosQt dialogosValida;  // over the validation window while it is shown
    triador::ModeloValida modeloValida(
        modelo.volume, modelo.campos.EdFileMestre, triador::SeparadoresDoLocal(), dialogosValida,
        [&modelo](const triador::ResultadoValidacao& r) { modelo.RecebeValidacao(r); },
        triador::PostaNaJanela());
    triador::TFrmValida valida(modeloValida, &principal);
    dialogosValida.DefinePai(&valida);
    principal.abreValidacao = [&valida] { valida.exec(); };
    triador::TfrmSobre sobre(&principal);
    principal.abreSobre = [&sobre] { sobre.exec(); };
    triador::ModeloImprime modeloImprime(modelo.volume, dialogosConsulta,
                                         triador::SeparadoresDoLocal());
    triador::TFrmImprime imprime(modeloImprime, &consulta);
    consulta.abreImprime = [&imprime, &modeloConsulta] {
        imprime.Abre(modeloConsulta.campos.EdNotaFiscal);
    };
    triador::DialogosQt dialogosRecibo;  // centred on the receipt window while it is shown
    triador::ModeloRecibo modeloRecibo(dialogosRecibo, triador::SeparadoresDoLocal());
    triador::TFrmRecibo recibo(modeloRecibo, &principal);
    dialogosRecibo.DefinePai(&recibo);
    principal.abreRecibo = [&recibo] { recibo.exec(); };
    std::string destinoExtracao;  // the destination held while the program runs
    const std::string arquivoIni = locais.arquivoIni.string();
    modeloRecibo.pastaAbrir = [&destinoExtracao, arquivoIni] {
        if (!destinoExtracao.empty()) return destinoExtracao;
        return triador::ArquivoIni(arquivoIni).LeTexto("Diretorio", "Destino", "");
    };
    triador::ModeloExtrair modeloExtrair(modelo.volume, modelo.dialogos(), destinoExtracao,
                                         arquivoIni, triador::PostaNaJanela());
    triador::TFrmExtrair extrair(modeloExtrair, &principal);
    principal.abreExtracao = [&extrair] { extrair.exec(); };

    triador::DialogosQt dialogosDiagnostico;  // over the diagnosis window while it is shown
    triador::ModeloDiagnostico modeloDiagnostico(modelo.volume, dialogosDiagnostico,
                                                 triador::SeparadoresDoLocal(),
                                                 triador::PostaNaJanela());
    triador::TFrmDiagnostico diagnostico(modeloDiagnostico, &principal);
    dialogosDiagnostico.DefinePai(&diagnostico);
    principal.abreDiagnostico = [&diagnostico] { diagnostico.Abre(); };
    diagnostico.abreConsulta = [&consulta, &modeloConsulta](const std::string& nota) {
        triador::ExecutaComando([&] {
            modeloConsulta.FormActivate();
            modeloConsulta.campos.EdNotaFiscal = nota;
            modeloConsulta.EdNotaFiscalExit();
        });
        consulta.Atualiza();
        consulta.exec();
    };

    // The summary: from Consultar, and by itself after a set is opened by its data files.
    triador::DialogosQt dialogosResumo;  // over the summary window while it is shown
    triador::ModeloResumo modeloResumo(
        modelo.volume, dialogosResumo, triador::SeparadoresDoLocal(), triador::PostaNaJanela(),
        [&modelo](const triador::ResumoConjunto& r) { modelo.RecebeResumo(r); });
    triador::TFrmResumo resumo(modeloResumo, &principal);
    dialogosResumo.DefinePai(&resumo);
    principal.abreResumo = [&resumo] { resumo.Abre(); };
    modelo.aoResumir = [&resumo] { resumo.Abre(); };

    triador::DialogosQt dialogosTotais;  // over the totals window while it is shown
    triador::ModeloTotais modeloTotais(modelo.volume, dialogosTotais, triador::SeparadoresDoLocal(),
                                       triador::PostaNaJanela());
    triador::TFrmTotais totais(modeloTotais, &principal);
    dialogosTotais.DefinePai(&totais);
    principal.abreTotais = [&totais] { totais.Abre(); };

    triador::DialogosQt dialogosExporta;  // over the export window while it is shown
    triador::ModeloExporta modeloExporta(modelo.volume, dialogosExporta,
                                         triador::SeparadoresDoLocal(), triador::PostaNaJanela());
    triador::TFrmExporta exporta(modeloExporta, &principal);
    dialogosExporta.DefinePai(&exporta);
    principal.abreExportacao = [&exporta] { exporta.Abre(); };

    principal.show();
    // triador CONTROLE: that set opens once the window is up.
    const QStringList argumentos = QCoreApplication::arguments();
    if (argumentos.size() > 1) {
        const std::string controle = QFile::encodeName(argumentos.at(1)).toStdString();
        QTimer::singleShot(0, &principal, [&modelo, controle] {
            triador::ExecutaComando([&modelo, controle] { modelo.Abre(controle); });
        });
    }
    return app.exec();
}
