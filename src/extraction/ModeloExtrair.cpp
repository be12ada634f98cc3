/*
 * Model behind the extraction window: the enabled and checked flag of each UF, the destination
 * text, the focused button, and a batch run in the background through ciclo_. FormLoad reads the
 * INI file, BtExtrairClick starts ExtraiLote on the worker, and Termina takes the result back,
 * frees the cycle, restores the working folder and shows the boxes. BtSairClick writes the checked
 * UFs and destination back to the INI. Each change to what the window shows ends with Notifica.
 */
#include "extraction/ModeloExtrair.h"

#include "extraction/ArquivoIni.h"
#include "formats/Campos.h"

namespace triador {

ModeloExtrair::ModeloExtrair(const VolumeAberto& volume, Dialogos& dialogos, std::string& destino,
                             std::filesystem::path arquivoIni, ExecucaoLonga::Posta posta)
    : volume_(volume),
      dialogos_(dialogos),
      destino_(destino),
      arquivoIni_(std::move(arquivoIni)),
      ciclo_(emExecucao, std::move(posta)) {}

EstadoUF& ModeloExtrair::Estado(std::string_view codigo) {
    // at() throws out_of_range for an index outside ufs.
    return ufs.at(static_cast<std::size_t>(IndiceUF(codigo)));
}

void ModeloExtrair::FormLoad() {
    const ArquivoIni ini(arquivoIni_);
    // When the key is absent, the destination passed in is kept.
    destino_ = ini.LeTexto("Diretorio", "Destino", destino_);
    for (std::size_t i = 0; i < ufs.size(); ++i) {
        const std::string_view codigo = TabelaUF()[i].codigo;
        // Enabled comes from the "SIGNATARIA" section, checked from "UF"; both default to false.
        ufs[i].habilitado = ini.LeBooleano("SIGNATARIA", codigo, false);
        ufs[i].marcado = ini.LeBooleano("UF", codigo, false);
    }
    EdNomeDiretorio = destino_;
    foco = "BtExtrair";
    Notifica();
}

void ModeloExtrair::BtSelTudoClick() {
    for (EstadoUF& uf : ufs)
        if (uf.habilitado) uf.marcado = true;
    Notifica();
}

void ModeloExtrair::BtDesmacarClick() {
    for (EstadoUF& uf : ufs) uf.marcado = false;
    Notifica();
}

void ModeloExtrair::DirectoryListBox1Change(const std::string& pasta) {
    EdNomeDiretorio = pasta;
    // destino_ refers to the caller's string, so the caller sees the new folder at once.
    destino_ = pasta;
    Notifica();
}

// Chosen or not, "Extrair" takes the focus back, so Enter extracts rather than leaves.
void ModeloExtrair::BtEscolheDiretorioClick() {
    const auto pasta = dialogos_.EscolhePasta(EdNomeDiretorio);
    foco = "BtExtrair";
    if (pasta)
        DirectoryListBox1Change(std::filesystem::absolute(*pasta).string());
    else
        Notifica();
}

std::vector<std::string> ModeloExtrair::Marcadas() const {
    std::vector<std::string> codigos;
    for (std::size_t i = 0; i < ufs.size(); ++i)
        if (ufs[i].marcado) codigos.emplace_back(TabelaUF()[i].codigo);
    return codigos;
}

bool ModeloExtrair::BtExtrairClick(Progresso* progresso) {
    // A second click while a batch runs starts nothing.
    if (emExecucao) return false;
    const std::vector<std::string> marcadas = Marcadas();
    if (marcadas.empty()) {
        dialogos_.Erro(std::string(kNenhumaUF));
        return false;
    }
    // The destination is resolved now, on this thread, and captured with a copy of the checked
    // codes; the lambda captures this, so the model must outlive the batch.
    const auto trabalho = [this, marcadas, progresso, destino = DestinoNaPastaDoVolume()](
                              std::stop_token parar, ResultadoLote& lote) {
        lote = ExtraiLote(volume_, marcadas, destino, {progresso, std::move(parar), relogio, {}});
    };
    // When the cycle refuses to start, nothing is notified and false is returned.
    if (!ciclo_.Inicia(trabalho, [this](ResultadoLote& lote, std::exception_ptr erro) {
            Termina(lote, erro);
        }))
        return false;
    Notifica();
    return true;
}

void ModeloExtrair::BtCancelarClick() { ciclo_.Cancela(); }

std::string ModeloExtrair::DestinoNaPastaDoVolume() const {
    // With PastaVolume "vol" and "saida" typed, the batch gets vol/saida; a blank or absolute
    // entry goes through untrimmed, and ExtraiLote trims it.
    const std::string destino(TiraBrancos(EdNomeDiretorio));
    if (destino.empty() || volume_.PastaVolume.empty() ||
        std::filesystem::path(destino).is_absolute())
        return EdNomeDiretorio;
    return (std::filesystem::path(volume_.PastaVolume) / destino).string();
}

bool ModeloExtrair::Esc() {
    // Idle, Esc may close the window; while running it only asks the batch to stop.
    if (!emExecucao) return true;
    BtCancelarClick();
    return false;
}

void ModeloExtrair::Encerra() { ciclo_.Encerra(); }

// Each refusal in its box, in the order the UFs ran; then the failure (after what was put right
// in the destination, when something was), or the summary. A cancelled batch says what it
// wrote before it stopped and what it did not.
void ModeloExtrair::Termina(const ResultadoLote& resultado, std::exception_ptr erro) {
    ultimo = resultado;
    ciclo_.Libera();
    foco = "BtSair";
    // The working folder is the volume's folder again after a batch.
    std::error_code falhaPasta;
    // A failure to change folder is ignored through the error_code.
    if (!volume_.PastaVolume.empty())
        std::filesystem::current_path(volume_.PastaVolume, falhaPasta);
    Notifica();
    const Desfecho desfecho = LeDesfecho(erro);
    // A stop that raised shows no box; a batch marked cancelado still gets the interruption text
    // below.
    if (desfecho.cancelado) return;
    if (desfecho.Falhou()) {
        dialogos_.Erro(desfecho.falha);
    } else if (const Recusa* recusa = resultado.Recusado()) {
        MostraRecusa(dialogos_, *recusa);
    } else {
        const LoteExtracao& lote = resultado.valor;
        for (const ExtracaoUF& uf : lote.ufs)
            if (const Recusa* daUF = uf.Recusado()) MostraRecusa(dialogos_, *daUF);
        const std::string texto = lote.cancelado ? TextoInterrupcao(lote) : TextoResumo(lote);
        // A failed UF replaces the summary: first what was put right in the folder, then the
        // error.
        if (const ExtracaoUF* falhou = lote.QueFalhou()) {
            const std::string retomadas = TextoRetomadas(lote);
            if (!retomadas.empty()) dialogos_.Informacao(retomadas);
            dialogos_.Erro(falhou->Falhou()->texto);
        } else if (lote.Extraidas().empty()) {
            dialogos_.Informacao(texto);
        } else {
            dialogos_.InformacaoPasta(texto, lote.destino.string());
        }
    }
}

bool ModeloExtrair::BtSairClick() {
    ArquivoIni ini(arquivoIni_);
    ini.Escreve("Informação", "Versão", kVersaoIni);
    ini.Escreve("Informação", "Descrição", kDescricaoIni);
    ini.Escreve("Informação", "Direitos", kDireitosIni);
    ini.Escreve("Diretorio", "destino", destino_);
    // Only the checked flags are saved, in OrdemGravacao's order; the enabled flags are not
    // written back.
    for (std::string_view codigo : OrdemGravacao())
        ini.EscreveBooleano("UF", codigo, Estado(codigo).marcado);
    return true;
}

}  // namespace triador
