/*
 * Reads the records the lookup and the mirror need. RecusaNumero checks a document number against
 * the set's first and last numbers. LeMestre and LeDestinatario open their file on each call and
 * check the position against its record count before reading. NoArquivo tags a line with its file
 * name and record number for strict field reads. PercorreItens walks the Item records that follow
 * the Mestre's ReferenciaItem.
 */
#include "lookup/LeituraNota.h"

#include "formats/Registros.h"
#include "formats/Texto.h"
#include "lookup/LeiauteNota.h"

namespace triador {

std::string RecusaNumero(const VolumeAberto& volume, std::int64_t numero) {
    // With first 1000 and last 1200, 999 gives the first-number message and 1201 the last-number
    // one.
    if (numero < volume.primeiraNota)
        return "A primeira nota fiscal é " + std::to_string(volume.primeiraNota);
    if (numero > volume.ultimaNota)
        return "A última nota fiscal é " + std::to_string(volume.ultimaNota);
    return {};
}

RegistroLido LeMestre(const VolumeAberto& volume, std::int64_t posicao) {
    ArquivoLeitura arquivo(volume.Caminho(TipoArquivo::Mestre));
    const std::int64_t registros =
        QuantidadeRegistros(arquivo, TipoArquivo::Mestre, volume.VersaoLayout);
    RegistroLido r;
    // With 150 records, positions 0 to 149 are read and 150 is refused.
    if (posicao < 0 || posicao >= registros) {
        // The number shown is rebuilt from the first number plus the position and padded to 9
        // digits, not read from the file.
        r.recusa = "O documento fiscal nº " +
                   TextoNumeroNota(ZerosEsquerda(volume.primeiraNota + posicao, 9)) +
                   " não está no arquivo Mestre " +
                   Cp1252ParaUtf8(volume.NomeArquivo(TipoArquivo::Mestre)) + ", que tem " +
                   std::to_string(registros) + " registros.";
        return r;
    }
    r.linha = LeRegistro(arquivo, TipoArquivo::Mestre, volume.VersaoLayout, posicao);
    return r;
}

RegistroLocalizado NoArquivo(const VolumeAberto& volume, TipoArquivo tipo, std::string_view linha,
                             std::int64_t posicao) {
    // posicao + 1 so messages count records from 1.
    return RegistroLocalizado(linha, Cp1252ParaUtf8(volume.NomeArquivo(tipo)), posicao + 1);
}

std::string LeDestinatario(const VolumeAberto& volume, std::int64_t posicao) {
    ArquivoLeitura arquivo(volume.Caminho(TipoArquivo::Destinatario));
    const std::int64_t registros =
        QuantidadeRegistros(arquivo, TipoArquivo::Destinatario, volume.VersaoLayout);
    // A position past the end gives an empty line, not a refusal.
    if (posicao < 0 || posicao >= registros) return {};
    return LeRegistro(arquivo, TipoArquivo::Destinatario, volume.VersaoLayout, posicao);
}

std::string PercorreItens(const VolumeAberto& volume, const RegistroLocalizado& mestre,
                          const std::function<void(const RegistroLocalizado&)>& visita) {
    const LeiauteNota& l = LeiauteDaNota(volume.VersaoLayout);
    // The raw text is kept to quote in the message when the reference is refused.
    const std::string_view referencia = mestre.Texto(l.mestre.ReferenciaItem);
    // The 1-based reference becomes a 0-based position, so a reference of 0 gives -1 and is
    // refused.
    const std::int64_t inicio = mestre.Inteiro(l.mestre.ReferenciaItem) - 1;
    ArquivoLeitura arquivo(volume.Caminho(TipoArquivo::Item));
    const std::int64_t registros =
        QuantidadeRegistros(arquivo, TipoArquivo::Item, volume.VersaoLayout);
    const std::string_view numero = mestre.Texto(l.mestre.Numero);
    // inicio equal to registros is accepted: with 40 records, a reference of 41 visits nothing and
    // returns empty, while 42 is refused.
    if (inicio < 0 || inicio > registros)
        return "O documento fiscal nº " + TextoNumeroNota(Cp1252ParaUtf8(numero)) +
               " aponta o registro " + Cp1252ParaUtf8(referencia) + " do arquivo Item " +
               Cp1252ParaUtf8(volume.NomeArquivo(TipoArquivo::Item)) + ", que tem " +
               std::to_string(registros) + " registros.";
    const int tamanho = TamanhoLinha(TipoArquivo::Item, volume.VersaoLayout);
    for (std::int64_t i = inicio; i < registros; ++i) {
        const std::string linha = LeRegistro(arquivo, TipoArquivo::Item, volume.VersaoLayout, i);
        // Stops at a short final record or at the first record whose Numero bytes differ from the
        // Mestre's.
        if (static_cast<int>(linha.size()) < tamanho || Campo(linha, l.item.Numero) != numero)
            break;
        visita(NoArquivo(volume, TipoArquivo::Item, linha, i));
    }
    return {};
}

}  // namespace triador
